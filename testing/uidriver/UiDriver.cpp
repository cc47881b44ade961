#include "UiDriver.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <cstring>
#include <vector>

namespace uidriver {
namespace {

// A program that does not answer a message within this time is taken as busy.
constexpr UINT kSendTimeoutMs = 5000;
// The common file dialog's controls: the file-name combo box (with its edit inside), the old
// file-name edit, and the filter list.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kFilterCombo = 0x470;
// The text control of a system message box.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kPopupMenuClass[] = L"#32768";
constexpr wchar_t kOwnDesktopName[] = L"TavikTestInput";
// Wine shows a desktop whose size is set here as a virtual desktop of its own; Windows reads
// nothing there.
constexpr wchar_t kWineDesktopSizesKey[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kOwnDesktopSize[] = L"1024x768";

// Not SMTO_ABORTIFHUNG: a thread that has not looked at its messages for five seconds counts as
// hung, and a program that shows a message box while it starts (after seconds of loading on a
// busy machine) is such a thread until the box's own loop first asks for a message; a read of
// the box's text in that moment would come back empty at once.
LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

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
    if (!search.title.empty() && Text(window) != search.title) {
        return TRUE;
    }
    search.found.push_back(window);
    return TRUE;
}

// The desktop stays for the test process's life.
struct OwnDesktop {
    HDESK handle = nullptr;
    OwnDesktop() {
        RegSetKeyValueW(HKEY_CURRENT_USER, kWineDesktopSizesKey, kOwnDesktopName, REG_SZ,
                        kOwnDesktopSize, sizeof(kOwnDesktopSize));
        handle = CreateDesktopW(kOwnDesktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    }
    ~OwnDesktop() {
        if (handle != nullptr) {
            CloseDesktop(handle);
        }
    }
};

std::wstring ThreadDesktopName() {
    wchar_t name[256] = {};
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                              sizeof(name), nullptr);
    return name;
}

void SendMouseButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void SendKey(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

} // namespace

bool UseOwnDesktop() {
    static const OwnDesktop desktop;
    // The desktop's window comes with Wine's shell for it: asking for it waits until it is there,
    // so that its arrival cannot take the foreground from a program started afterwards.
    return desktop.handle != nullptr && SetThreadDesktop(desktop.handle) &&
           GetDesktopWindow() != nullptr;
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

// Runs a message that fills a buffer in the receiver's own memory when the receiver is another
// process: the system copies no common control's buffer across processes.
template <class Buffer>
LRESULT SendWithBuffer(HWND window, UINT message, WPARAM wParam, Buffer& buffer) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const SIZE_T bytes = sizeof(buffer);
    if (processId == GetCurrentProcessId()) {
        return SendWithTimeout(window, message, wParam, reinterpret_cast<LPARAM>(&buffer));
    }
    LRESULT result = 0;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 processId);
    void* remote =
        process ? VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    if (remote != nullptr) {
        WriteProcessMemory(process, remote, &buffer, bytes, nullptr);
        result = SendWithTimeout(window, message, wParam, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote, &buffer, bytes, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    if (process != nullptr) {
        CloseHandle(process);
    }
    return result;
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

// ---- CProgramProcess ----------------------------------------------------------------------

CProgramProcess::~CProgramProcess() {
    Terminate();
}

bool CProgramProcess::Start(const std::wstring& exePath, const std::wstring& arguments) {
    Terminate();
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    const std::wstring folder = exePath.substr(0, exePath.find_last_of(L"\\/") + 1);
    std::wstring desktop = ThreadDesktopName();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = desktop.data();
    return CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
                          &info_) != FALSE;
}

bool CProgramProcess::IsRunning() const {
    return info_.hProcess != nullptr && ExitCode() == STILL_ACTIVE;
}

bool CProgramProcess::WaitForExit(DWORD timeoutMs) const {
    return info_.hProcess != nullptr &&
           WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD CProgramProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess != nullptr) {
        GetExitCodeProcess(info_.hProcess, &code);
    }
    return code;
}

void CProgramProcess::Terminate() {
    if (info_.hProcess == nullptr) {
        return;
    }
    if (IsRunning()) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = {};
}

void TerminateProgramsNamed(const std::wstring& exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName.c_str()) != 0) {
            continue;
        }
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                         entry.th32ProcessID)) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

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

std::wstring Text(HWND window) {
    const LRESULT length = SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendWithTimeout(window, WM_GETTEXT, text.size(),
                                           reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

bool IsShown(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

bool IsEnabled(HWND window) {
    return window != nullptr && IsWindowEnabled(window) != FALSE;
}

LRESULT CheckState(HWND button) {
    return SendWithTimeout(button, BM_GETCHECK, 0, 0);
}

std::wstring StatusBarText(HWND statusBar, int part) {
    wchar_t text[512] = {};
    SendWithBuffer(statusBar, SB_GETTEXTW, part, text);
    return text;
}

std::vector<std::wstring> ListBoxItems(HWND listBox) {
    std::vector<std::wstring> items;
    const LRESULT count = SendWithTimeout(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        // The system copies a list box's text between processes itself.
        if (SendWithTimeout(listBox, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(std::size(text))) {
            SendWithTimeout(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        }
        items.push_back(text);
    }
    return items;
}

// The system copies a combo box's item text between processes, as it does a window's text.
std::vector<std::wstring> ComboBoxItems(HWND comboBox) {
    std::vector<std::wstring> items;
    const LRESULT count = SendWithTimeout(comboBox, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendWithTimeout(comboBox, CB_GETLBTEXTLEN, i, 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendWithTimeout(comboBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        items.push_back(text);
    }
    return items;
}

std::wstring SelectedComboBoxItem(HWND comboBox) {
    DWORD_PTR selected = 0;
    if (!SendMessageTimeoutW(comboBox, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &selected) ||
        static_cast<LRESULT>(selected) < 0) {
        return {};
    }
    const std::vector<std::wstring> items = ComboBoxItems(comboBox);
    const size_t index = static_cast<size_t>(selected);
    return index < items.size() ? items[index] : std::wstring();
}

int ListBoxSelection(HWND listBox) {
    return static_cast<int>(SendWithTimeout(listBox, LB_GETCURSEL, 0, 0));
}

bool HasToolBarButton(HWND toolBar, int commandId) {
    return SendWithTimeout(toolBar, TB_COMMANDTOINDEX, commandId, 0) >= 0;
}

// The control answers a command it has no button for with -1, not with zero.
bool IsToolBarButtonEnabled(HWND toolBar, int commandId) {
    return HasToolBarButton(toolBar, commandId) &&
           SendWithTimeout(toolBar, TB_ISBUTTONENABLED, commandId, 0) != 0;
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) {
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

void Click(HWND button) {
    PostMessageW(GetParent(button), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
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
    return WaitUntil(
        [control] {
            if (FocusOf(control) == control) {
                return true;
            }
            if (GetForegroundWindow() != GetAncestor(control, GA_ROOT)) {
                BringToFront(control, kPollMs);
            }
            return false;
        },
        timeoutMs);
}

bool ClickWithMouse(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return ClickWithMouseAt(window, {client.right / 2, client.bottom / 2});
}

bool ClickWithMouseAt(HWND window, POINT clientPoint) {
    if (!BringToFront(window, kSendTimeoutMs)) {
        return false;
    }
    ClientToScreen(window, &clientPoint);
    SetCursorPos(clientPoint.x, clientPoint.y);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    return true;
}

void RightClick(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, middle);
    PostMessageW(window, WM_RBUTTONUP, 0, middle);
}

void TypeText(HWND edit, const std::wstring& text) {
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressKey(WORD virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

void PressKeyIn(HWND window, WORD virtualKey) {
    HWND focus = FocusOf(window);
    HWND target = focus != nullptr ? focus : window;
    PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(target, WM_KEYUP, virtualKey, 1 | (1u << 30) | (1u << 31));
}

void TypeCharacters(HWND window, const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(window, WM_CHAR, c, 1);
    }
}

void PostClick(HWND window, POINT point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void SelectListBoxItem(HWND listBox, int index) {
    SendWithTimeout(listBox, LB_SETCURSEL, index, 0);
    PostMessageW(GetParent(listBox), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(listBox), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(listBox));
}

bool ChooseComboBoxItem(HWND comboBox, const std::wstring& text) {
    const std::vector<std::wstring> items = ComboBoxItems(comboBox);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            SendWithTimeout(comboBox, CB_SETCURSEL, i, 0);
            PostMessageW(GetParent(comboBox), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(comboBox), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(comboBox));
            return true;
        }
    }
    return false;
}

bool ClickTab(HWND tabControl, int index) {
    RECT item{};
    if (!SendWithBuffer(tabControl, TCM_GETITEMRECT, index, item)) {
        return false;
    }
    PostClick(tabControl, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    return true;
}

bool ClickToolBarButton(HWND toolBar, int commandId) {
    if (!IsToolBarButtonEnabled(toolBar, commandId)) {
        return false;
    }
    PostMessageW(GetParent(toolBar), WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolBar));
    return true;
}

void PickMenuItem(HWND window, UINT commandId) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

void PickSystemMenuItem(HWND window, UINT commandId) {
    PostMessageW(window, WM_SYSCOMMAND, commandId, 0);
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

std::wstring MessageBoxText(HWND box) {
    return Text(GetDlgItem(box, kMessageBoxTextId));
}

void AnswerMessageBox(HWND box, int buttonId) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, buttonId)));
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
// a click on it does (the selection changes, then ends), so that the dialog notes it; OK is
// posted, since the dialog may ask another question (overwrite?) that would block a sender.
void AnswerFileDialog(HWND dialog, const std::wstring& path, int filterIndex) {
    HWND filters = GetDlgItem(dialog, kFilterCombo);
    SendWithTimeout(filters, CB_SETCURSEL, filterIndex - 1, 0);
    for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
        SendWithTimeout(dialog, WM_COMMAND, MAKEWPARAM(kFilterCombo, notification),
                        reinterpret_cast<LPARAM>(filters));
    }
    HWND name = GetDlgItem(dialog, kFileNameEdit);
    if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
        name = FindWindowExW(FindWindowExW(combo, nullptr, L"ComboBox", nullptr), nullptr,
                             L"Edit", nullptr);
        name = name ? name : combo;
    }
    TypeText(name, path);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// ---- Trees --------------------------------------------------------------------------------

namespace {

// From the right edge of a check box to its middle, in pixels (the boxes are 16 wide or more).
constexpr int kCheckBoxMiddle = 6;

} // namespace

std::vector<TreeItemState> TreeItems(HWND tree) {
    std::vector<TreeItemState> items;
    auto next = [tree](HTREEITEM item, UINT relation) {
        return reinterpret_cast<HTREEITEM>(
            SendWithTimeout(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    };
    std::vector<HTREEITEM> pending = {next(nullptr, TVGN_ROOT)};
    std::vector<int> depths = {0};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        const int depth = depths.back();
        pending.pop_back();
        depths.pop_back();
        if (item == nullptr) {
            continue;
        }
        const auto state = static_cast<UINT>(SendWithTimeout(
            tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
        // State image 2 is the ticked box.
        items.push_back({item, depth, (state >> 12) == 2});
        pending.push_back(next(item, TVGN_NEXT));
        depths.push_back(depth);
        pending.push_back(next(item, TVGN_CHILD));
        depths.push_back(depth + 1);
    }
    return items;
}

namespace {

// Where the item's label stands in the tree; false when the tree shows no part of it.
bool TreeItemLabel(HWND tree, HTREEITEM item, RECT& label) {
    // The message takes the item in the rectangle's place.
    label = {};
    std::memcpy(&label, &item, sizeof(item));
    return SendWithBuffer(tree, TVM_GETITEMRECT, TRUE, label) != 0;
}

} // namespace

bool ClickTreeItemLabel(HWND tree, HTREEITEM item) {
    RECT label{};
    RECT client{};
    if (!TreeItemLabel(tree, item, label) || !GetClientRect(tree, &client)) {
        return false;
    }
    const POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    return PtInRect(&client, middle) && ClickWithMouseAt(tree, middle);
}

bool ClickTreeCheckBox(HWND tree, HTREEITEM item) {
    RECT label{};
    if (!TreeItemLabel(tree, item, label)) {
        return false;
    }
    // The check box stands left of the label: the first point there that the tree says is on it.
    const int middle = (label.top + label.bottom) / 2;
    for (int x = label.left - 1; x >= 0; --x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, middle};
        SendWithBuffer(tree, TVM_HITTEST, 0, hit);
        if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON) != 0) {
            POINT box{x - kCheckBoxMiddle, middle};
            if (!BringToFront(tree, kSendTimeoutMs)) {
                return false;
            }
            ClientToScreen(tree, &box);
            SetCursorPos(box.x, box.y);
            SendMouseButton(MOUSEEVENTF_LEFTDOWN);
            SendMouseButton(MOUSEEVENTF_LEFTUP);
            return true;
        }
    }
    return false;
}

} // namespace uidriver
