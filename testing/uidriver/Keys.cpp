// The keyboard as the user uses it: keys and typed characters reach the window that has the
// keyboard, so a step that types into a box refuses while the keyboard is elsewhere.
#include "UiDriver.h"

#include "DriverSteps.h"

namespace uidriver {
namespace {

void SendKey(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

// Why the window does not get real keys now: its top-level window is not the one in front, or
// its thread's focus is elsewhere; empty where it does.
std::wstring WhyNoKeyboard(HWND window) {
    HWND front = GetForegroundWindow();
    if (front != GetAncestor(window, GA_ROOT)) {
        return L"its window is not in front (" + Describe(front) + L" is)";
    }
    HWND focus = FocusOf(window);
    return focus == window ? L"" : L"the keyboard is with " + Describe(focus);
}

// Why the keys that the user types would not reach the window now: another window of its
// program is in front, or its thread's keyboard is elsewhere; empty where they would. Another
// program in front does not count: test programs share the display, and the characters are
// posted to the window. A mouse button still held in a window of the thread (the click into the
// box, whose release the box has not seen yet) is waited out: the user types once the click is
// done, and a rich edit box drops the characters that come while it tracks the mouse.
std::wstring WhyTypingGoesElsewhere(HWND window) {
    HWND front = GetForegroundWindow();
    if (front != nullptr && ProcessOf(front) == ProcessOf(window) &&
        front != GetAncestor(window, GA_ROOT)) {
        return L"its window is not in front (" + Describe(front) + L" is)";
    }
    const GUITHREADINFO thread = InputOfThread(window);
    if (thread.hwndFocus == nullptr) {
        return L"no window of its program has the keyboard";
    }
    if (thread.hwndFocus != window) {
        return L"the keyboard is with " + Describe(thread.hwndFocus);
    }
    return thread.hwndCapture == nullptr ? L""
                                         : L"the mouse is held down in " +
                                               Describe(thread.hwndCapture);
}

// An edit box or a rich edit box: both keep their read-only state in the style.
bool IsTextBox(HWND window) {
    const std::wstring name = ClassOf(window);
    return lstrcmpiW(name.c_str(), L"Edit") == 0 || _wcsnicmp(name.c_str(), L"RichEdit", 8) == 0;
}

// Why the user could not type into the window now: it is not usable, or it is an edit box that
// takes no typing (read-only, as a box is until the program has handled a choice that opens it).
std::wstring WhyNotTypable(HWND window) {
    std::wstring why = WhyNotUsable(window);
    if (why.empty() && IsTextBox(window) &&
        (GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) != 0) {
        why = L"it is read-only";
    }
    return why;
}

// WhyTypingGoesElsewhere once the program has done with the message it handles now. A look in
// the middle of its handling of the click into the box may find the keyboard taken and the mouse
// not yet held, and the characters posted then would come before the click's release, which a
// rich edit box tracking the mouse drops. A message sent to the window is handled only between
// two of the program's messages: the same answer after it is what the handled message left.
std::wstring WhyTypingGoesElsewhereSettled(HWND window, const Where& where) {
    if (const std::wstring why = WhyTypingGoesElsewhere(window); !why.empty()) {
        return why;
    }
    Ask({L"waiting for the program's click into", window, where}, WM_NULL, 0, 0);
    return WhyTypingGoesElsewhere(window);
}

// Waits until the user could type into the window and the keyboard is there; where not, the step
// fails, naming why.
bool WaitUntilTypingReaches(HWND window, const wchar_t* doing, const Where& where) {
    const std::wstring whyNot = WaitUntilUsable(window, [window, &where] {
        const std::wstring whyNotTypable = WhyNotTypable(window);
        return whyNotTypable.empty() ? WhyTypingGoesElsewhereSettled(window, where)
                                     : whyNotTypable;
    });
    if (!whyNot.empty()) {
        Fail(where, std::wstring(doing) + L" " + Describe(window) + L": " + whyNot);
        return false;
    }
    return true;
}

// Each character as the keyboard delivers it to the window that has the keyboard.
void PostCharacters(HWND window, const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(window, WM_CHAR, c, 1);
    }
}

// The box's text removed as the user removes it with the keys: the caret to the last line's end,
// then Backspace once for each character (Backspace at the start removes nothing). Keys held with
// Ctrl would end a grid's editor in its cell. The program makes each Backspace's character as it
// handles the key, behind whatever waits in its queue by then: the characters typed next wait
// until the box is empty. Where Backspace leaves text in the box the step fails, naming it.
bool EraseText(HWND box, const std::wstring& typing, const Where& where) {
    const Step step{L"reading the text to replace", box, where};
    const LRESULT length = Ask(step, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return true;
    }
    const bool multiLine = (GetWindowLongPtrW(box, GWL_STYLE) & ES_MULTILINE) != 0;
    const LRESULT lines = multiLine ? Ask(step, EM_GETLINECOUNT, 0, 0) : 1;
    for (LRESULT line = 1; line < lines; ++line) {
        PostKeyToFocus(box, VK_DOWN);
    }
    PostKeyToFocus(box, VK_END);
    for (LRESULT erased = 0; erased < length; ++erased) {
        PostKeyToFocus(box, VK_BACK);
    }
    if (!WaitUntil([&] { return Ask(step, WM_GETTEXTLENGTH, 0, 0) == 0; }, AnswerMs())) {
        Fail(where, typing + L"Backspace left \"" + Text(box, where) + L"\" in it");
        return false;
    }
    return true;
}

} // namespace

void PressKey(WORD virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

HWND FocusOf(HWND window) {
    return InputOfThread(window).hwndFocus;
}

bool WaitForKeyboard(HWND control, DWORD timeoutMs) {
    return WaitUntil([control] { return FocusOf(control) == control; }, timeoutMs);
}

bool PressKeysTogether(HWND window, std::initializer_list<WORD> keys, Where where) {
    const wchar_t doing[] = L"pressing keys together in";
    if (!WaitUntilReachable(window, doing, where)) {
        return false;
    }
    if (const std::wstring whyNot =
            WaitUntilUsable(window, [window] { return WhyNoKeyboard(window); });
        !whyNot.empty()) {
        Fail(where, std::wstring(doing) + L" " + Describe(window) + L": " + whyNot);
        return false;
    }
    for (WORD key : keys) {
        SendKey(key, 0);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        SendKey(*key, KEYEVENTF_KEYUP);
    }
    return true;
}

bool PressKeyIn(HWND window, WORD virtualKey, Where where) {
    if (!WaitUntilReachable(window, L"pressing a key in", where)) {
        return false;
    }
    PostKeyToFocus(window, virtualKey);
    return true;
}

bool TypeCharacters(HWND window, const std::wstring& text, Where where) {
    if (!WaitUntilTypingReaches(window, L"typing characters into", where)) {
        return false;
    }
    PostCharacters(window, text);
    return true;
}

bool TypeText(HWND box, const std::wstring& text, Where where) {
    const std::wstring typing = L"typing into " + Describe(box) + L": ";
    if (const std::wstring whyNot = WaitUntilUsable(box, [box] { return WhyNotTypable(box); });
        !whyNot.empty()) {
        Fail(where, typing + whyNot);
        return false;
    }
    // The user clicks into a box that has not the keyboard yet.
    if (!WhyTypingGoesElsewhere(box).empty() && !Click(box, where)) {
        return false;
    }
    if (!WaitUntilTypingReaches(box, L"typing into", where) || !EraseText(box, typing, where)) {
        return false;
    }
    PostCharacters(box, text);
    return true;
}

} // namespace uidriver
