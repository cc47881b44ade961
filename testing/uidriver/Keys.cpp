// The keyboard as the user uses it: real keys through the system's input queue, which the system
// gives to the window in front and there to the control that has the keyboard, through the
// program's own handling of keys (its accelerators, its dialogs' keys, the key state). A step
// types only once the keys would reach the window it means: the window usable, not covered by
// another window of its program, its top-level window in front and the keyboard in it; where that
// does not come within AnswerMs, the step fails, naming why (the window in front, or who has the
// keyboard), and types nothing. It ends once the program's thread has taken every key of it.
#include "UiDriver.h"

#include "DriverSteps.h"
#include "ThreadProbe.h"

#include <vector>

namespace uidriver {
namespace {

using Keys = std::vector<INPUT>;

INPUT VirtualKey(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A character as the keyboard of the user's language gives it, whatever key makes it there:
// Chinese text included, one UTF-16 unit at a time.
INPUT Character(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void AddPress(Keys& keys, WORD virtualKey, int times = 1) {
    for (int i = 0; i < times; ++i) {
        keys.push_back(VirtualKey(virtualKey, false));
        keys.push_back(VirtualKey(virtualKey, true));
    }
}

// Pressed in their order, released in the other.
Keys Together(std::initializer_list<WORD> held) {
    Keys keys;
    for (WORD key : held) {
        keys.push_back(VirtualKey(key, false));
    }
    for (auto key = std::rbegin(held); key != std::rend(held); ++key) {
        keys.push_back(VirtualKey(*key, true));
    }
    return keys;
}

Keys Characters(const std::wstring& text) {
    Keys keys;
    for (wchar_t unit : text) {
        keys.push_back(Character(unit, false));
        keys.push_back(Character(unit, true));
    }
    return keys;
}

// Why real keys would not reach the window now: its top-level window is not the one in front,
// or its thread's keyboard is neither with it nor with a control inside it; empty where they
// would. The user sees which window is in front and where the caret is, and types only then.
std::wstring WhyKeysGoElsewhere(HWND window) {
    HWND front = GetForegroundWindow();
    if (front == nullptr) {
        return L"no window is in front";
    }
    if (front != GetAncestor(window, GA_ROOT)) {
        return L"its window is not in front (" + Describe(front) + L" is)";
    }
    HWND focus = FocusOf(window);
    if (focus == nullptr) {
        return L"no window of its program has the keyboard";
    }
    if (focus != window && !IsChild(window, focus)) {
        return L"the keyboard is with " + Describe(focus);
    }
    return {};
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

BOOL CALLBACK TakeFirstWindow(HWND window, LPARAM found) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A window of the thread to ask through: the window the keys went to while it is there (a key may
// close it), else one the thread still has; null once the thread has none.
HWND WindowOfThread(HWND window, DWORD thread) {
    if (IsWindow(window)) {
        return window;
    }
    GUITHREADINFO input{};
    input.cbSize = sizeof(input);
    if (GetGUIThreadInfo(thread, &input) && input.hwndActive != nullptr) {
        return input.hwndActive;
    }
    HWND found = nullptr;
    EnumThreadWindows(thread, TakeFirstWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Waits until the thread of the window has taken the keys from its queue; where it has not within
// AnswerMs, the step fails. A key may close the window it went to: its thread is then asked
// through another of its windows.
bool WaitUntilKeysTaken(HWND window, const std::wstring& doing, const Where& where) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    std::wstring whyNot;
    WaitUntil(
        [&] {
            HWND asked = WindowOfThread(window, thread);
            LRESULT waiting = 0;
            whyNot = asked == nullptr ? L""
                                      : WhyProbeGotNoAnswer(asked, 0, kKeysWaiting, waiting);
            if (whyNot.empty() && waiting != 0) {
                whyNot = L"the program did not take the keys within " +
                         std::to_wstring(AnswerMs() / 1000) + L" s";
            }
            return whyNot.empty();
        },
        AnswerMs(), where);
    if (!whyNot.empty()) {
        Fail(where, doing + L" " + Describe(window) + L": " + whyNot);
        return false;
    }
    return true;
}

// The keys sent to the window once they would reach it; false, the step failed and nothing
// sent, where they would not within AnswerMs. Characters typed go into a box that takes typing,
// wherever in it the user sees the caret (the box's middle may lie under another window of its
// program); a key is pressed in a window the user sees, which no such window covers.
bool SendKeysTo(HWND window, Keys keys, const std::wstring& doing, const Where& where,
                bool typing = false) {
    const std::wstring whyNot = WaitUntilUsable(
        window,
        [window, typing] {
            std::wstring why = typing ? WhyNotTypable(window) : WhyNotReachable(window);
            return why.empty() ? WhyKeysGoElsewhere(window) : why;
        },
        where);
    if (!whyNot.empty()) {
        Fail(where, doing + L" " + Describe(window) + L": " + whyNot);
        return false;
    }
    if (!keys.empty()) {
        SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    }
    return WaitUntilKeysTaken(window, doing, where);
}

// The box's text removed as the user removes it with the keys: the caret to the last line's end,
// then Backspace once for each character (Backspace at the start removes nothing). Keys held with
// Ctrl would end a grid's editor in its cell. Where Backspace leaves text in the box the step
// fails, naming it.
bool EraseText(HWND box, const std::wstring& typing, const Where& where) {
    const Step step{L"reading the text to replace", box, where};
    const LRESULT length = Ask(step, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return true;
    }
    const bool multiLine = (GetWindowLongPtrW(box, GWL_STYLE) & ES_MULTILINE) != 0;
    const LRESULT lines = multiLine ? Ask(step, EM_GETLINECOUNT, 0, 0) : 1;
    Keys keys;
    AddPress(keys, VK_DOWN, static_cast<int>(lines - 1));
    AddPress(keys, VK_END);
    AddPress(keys, VK_BACK, static_cast<int>(length));
    if (!SendKeysTo(box, keys, typing, where, true)) {
        return false;
    }
    if (!WaitUntil([&] { return Ask(step, WM_GETTEXTLENGTH, 0, 0) == 0; }, AnswerMs(), where)) {
        Fail(where, typing + L" " + Describe(box) + L": Backspace left \"" + Text(box, where) +
                        L"\" in it");
        return false;
    }
    return true;
}

} // namespace

void PressKey(WORD virtualKey) {
    Keys keys;
    AddPress(keys, virtualKey);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

HWND FocusOf(HWND window) {
    return InputOfThread(window).hwndFocus;
}

bool WaitForKeyboard(HWND control, DWORD timeoutMs, Where where) {
    return WaitUntil([control] { return FocusOf(control) == control; }, timeoutMs, where);
}

bool PressKeysTogether(HWND window, std::initializer_list<WORD> keys, Where where) {
    return SendKeysTo(window, Together(keys), L"pressing keys together in", where);
}

bool PressKeyIn(HWND window, WORD virtualKey, Where where) {
    Keys keys;
    AddPress(keys, virtualKey);
    return SendKeysTo(window, keys, L"pressing a key in", where);
}

bool PressAltKeyIn(HWND window, WORD virtualKey, Where where) {
    return SendKeysTo(window, Together({VK_MENU, virtualKey}), L"pressing Alt and a key in", where);
}

bool TypeCharacters(HWND window, const std::wstring& text, Where where) {
    return SendKeysTo(window, Characters(text), L"typing characters into", where, true);
}

bool TypeText(HWND box, const std::wstring& text, Where where) {
    const std::wstring typing = L"typing into";
    if (const std::wstring whyNot =
            WaitUntilUsable(box, [box] { return WhyNotTypable(box); }, where);
        !whyNot.empty()) {
        Fail(where, typing + L" " + Describe(box) + L": " + whyNot);
        return false;
    }
    // The user clicks into a box that has not the keyboard yet.
    if (!WhyKeysGoElsewhere(box).empty() && !Click(box, where)) {
        return false;
    }
    return EraseText(box, typing, where) && SendKeysTo(box, Characters(text), typing, where, true);
}

} // namespace uidriver
