/*
 * Finds, reads and checks another process's windows for a test. Top-level windows are found by
 * enumerating every window and keeping those of the process that are visible and match a class and
 * title; controls are found by enumerating descendants for an id. Reads that need the program's
 * answer go through Ask or AskWithBuffer, each with a Step naming the action, the window and the
 * test's place. Every wait polls through WaitUntil, which also stops early when a program of the
 * test has ended unannounced. The time allowed for answers is one process-wide atomic value that
 * ShorterAnswerTime swaps out and restores.
 */
#include "UiDriver.h"

#include "DriverSteps.h"

#include <commctrl.h>

#include <atomic>
#include <vector>

namespace uidriver {
namespace {

// The class the system gives popup menus; PopupMenus filters the top-level windows by it.
constexpr wchar_t kPopupMenuClass[] = L"#32768";

// Shared by TopWindows and CollectTopWindow through the LPARAM. className and title are
// references, so a search must not outlive the call that built it; an empty one matches every
// window.
struct WindowSearch {
    DWORD processId;
    const std::wstring& className;
    const std::wstring& title;
    std::vector<HWND> found;
};

// Always returns TRUE, so EnumWindows visits every top-level window and found keeps the matches in
// the order it reports them. The title is read last, only after the cheaper process, visibility
// and class checks have passed.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) {
        return TRUE;
    }
    if (!search.className.empty() && ClassOf(window) != search.className) {
        return TRUE;
    }
    if (!search.title.empty() && TextIfAnswered(window) != search.title) {
        return TRUE;
    }
    search.found.push_back(window);
    return TRUE;
}

// The value lives in a function-local static, made on first use; it is atomic so that
// ShorterAnswerTime can swap it in one exchange.
std::atomic<DWORD>& CurrentAnswerMs() {
    static std::atomic<DWORD> answerMs{kAnswerMs};
    return answerMs;
}

} // namespace

DWORD AnswerMs() {
    return CurrentAnswerMs();
}

// Keeps the value it replaces. Nested scopes therefore restore in reverse order: 10000 goes to
// 500, then to 100, then back to 500 and finally to 10000.
ShorterAnswerTime::ShorterAnswerTime(DWORD answerMs)
    : before_(CurrentAnswerMs().exchange(answerMs)) {}

ShorterAnswerTime::~ShorterAnswerTime() {
    CurrentAnswerMs() = before_;
}

// The deadline is taken once. With timeoutMs 0 and a false condition, the condition is asked
// twice: once in the loop test and once at the deadline. A program end found by CheckProgramEnds
// returns false without another look.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, Where where) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (!CheckProgramEnds(where)) {
            return false;
        }
        if (GetTickCount64() >= deadline) {
            // The last look means a state that arrived during the final sleep still counts.
            return condition();
        }
        Sleep(kPollMs);
    }
    // An unannounced end is reported at this place even when the condition held; the result stays
    // true.
    CheckProgramEnds(where);
    return true;
}

namespace {

// A search below a window for the first control of an id, or for its first shown one.
struct ControlSearch {
    int id;
    bool shownOnly;
    HWND found;
};

// Stops the enumeration at the first match by returning FALSE. EnumChildWindows walks all
// descendants, so a control on a nested page is found too.
BOOL CALLBACK FindControl(HWND child, LPARAM context) {
    auto& search = *reinterpret_cast<ControlSearch*>(context);
    if (GetDlgCtrlID(child) == search.id && (!search.shownOnly || IsWindowVisible(child))) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindBelow(HWND root, int id, bool shownOnly) {
    // found starts null and stays so when nothing matches.
    ControlSearch search{id, shownOnly, nullptr};
    EnumChildWindows(root, FindControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

// ---- Finding windows ----------------------------------------------------------------------

std::vector<HWND> TopWindows(DWORD processId, const std::wstring& className,
                             const std::wstring& title) {
    WindowSearch search{processId, className, title, {}};
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopWindow(DWORD processId, const std::wstring& className, const std::wstring& title) {
    const std::vector<HWND> windows = TopWindows(processId, className, title);
    // front() is the topmost match in z-order.
    return windows.empty() ? nullptr : windows.front();
}

HWND WaitForTopWindow(DWORD processId, const std::wstring& className, const std::wstring& title,
                      DWORD timeoutMs, Where where) {
    HWND found = nullptr;
    // The lambda stores every look in found, so after a timeout it holds null. WaitUntil's own
    // result is not needed.
    WaitUntil([&] { return (found = FindTopWindow(processId, className, title)) != nullptr; },
              timeoutMs, where);
    return found;
}

HWND Control(HWND parent, int id) {
    // GetDlgItem looks only at direct children, unlike ShownControl and Descendant.
    return GetDlgItem(parent, id);
}

HWND ShownControl(HWND window, int id) {
    return FindBelow(window, id, true);
}

HWND Descendant(HWND root, int id) {
    return FindBelow(root, id, false);
}

// ---- Reading windows ----------------------------------------------------------------------

std::wstring ClassOf(HWND window) {
    // The zeroed array makes a failed call give an empty name; longer names are cut to 255
    // characters.
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::wstring Text(HWND window, Where where) {
    // Two asks: the length first, then a buffer one longer for the terminator. For example, a
    // length of 5 gives a 6-character buffer; WM_GETTEXT copies 5 and the string is resized to 5.
    const Step step{L"reading the text", window, where};
    LRESULT length = 0;
    // An unanswered length returns empty without the second ask.
    if (!Ask(step, WM_GETTEXTLENGTH, 0, 0, length)) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Ask(step, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

bool IsShown(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

bool IsEnabled(HWND window) {
    return window != nullptr && IsWindowEnabled(window) != FALSE;
}

namespace {

// The window's state when it is there; where it is not, the test fails, naming the check.
bool StateOfPresent(HWND window, const wchar_t* check, bool state, const Where& where) {
    // IsWindow catches a handle whose window is gone. The caller computed the state before this
    // call, so here it is simply dropped.
    if (window == nullptr || !IsWindow(window)) {
        Fail(where, std::wstring(check) + L" " + Describe(window) + L": it is not there");
        return false;
    }
    return state;
}

} // namespace

bool IsHidden(HWND window, Where where) {
    // The visibility is negated, so a window that is there and hidden gives true.
    return StateOfPresent(window, L"looking whether it is hidden:", !IsWindowVisible(window),
                          where);
}

bool IsDisabled(HWND window, Where where) {
    return StateOfPresent(window, L"looking whether it is greyed:", !IsWindowEnabled(window),
                          where);
}

namespace {

// Looks at the program for lookMs; the first window that the search finds meanwhile fails the
// step, named with what it says.
bool ExpectNoneShows(const std::function<HWND()>& find, DWORD lookMs, const wchar_t* step,
                     const Where& where) {
    HWND shown = nullptr;
    // shown keeps the last look. Null after the whole lookMs is the passing case.
    WaitUntil([&] { return (shown = find()) != nullptr; }, lookMs, where);
    if (shown == nullptr) {
        return true;
    }
    // The text control is looked up in whatever window showed, so the failure quotes text only
    // when that window has one.
    HWND text = GetDlgItem(shown, kMessageBoxTextId);
    Fail(where, std::wstring(step) + L": " + Describe(shown) + L" shows" +
                    (text != nullptr ? L", saying \"" + TextIfAnswered(text) + L"\"" : L""));
    return false;
}

} // namespace

bool ExpectNoMessageBox(DWORD processId, DWORD lookMs, const wchar_t* step, Where where) {
    return ExpectNoneShows([processId] { return FindMessageBox(processId); }, lookMs, step, where);
}

bool ExpectAlone(HWND window, DWORD lookMs, const wchar_t* step, Where where) {
    // The process is read once, before looking. The topmost other visible top-level window of it
    // counts.
    const DWORD process = ProcessOf(window);
    return ExpectNoneShows(
        [process, window] {
            for (HWND other : TopWindows(process)) {
                if (other != window) {
                    return other;
                }
            }
            return HWND{nullptr};
        },
        lookMs, step, where);
}

// A window counts as over the report when it is still there at the next look, a poll later. The
// order of the windows, read from another process, now and then shows the owner over its own
// shown popup for a single read, while the program changes nothing and the next read (and the
// screen) shows the popup on top; a report that is really hidden stays so until the user acts.
bool ExpectInSight(HWND window, DWORD lookMs, const wchar_t* step, Where where) {
    HWND over = nullptr;
    // Here the condition means something is over the window. An early return from WaitUntil is the
    // failure, and a full lookMs without a confirmed window passes. A window found once and gone
    // at the second look clears over, and the wait goes on.
    WaitUntil(
        [&] {
            over = OwnWindowOver(window);
            if (over == nullptr) {
                return false;
            }
            Sleep(kPollMs);
            if (OwnWindowOver(window) != over) {
                over = nullptr;
            }
            return over != nullptr;
        },
        lookMs);
    if (over != nullptr) {
        Fail(where,
             std::wstring(step) + L": " + Describe(window) + L" lies behind " + Describe(over));
        return false;
    }
    return true;
}

LRESULT CheckState(HWND button, Where where) {
    return Ask({L"reading the check state", button, where}, BM_GETCHECK, 0, 0);
}

std::wstring StatusBarText(HWND statusBar, int part, Where where) {
    wchar_t text[512] = {};
    AskWithBuffer({L"reading the status bar", statusBar, where}, SB_GETTEXTW, part, text);
    return text;
}

// The system copies a list box's text between processes itself.
std::vector<std::wstring> ListBoxItems(HWND listBox, Where where) {
    const Step step{L"reading the list's items", listBox, where};
    std::vector<std::wstring> items;
    const LRESULT count = Ask(step, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        // An item of 512 characters or more is not read, so LB_GETTEXT cannot write past the
        // buffer. It is still added as an empty string, keeping the indices aligned with the
        // list's.
        if (Ask(step, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(std::size(text))) {
            Ask(step, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        }
        items.push_back(text);
    }
    return items;
}

// The system copies a combo box's item text between processes, as it does a window's text.
std::vector<std::wstring> ComboBoxItems(HWND comboBox, Where where) {
    const Step step{L"reading the combo box's items", comboBox, where};
    std::vector<std::wstring> items;
    const LRESULT count = Ask(step, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = Ask(step, CB_GETLBTEXTLEN, i, 0);
        // A negative length such as CB_ERR counts as 0, so there is always room for the
        // terminator. resize to wcslen drops the unused zeros: a length of 4 gives a 5-character
        // buffer trimmed to 4.
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        Ask(step, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        items.push_back(text);
    }
    return items;
}

std::wstring SelectedComboBoxItem(HWND comboBox, Where where) {
    LRESULT selected = CB_ERR;
    // No selection (CB_ERR, -1) or an unanswered ask gives empty. The item is otherwise taken from
    // a full read of the items.
    if (!Ask({L"reading the combo box's choice", comboBox, where}, CB_GETCURSEL, 0, 0, selected) ||
        selected < 0) {
        return {};
    }
    const std::vector<std::wstring> items = ComboBoxItems(comboBox, where);
    const size_t index = static_cast<size_t>(selected);
    // The list may change between the two asks, so an index past its end gives empty.
    return index < items.size() ? items[index] : std::wstring();
}

int ListBoxSelection(HWND listBox, Where where) {
    // LB_ERR (-1) passes through for no selection.
    return static_cast<int>(Ask({L"reading the list's choice", listBox, where}, LB_GETCURSEL, 0, 0));
}

int TabCount(HWND tabControl, Where where) {
    return static_cast<int>(Ask({L"counting the tabs", tabControl, where}, TCM_GETITEMCOUNT, 0, 0));
}

// The control answers a command it has no button for with -1, not with zero.
bool HasToolBarButton(HWND toolBar, int commandId, Where where) {
    LRESULT index = -1;
    return Ask({L"looking for a tool-bar button", toolBar, where}, TB_COMMANDTOINDEX, commandId,
               0, index) &&
           index >= 0;
}

bool IsToolBarButtonEnabled(HWND toolBar, int commandId, Where where) {
    // Without a button the result is false, without the second ask.
    return HasToolBarButton(toolBar, commandId, where) &&
           Ask({L"reading a tool-bar button's state", toolBar, where}, TB_ISBUTTONENABLED,
               commandId, 0) != 0;
}

bool IsToolBarButtonDisabled(HWND toolBar, int commandId, Where where) {
    // Unlike IsToolBarButtonEnabled, a missing button fails the test, so a check for greyed cannot
    // pass where the button is absent.
    if (!HasToolBarButton(toolBar, commandId, where)) {
        Fail(where, L"looking whether the button of command " + std::to_wstring(commandId) +
                        L" is greyed: " + Describe(toolBar) + L" has no such button");
        return false;
    }
    return Ask({L"reading a tool-bar button's state", toolBar, where}, TB_ISBUTTONENABLED,
               commandId, 0) == 0;
}

// Another program (a clipboard manager, the program that just copied) may hold the clipboard
// open for a moment; the read waits that out.
std::wstring ClipboardText(Where where) {
    std::wstring text;
    // OpenClipboard is retried each poll, up to AnswerMs.
    if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, AnswerMs(), where)) {
        Fail(where, L"reading the clipboard: another program kept it open");
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // wcsnlen bounds the read by the block's size, so a block of 12 bytes yields at most 6
            // characters even without a terminator.
            text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    // The clipboard is closed on every path that opened it, also when it held no text.
    CloseClipboard();
    return text;
}

bool WaitForClipboardFrom(DWORD processId, DWORD sequenceBefore, DWORD timeoutMs, Where where) {
    return WaitUntil(
        [&] {
            DWORD owner = 0;
            GetWindowThreadProcessId(GetClipboardOwner(), &owner);
            // Both must hold: a change by another program, or an older copy by this process, does
            // not end the wait.
            return GetClipboardSequenceNumber() != sequenceBefore && owner == processId;
        },
        timeoutMs, where);
}

// ---- Acting on windows --------------------------------------------------------------------

LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Where where) {
    return Ask({L"sending a message", window, where}, message, wParam, lParam);
}

// ---- Popup menus --------------------------------------------------------------------------

std::vector<HWND> PopupMenus(DWORD processId) {
    return TopWindows(processId, kPopupMenuClass);
}

HWND WaitForPopupMenu(DWORD processId, DWORD timeoutMs, size_t count, Where where) {
    std::vector<HWND> menus;
    // Each look replaces menus, so after a timeout it holds the last look, which may have fewer
    // than count menus; then the result is null.
    WaitUntil([&] { return (menus = PopupMenus(processId)).size() >= count; }, timeoutMs, where);
    return menus.size() >= count ? menus.front() : nullptr;
}

} // namespace uidriver
