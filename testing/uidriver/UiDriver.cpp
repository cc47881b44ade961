#include "UiDriver.h"

#include "DriverSteps.h"

#include <commctrl.h>

#include <atomic>
#include <vector>

namespace uidriver {
namespace {

// The common file dialog's controls: the file-name combo box (with its edit inside), the old
// file-name edit, and the filter list.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kFilterCombo = 0x470;
// The text control of a system message box.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kPopupMenuClass[] = L"#32768";

struct WindowSearch {
    DWORD processId;
    const std::wstring& className;
    const std::wstring& title;
    std::vector<HWND> found;
};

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

void SendKey(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

std::atomic<DWORD>& CurrentAnswerMs() {
    static std::atomic<DWORD> answerMs{kAnswerMs};
    return answerMs;
}

} // namespace

DWORD AnswerMs() {
    return CurrentAnswerMs();
}

ShorterAnswerTime::ShorterAnswerTime(DWORD answerMs)
    : before_(CurrentAnswerMs().exchange(answerMs)) {}

ShorterAnswerTime::~ShorterAnswerTime() {
    CurrentAnswerMs() = before_;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= deadline) {
            return condition();
        }
        Sleep(kPollMs);
    }
    return true;
}

namespace {

// A search below a window for the first control of an id, or for its first shown one.
struct ControlSearch {
    int id;
    bool shownOnly;
    HWND found;
};

BOOL CALLBACK FindControl(HWND child, LPARAM context) {
    auto& search = *reinterpret_cast<ControlSearch*>(context);
    if (GetDlgCtrlID(child) == search.id && (!search.shownOnly || IsWindowVisible(child))) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindBelow(HWND root, int id, bool shownOnly) {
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
    return windows.empty() ? nullptr : windows.front();
}

HWND WaitForTopWindow(DWORD processId, const std::wstring& className, const std::wstring& title,
                      DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopWindow(processId, className, title)) != nullptr; },
              timeoutMs);
    return found;
}

HWND Control(HWND parent, int id) {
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
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::wstring Text(HWND window, Where where) {
    const Step step{L"reading the text", window, where};
    LRESULT length = 0;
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

// A window counts as over the report when it is still there at the next look, a poll later. The
// order of the windows, read from another process, now and then shows the owner over its own
// shown popup for a single read, while the program changes nothing and the next read (and the
// screen) shows the popup on top; a report that is really hidden stays so until the user acts.
bool ExpectInSight(HWND window, DWORD lookMs, const wchar_t* step, Where where) {
    HWND over = nullptr;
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
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        Ask(step, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        items.push_back(text);
    }
    return items;
}

std::wstring SelectedComboBoxItem(HWND comboBox, Where where) {
    LRESULT selected = CB_ERR;
    if (!Ask({L"reading the combo box's choice", comboBox, where}, CB_GETCURSEL, 0, 0, selected) ||
        selected < 0) {
        return {};
    }
    const std::vector<std::wstring> items = ComboBoxItems(comboBox, where);
    const size_t index = static_cast<size_t>(selected);
    return index < items.size() ? items[index] : std::wstring();
}

int ListBoxSelection(HWND listBox, Where where) {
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
    return HasToolBarButton(toolBar, commandId, where) &&
           Ask({L"reading a tool-bar button's state", toolBar, where}, TB_ISBUTTONENABLED,
               commandId, 0) != 0;
}

// Another program (a clipboard manager, the program that just copied) may hold the clipboard
// open for a moment; the read waits that out.
std::wstring ClipboardText(Where where) {
    std::wstring text;
    if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, AnswerMs())) {
        Fail(where, L"reading the clipboard: another program kept it open");
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool WaitForClipboardFrom(DWORD processId, DWORD sequenceBefore, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            DWORD owner = 0;
            GetWindowThreadProcessId(GetClipboardOwner(), &owner);
            return GetClipboardSequenceNumber() != sequenceBefore && owner == processId;
        },
        timeoutMs);
}

// ---- Acting on windows --------------------------------------------------------------------

namespace {

// A check box or radio button: a click on it changes its state, which the button does itself
// (or its parent, told of the click) as under the mouse.
bool IsCheckOrRadioButton(HWND button) {
    if (lstrcmpiW(ClassOf(button).c_str(), L"Button") != 0) {
        return false;
    }
    switch (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Click(HWND button, Where where) {
    const std::wstring whyNot = WaitUntilUsable(button, [button] { return WhyNotUsable(button); });
    if (!whyNot.empty()) {
        Fail(where, L"clicking " + Describe(button) + L": " + whyNot);
        return false;
    }
    if (IsCheckOrRadioButton(button)) {
        PostMessageW(button, BM_CLICK, 0, 0);
    } else {
        PostMessageW(GetParent(button), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    return true;
}

bool BringToFront(HWND window, DWORD timeoutMs) {
    HWND topLevel = GetAncestor(window, GA_ROOT);
    // Another process's window is activated by its own thread, after this call has returned.
    SetForegroundWindow(topLevel);
    return WaitUntil([topLevel] { return GetForegroundWindow() == topLevel; }, timeoutMs);
}

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

bool WaitForKeyboard(HWND control, DWORD timeoutMs) {
    return WaitUntil([control] { return FocusOf(control) == control; }, timeoutMs);
}

bool ClickWithMouse(HWND window, Where where) {
    RECT client{};
    GetClientRect(window, &client);
    return ClickWithMouseAt(window, {client.right / 2, client.bottom / 2}, where);
}

namespace {

// A real mouse event that carries its point itself. The test desktop's cursor also follows the
// display's one pointer: Wine's shell of that desktop moves it to wherever any program on the
// display last put the pointer, at a time of its own (another test moving it on the shared
// desktop, or this test's previous click seen late on a busy machine), and a press or a rest
// that took the cursor's place as it stood then would land there.
INPUT MouseInputAt(POINT screenPoint, DWORD buttons) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screenPoint.x - left, 65535, width - 1);
    input.mi.dy = MulDiv(screenPoint.y - top, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
    return input;
}

std::function<void()>& StepBeforePress() {
    static std::function<void()> step;
    return step;
}

// When the driver last pressed the left button.
ULONGLONG& LastPressTick() {
    static ULONGLONG tick = 0;
    return tick;
}

// Waits until a press is a click of its own: a second press within the double-click time is a
// double click, which a window takes for another command (a grid opens its cell's editor), where
// the user meant two clicks. Under Wine even a press some way from the one before is taken so
// (a click on a grid's column title, then one on a cell below it, opens the cell's editor).
void WaitUntilNoDoubleClick() {
    const ULONGLONG apart = GetDoubleClickTime() + kPollMs;
    const ULONGLONG since = GetTickCount64() - LastPressTick();
    if (since < apart) {
        Sleep(static_cast<DWORD>(apart - since));
    }
}

} // namespace

void SetStepBeforePress(std::function<void()> step) {
    StepBeforePress() = std::move(step);
}

bool ClickWithMouseAt(HWND window, POINT clientPoint, Where where) {
    const std::wstring clicking = L"clicking with the mouse " + Describe(window) + L": ";
    POINT screenPoint = clientPoint;
    ClientToScreen(window, &screenPoint);
    if (const std::wstring whyNot = WaitUntilUsable(
            window, [window, screenPoint] { return WhyNotReachableAt(window, screenPoint); });
        !whyNot.empty()) {
        Fail(where, clicking + whyNot);
        return false;
    }
    if (!BringToFront(window, AnswerMs())) {
        Fail(where, clicking + L"its window did not come to the front");
        return false;
    }
    ClickAtScreenPoint(screenPoint);
    return true;
}

void ClickAtScreenPoint(POINT screenPoint) {
    WaitUntilNoDoubleClick();
    SetCursorPos(screenPoint.x, screenPoint.y);
    if (StepBeforePress()) {
        StepBeforePress()();
    }
    INPUT clicks[2] = {MouseInputAt(screenPoint, MOUSEEVENTF_LEFTDOWN),
                       MouseInputAt(screenPoint, MOUSEEVENTF_LEFTUP)};
    SendInput(2, clicks, sizeof(INPUT));
    LastPressTick() = GetTickCount64();
}

void MoveMouseTo(POINT screenPoint) {
    INPUT move = MouseInputAt(screenPoint, 0);
    SendInput(1, &move, sizeof(INPUT));
}

bool RightClick(HWND window, Where where) {
    if (!WaitUntilReachable(window, L"right-clicking", where)) {
        return false;
    }
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, middle);
    PostMessageW(window, WM_RBUTTONUP, 0, middle);
    return true;
}

namespace {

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

} // namespace

void TypeText(HWND edit, const std::wstring& text, Where where) {
    const std::wstring whyNot = WaitUntilUsable(edit, [edit] { return WhyNotTypable(edit); });
    if (!whyNot.empty()) {
        Fail(where, L"typing into " + Describe(edit) + L": " + whyNot);
        return;
    }
    Ask({L"typing into", edit, where}, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressKey(WORD virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

namespace {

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

} // namespace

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
    // Keys go to the window that has the keyboard, whatever lies over it; otherwise the user
    // must reach it first.
    const std::wstring whyNot = WaitUntilUsable(window, [window] {
        const std::wstring whyNotTypable = WhyNotTypable(window);
        if (!whyNotTypable.empty() || WhyNoKeyboard(window).empty()) {
            return whyNotTypable;
        }
        return WhyNotReachable(window);
    });
    if (!whyNot.empty()) {
        Fail(where, L"typing characters into " + Describe(window) + L": " + whyNot);
        return false;
    }
    for (wchar_t c : text) {
        PostMessageW(window, WM_CHAR, c, 1);
    }
    return true;
}

bool PostClick(HWND window, POINT point, Where where) {
    if (!WaitUntilReachable(window, L"clicking", where)) {
        return false;
    }
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    return true;
}

void SelectListBoxItem(HWND listBox, int index, Where where) {
    if (const std::wstring whyNot = WhyNotUsable(listBox); !whyNot.empty()) {
        Fail(where, L"choosing in " + Describe(listBox) + L": " + whyNot);
        return;
    }
    if (Ask({L"choosing an item", listBox, where}, LB_SETCURSEL, index, 0) == LB_ERR) {
        Fail(where, L"choosing item " + std::to_wstring(index) + L" of " + Describe(listBox) +
                        L": there is no such item");
        return;
    }
    PostMessageW(GetParent(listBox), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(listBox), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(listBox));
}

bool ChooseComboBoxItem(HWND comboBox, const std::wstring& text, Where where) {
    if (const std::wstring whyNot =
            WaitUntilUsable(comboBox, [comboBox] { return WhyNotUsable(comboBox); });
        !whyNot.empty()) {
        Fail(where, L"choosing in " + Describe(comboBox) + L": " + whyNot);
        return false;
    }
    const std::vector<std::wstring> items = ComboBoxItems(comboBox, where);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            Ask({L"choosing an item", comboBox, where}, CB_SETCURSEL, i, 0);
            PostMessageW(GetParent(comboBox), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(comboBox), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(comboBox));
            return true;
        }
    }
    return false;
}

bool ClickTab(HWND tabControl, int index, Where where) {
    const std::wstring whyNot =
        WaitUntilUsable(tabControl, [tabControl] { return WhyNotUsable(tabControl); });
    RECT item{};
    if (!whyNot.empty() ||
        !AskWithBuffer({L"finding a tab", tabControl, where}, TCM_GETITEMRECT, index, item)) {
        Fail(where, L"clicking tab " + std::to_wstring(index) + L" of " + Describe(tabControl) +
                        L": " + (whyNot.empty() ? L"there is no such tab" : whyNot));
        return false;
    }
    return PostClick(tabControl, {(item.left + item.right) / 2, (item.top + item.bottom) / 2},
                     where);
}

namespace {

// Why the user could not click the tool bar's button now; empty when they could.
std::wstring WhyToolBarButtonNotUsable(HWND toolBar, int commandId, const Where& where) {
    std::wstring whyNot = WhyNotUsable(toolBar);
    if (!whyNot.empty()) {
        return L"the tool bar: " + whyNot;
    }
    if (!HasToolBarButton(toolBar, commandId, where)) {
        return L"the tool bar has no such button";
    }
    const Step step{L"reading a tool-bar button's state", toolBar, where};
    if (Ask(step, TB_ISBUTTONHIDDEN, commandId, 0) != 0) {
        return L"the button is hidden";
    }
    return Ask(step, TB_ISBUTTONENABLED, commandId, 0) != 0 ? L"" : L"the button is disabled";
}

} // namespace

bool ClickToolBarButton(HWND toolBar, int commandId, Where where) {
    const std::wstring whyNot = WaitUntilUsable(
        toolBar, [&] { return WhyToolBarButtonNotUsable(toolBar, commandId, where); });
    if (!whyNot.empty()) {
        Fail(where, L"clicking the button of command " + std::to_wstring(commandId) + L" on " +
                        Describe(toolBar) + L": " + whyNot);
        return false;
    }
    PostMessageW(GetParent(toolBar), WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolBar));
    return true;
}

LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Where where) {
    return Ask({L"sending a message", window, where}, message, wParam, lParam);
}

// ---- Popup menus --------------------------------------------------------------------------

std::vector<HWND> PopupMenus(DWORD processId) {
    return TopWindows(processId, kPopupMenuClass);
}

HWND WaitForPopupMenu(DWORD processId, DWORD timeoutMs, size_t count) {
    std::vector<HWND> menus;
    WaitUntil([&] { return (menus = PopupMenus(processId)).size() >= count; }, timeoutMs);
    return menus.size() >= count ? menus.front() : nullptr;
}

// ---- Message boxes ------------------------------------------------------------------------

HWND FindMessageBox(DWORD processId) {
    for (HWND dialog : TopWindows(processId, kDialogClass)) {
        if (GetDlgItem(dialog, kMessageBoxTextId) != nullptr) {
            return dialog;
        }
    }
    return nullptr;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindMessageBox(processId)) != nullptr; }, timeoutMs);
    return box;
}

std::wstring MessageBoxText(HWND box, Where where) {
    return Text(GetDlgItem(box, kMessageBoxTextId), where);
}

bool AnswerMessageBox(HWND box, const std::wstring& expectedText, int buttonId, Where where) {
    const std::wstring answering = L"answering \"" + expectedText + L"\" with button " +
                                   std::to_wstring(buttonId) + L": ";
    if (box == nullptr || GetDlgItem(box, kMessageBoxTextId) == nullptr) {
        Fail(where, answering + Describe(box) + L" is no message box");
        return false;
    }
    const std::wstring shown = MessageBoxText(box, where);
    if (shown != expectedText) {
        Fail(where, answering + L"the box " + Describe(box) + L" asks something else: it says \"" +
                        shown + L"\", not \"" + expectedText + L"\"");
        return false;
    }
    HWND button = GetDlgItem(box, buttonId);
    if (const std::wstring whyNot = WhyNotUsable(button); !whyNot.empty()) {
        Fail(where, answering + L"button " + std::to_wstring(buttonId) + L" of the box " +
                        Describe(box) + L" cannot be pressed: " + whyNot);
        return false;
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

// ---- File dialogs -------------------------------------------------------------------------

HWND FindFileDialog(DWORD processId) {
    for (HWND dialog : TopWindows(processId, kDialogClass)) {
        if (GetDlgItem(dialog, kFileNameCombo) != nullptr ||
            GetDlgItem(dialog, kFileNameEdit) != nullptr) {
            return dialog;
        }
    }
    return nullptr;
}

HWND WaitForFileDialog(DWORD processId, DWORD timeoutMs) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = FindFileDialog(processId)) != nullptr; }, timeoutMs);
    return dialog;
}

// The file name goes into the edit inside the file-name combo box; the filter is chosen the way
// a click on it does (the selection changes, then ends), so that the dialog notes it.
void FillInFileDialog(HWND dialog, const std::wstring& path, int filterIndex, Where where) {
    HWND filters = GetDlgItem(dialog, kFilterCombo);
    const std::wstring choosing =
        L"choosing file type " + std::to_wstring(filterIndex) + L" in " + Describe(dialog) + L": ";
    const std::wstring whyNot =
        WaitUntilUsable(filters, [filters] { return WhyNotReachable(filters); });
    if (!whyNot.empty()) {
        Fail(where, choosing + L"its list of types: " + whyNot);
        return;
    }
    if (Ask({L"choosing the file type", filters, where}, CB_SETCURSEL, filterIndex - 1, 0) ==
        CB_ERR) {
        Fail(where, choosing + L"there is no such type");
        return;
    }
    for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
        Ask({L"choosing the file type", dialog, where}, WM_COMMAND,
            MAKEWPARAM(kFilterCombo, notification), reinterpret_cast<LPARAM>(filters));
    }
    HWND name = GetDlgItem(dialog, kFileNameEdit);
    if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
        name = FindWindowExW(FindWindowExW(combo, nullptr, L"ComboBox", nullptr), nullptr,
                             L"Edit", nullptr);
        name = name ? name : combo;
    }
    TypeText(name, path, where);
}

// The click on OK is posted: the dialog may ask another question (overwrite?) that would block a
// sender.
void AnswerFileDialog(HWND dialog, const std::wstring& path, int filterIndex, Where where) {
    FillInFileDialog(dialog, path, filterIndex, where);
    Click(GetDlgItem(dialog, IDOK), where);
}

} // namespace uidriver
