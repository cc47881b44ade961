/*
 * Shared steps of the driver: telling whether a window can be used or reached, describing windows
 * in failure messages, and sending messages to another program's windows with a time limit.
 * WhyNotUsable checks that the window is present, shown and enabled up to its top-level window.
 * WhyNotReachable adds whether another shown window of the same program lies over the window's
 * middle. WaitUntilUsable polls such a reason until it empties or AnswerMs passes. Ask and
 * AskWithBuffer send through TrySend and report a failure at the caller's place through Fail;
 * AskWithBuffer copies its buffer into the target process around the send.
 */
#include "DriverSteps.h"
#include "win32/Handles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace uidriver {
namespace {

// The text the system keeps for the window; no message goes to the window's thread.
std::wstring StoredText(HWND window) {
    // Longer text is cut to fit the buffer, which only shortens descriptions.
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Whether a window over another takes the input meant for it: an open menu takes the keys, but
// from the window's own thread, and a tool tip takes nothing.
bool TakesInput(HWND window) {
    const std::wstring name = ClassOf(window);
    return name != L"#32768" && lstrcmpiW(name.c_str(), TOOLTIPS_CLASSW) != 0;
}

// The program's own shown top-level window above the window's top-level window over the point
// of the screen (see OwnWindowOver).
HWND OwnWindowOverPoint(HWND window, POINT screenPoint, bool inputOnly) {
    HWND top = GetAncestor(window, GA_ROOT);
    if (top == nullptr) {
        return nullptr;
    }
    const DWORD program = ProcessOf(top);
    // GW_HWNDPREV steps to the window above, so only windows over the top-level window are
    // considered, nearest first, and the first match is returned.
    for (HWND above = GetWindow(top, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT aboveBounds{};
        // Windows of other programs are ignored, and hidden or minimised ones cover nothing. With
        // inputOnly, windows that TakesInput rejects are passed over.
        if (ProcessOf(above) == program && IsWindowVisible(above) && !IsIconic(above) &&
            (!inputOnly || TakesInput(above)) && GetWindowRect(above, &aboveBounds) &&
            PtInRect(&aboveBounds, screenPoint)) {
            return above;
        }
    }
    return nullptr;
}

} // namespace

HWND OwnWindowOver(HWND window, bool inputOnly) {
    RECT bounds{};
    if (!GetWindowRect(window, &bounds)) {
        return nullptr;
    }
    // Only the middle point is tested: bounds 10,20 to 110,60 give 60,40, and a window covering a
    // corner but not that point is not reported.
    const POINT middle{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    return OwnWindowOverPoint(window, middle, inputOnly);
}

// A step that fails because its program has ended by itself says so first, with the exit code.
void Fail(const Where& where, const std::wstring& text) {
    // CheckProgramEnds runs first so that its report comes before this text.
    CheckProgramEnds(where);
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << text;
}

std::wstring Describe(HWND window) {
    if (window == nullptr) {
        return L"a window that is not there";
    }
    if (!IsWindow(window)) {
        return L"a window that has gone";
    }
    std::wstring text = ClassOf(window);
    const std::wstring own = StoredText(window);
    if (!own.empty()) {
        text += L" \"" + own + L"\"";
    }
    HWND root = GetAncestor(window, GA_ROOT);
    // For a child window, its control id and its top-level window's title say where it is, for
    // example Button "OK" (id 1) in "Save".
    if (root != window) {
        text += L" (id " + std::to_wstring(GetDlgCtrlID(window)) + L") in \"" + StoredText(root) +
                L"\"";
    }
    return text;
}

std::wstring WhyNotUsable(HWND window) {
    if (window == nullptr || !IsWindow(window)) {
        return L"it is not there";
    }
    if (!IsWindowVisible(window)) {
        return L"it is hidden";
    }
    HWND root = GetAncestor(window, GA_ROOT);
    // Climbs from the window to its top-level ancestor and stops there, so a window that is
    // enabled itself is still unusable inside a disabled parent.
    for (HWND part = window; part != nullptr;
         part = part == root ? nullptr : GetAncestor(part, GA_PARENT)) {
        if (!IsWindowEnabled(part)) {
            return part == window ? L"it is disabled" : L"the window it is in is disabled";
        }
    }
    return {};
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

std::wstring ProgramPathOf(DWORD process) {
    const win32::UniqueHandle handle(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    // An empty path is returned when the process cannot be opened or queried.
    if (!handle || !QueryFullProcessImageNameW(handle.get(), 0, path, &length)) {
        return {};
    }
    return std::wstring(path, length);
}

GUITHREADINFO InputOfThread(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread;
}

std::wstring WhyNotReachable(HWND window) {
    std::wstring why = WhyNotUsable(window);
    if (why.empty()) {
        if (HWND over = OwnWindowOver(window, true)) {
            why = L"it is covered by " + Describe(over);
        }
    }
    return why;
}

std::wstring WaitUntilUsable(HWND window, const std::function<std::wstring()>& whyNot,
                             const Where& where) {
    // Asked once before waiting, so a window that is null or gone returns its reason at once
    // without spending AnswerMs.
    std::wstring why = whyNot();
    if (window != nullptr && IsWindow(window)) {
        // why keeps the last reason seen, so after a timeout the caller reports the latest state.
        WaitUntil([&] { return (why = whyNot()).empty(); }, AnswerMs(), where);
    }
    return why;
}

bool TrySend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    DWORD_PTR answer = 0;
    // The send is limited to AnswerMs, so a program that does not answer costs at most that long.
    if (window == nullptr ||
        !SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, AnswerMs(), &answer)) {
        result = 0;
        return false;
    }
    result = static_cast<LRESULT>(answer);
    return true;
}

bool Ask(const Step& step, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const ULONGLONG start = GetTickCount64();
    if (TrySend(step.window, message, wParam, lParam, result)) {
        return true;
    }
    std::wstring why = L"no such window";
    if (step.window != nullptr && IsWindow(step.window)) {
        const DWORD answerMs = AnswerMs();
        // Elapsed time tells the two failures apart: a send that used its whole AnswerMs timed
        // out, while a quicker failure was not delivered. With 5000 ms, the text says "within 5
        // s".
        why = GetTickCount64() - start >= answerMs
                  ? L"the program did not answer within " + std::to_wstring(answerMs / 1000) + L" s"
                  : L"the message could not be delivered";
    }
    Fail(step.where, std::wstring(step.what) + L" of " + Describe(step.window) + L": " + why);
    return false;
}

LRESULT Ask(const Step& step, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Reports any failure through the other overload and then returns 0.
    Ask(step, message, wParam, lParam, result);
    return result;
}

std::wstring TextIfAnswered(HWND window) {
    LRESULT length = 0;
    // No answer, or no text, gives an empty string without reporting, and skips WM_GETTEXT.
    if (!TrySend(window, WM_GETTEXTLENGTH, 0, 0, length) || length <= 0) {
        return {};
    }
    // One more character for the terminator that WM_GETTEXT writes. Resizing to copied drops it: a
    // length of 5 gives 6 characters, and a copied count of 5 keeps 5.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    TrySend(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied);
    text.resize(static_cast<size_t>(copied));
    return text;
}

LRESULT AskWithBuffer(const Step& step, UINT message, WPARAM wParam, void* buffer, SIZE_T bytes) {
    DWORD processId = 0;
    GetWindowThreadProcessId(step.window, &processId);
    // For the driver's own windows, the pointer is passed as it is. Process 0 means no such
    // window, and Ask then reports it.
    if (processId == GetCurrentProcessId() || processId == 0) {
        return Ask(step, message, wParam, reinterpret_cast<LPARAM>(buffer));
    }
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 processId);
    // Space in the other process holds a copy of the buffer, since a pointer into the driver's
    // memory means nothing there.
    void* remote =
        process ? VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    LRESULT result = 0;
    if (remote == nullptr) {
        Fail(step.where, std::wstring(step.what) + L" of " + Describe(step.window) +
                             L": the program's memory could not be reached");
    } else {
        // The buffer is written before the send, so fields the caller filled in (such as cbSize)
        // reach the program. It is read back afterwards, so the answer lands in buffer, and the
        // space is freed on each call.
        WriteProcessMemory(process, remote, buffer, bytes, nullptr);
        result = Ask(step, message, wParam, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote, buffer, bytes, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    if (process != nullptr) {
        CloseHandle(process);
    }
    return result;
}

} // namespace uidriver
