// A small window for the driver's own tests: an edit, a button that shows the edit's text in a
// message box, a disabled and a hidden button, a check box, a list whose chosen item (or "double
// click", on a double click) goes into the edit, a tool bar with an enabled and a disabled
// button, read-only edit boxes, and a right-click menu whose commands open a save dialog, copy
// the edit's text and end the program with exit code 7, besides greyed ones; commands sent to it
// hang the window's thread for a while, cover the window (or part of it) with another, show
// another window in front, grey its close box, bring up a message a moment later or end the
// program at once. A second column holds boxes with typing rules and controls that other controls
// cover or cut off, a third controls that must be scrolled (DriverTargetIds.h).
#include "DriverTargetIds.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <string>

namespace {

void SetEditText(HWND window, const std::wstring& text) {
    SetDlgItemTextW(window, kTargetEdit, text.c_str());
}

void SaveAs(HWND window) {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window;
    dialog.lpstrFilter = L"Text (*.txt)\0*.txt\0CSV (*.csv)\0*.csv\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    if (GetSaveFileNameW(&dialog)) {
        SetEditText(window, std::wstring(path) + L"|" + std::to_wstring(dialog.nFilterIndex));
    }
}

void CopyEditText(HWND window) {
    wchar_t text[128] = {};
    const int length = GetDlgItemTextW(window, kTargetEdit, text, 128);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(data), text, (length + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    if (OpenClipboard(window)) {
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }
}

void AddToolBar(HWND window) {
    HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0,
                               0, 0, 0, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTargetToolBar)),
                               nullptr, nullptr);
    TBBUTTON buttons[2] = {};
    buttons[0] = {I_IMAGENONE, kTargetToolEnabled, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    buttons[1] = {I_IMAGENONE, kTargetToolDisabled, 0, BTNS_BUTTON, {}, 0, 0};
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
}

void ShowMenu(HWND window, LPARAM at) {
    HMENU menu = CreatePopupMenu();
    HMENU dropDown = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kTargetSaveCommand, L"Save as");
    AppendMenuW(menu, MF_STRING, kTargetCopyCommand, L"Copy");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kTargetGreyedCommand, L"Greyed");
    AppendMenuW(dropDown, MF_STRING | MF_GRAYED, kTargetGreyedInDropDownCommand, L"Greyed too");
    AppendMenuW(dropDown, MF_STRING, kTargetQuitCommand, L"Quit");
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), L"More");
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (point.x == -1 && point.y == -1) {
        GetCursorPos(&point);
    }
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr);
    DestroyMenu(menu);
}

// A window of the program's own over the target's middle, while it is there.
HWND cover = nullptr;

constexpr UINT_PTR kLateBoxTimer = 1;

// A margin of the window left in sight around the cover (none: the whole window covered).
void Cover(HWND window, int margin) {
    RECT place{};
    GetWindowRect(window, &place);
    // Topmost, so that a raise of the window under it that the display delivers late (seen on a
    // slow machine) cannot lift that window over it while a test looks.
    cover = CreateWindowExW(
        WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"Cover", WS_POPUP | WS_BORDER | WS_VISIBLE,
        place.left + margin, place.top + margin, place.right - place.left - 2 * margin,
        place.bottom - place.top - 2 * margin, window, nullptr, nullptr, nullptr);
    // It takes the front, as a window that opens over another does.
    SetForegroundWindow(cover);
}

// The control that had the keyboard when the window was left.
HWND focusWhenLeft = nullptr;

// A window taken again gives the keyboard back to the control that had it, as a dialog does;
// otherwise an activation that a slow display delivers late leaves it with the window itself.
void KeepKeyboardAcrossActivation(HWND window, WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        HWND focus = GetFocus();
        focusWhenLeft = IsChild(window, focus) ? focus : nullptr;
        return;
    }
    SetFocus(focusWhenLeft != nullptr && IsWindow(focusWhenLeft) ? focusWhenLeft : window);
}

// The list's notices: its choice is shown in the edit, a double click named there.
bool OnListNotice(HWND window, WORD notice, HWND list) {
    if (notice == LBN_SELCHANGE) {
        wchar_t item[64] = {};
        SendMessageW(list, LB_GETTEXT, SendMessageW(list, LB_GETCURSEL, 0, 0),
                     reinterpret_cast<LPARAM>(item));
        SetEditText(window, item);
        return true;
    }
    if (notice == LBN_DBLCLK) {
        SetEditText(window, L"double click");
        return true;
    }
    return false;
}

// A window of the program's own beside the target, which takes the front as a window that opens
// does.
void ShowOtherWindow(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                 place.left, place.bottom + 10, 200, 60, window, nullptr, nullptr,
                                 nullptr);
    SetForegroundWindow(other);
}

void ShowEditTextInABox(HWND window) {
    wchar_t text[128] = {};
    GetDlgItemTextW(window, kTargetEdit, text, 128);
    MessageBoxW(window, text, L"Target", MB_OKCANCEL);
}

// The tree's choice goes into the edit.
void OnTreeChoice(HWND window, const NMTREEVIEWW& notice) {
    wchar_t text[64] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = notice.itemNew.hItem;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(notice.hdr.hwndFrom, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetEditText(window, std::wstring(L"tree ") + text);
}

// The drop-down list's choice goes into the edit.
bool OnComboNotice(HWND window, WORD notice, HWND combo) {
    if (notice != CBN_SELCHANGE) {
        return false;
    }
    wchar_t item[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, SendMessageW(combo, CB_GETCURSEL, 0, 0),
                 reinterpret_cast<LPARAM>(item));
    SetEditText(window, std::wstring(L"combo ") + item);
    return true;
}

// A command of a menu, a button or a control; false for what the target leaves to the system.
bool OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kTargetCoverCommand:
        Cover(window, 20);
        return true;
    case kTargetCoverWholeCommand:
        Cover(window, 0);
        return true;
    case kTargetUnderLabelButton:
        SetEditText(window, L"under label");
        return true;
    case kTargetHalfUnderLabelButton:
        SetEditText(window, L"half under label");
        return true;
    case kTargetInGroupButton:
        SetEditText(window, L"in group");
        return true;
    case kTargetCombo:
    case kTargetLongCombo:
        return OnComboNotice(window, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case kTargetEndCommand:
        ExitProcess(kTargetEndExitCode);
        return true;
    case kTargetOtherWindowCommand:
        ShowOtherWindow(window);
        return true;
    case kTargetLateBoxCommand:
        SetTimer(window, kLateBoxTimer, kTargetLateBoxMs, nullptr);
        return true;
    case kTargetUncoverCommand:
        DestroyWindow(cover);
        return true;
    case kTargetGreyCloseBoxCommand:
        EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return true;
    case kTargetGreyedCommand:
        SetEditText(window, L"greyed item picked");
        return true;
    case kTargetShowButton:
        ShowEditTextInABox(window);
        return true;
    case kTargetQuitCommand:
        PostQuitMessage(kTargetQuitExitCode);
        return true;
    case kTargetSaveCommand:
        SaveAs(window);
        return true;
    case kTargetCopyCommand:
        CopyEditText(window);
        return true;
    case kTargetHangCommand:
        Sleep(kTargetHangMs);
        return true;
    case kTargetToolEnabled:
        SetEditText(window, L"tool");
        return true;
    case kTargetList:
    case kTargetLongList:
        return OnListNotice(window, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    default:
        return false;
    }
}

void OnTabChosen(HWND window, const NMHDR& notice) {
    const LRESULT tab = SendMessageW(notice.hwndFrom, TCM_GETCURSEL, 0, 0);
    SetEditText(window, L"tab " + std::to_wstring(tab));
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        KeepKeyboardAcrossActivation(window, wParam);
        return 0;
    case WM_CONTEXTMENU:
        // A right click on the caption opens the system menu, as in any window; the keyboard's
        // request (no point) opens the window's own.
        if (lParam != -1 && SendMessageW(window, WM_NCHITTEST, 0, lParam) != HTCLIENT) {
            break;
        }
        ShowMenu(window, lParam);
        return 0;
    case WM_SYSCOMMAND:
        if (wParam == kTargetSystemAbout) {
            SetEditText(window, L"about");
            return 0;
        }
        break;
    case WM_COMMAND:
        if (OnCommand(window, wParam, lParam)) {
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR& notice = *reinterpret_cast<NMHDR*>(lParam);
        if (notice.idFrom == kTargetTabs && notice.code == TCN_SELCHANGE) {
            OnTabChosen(window, notice);
            return 0;
        }
        if (notice.idFrom == kTargetTree && notice.code == TVN_SELCHANGEDW) {
            OnTreeChoice(window, *reinterpret_cast<NMTREEVIEWW*>(lParam));
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == kLateBoxTimer) {
            KillTimer(window, kLateBoxTimer);
            ShowEditTextInABox(window);
            return 0;
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND AddChildAt(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                RECT place) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A control of the first column.
HWND AddChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
              int top) {
    return AddChildAt(parent, className, text, style, id, {10, top, 210, top + 24});
}

// A window laid over its siblings.
void LayOnTop(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The second column: boxes with rules for typing, and buttons that other controls cover or cut
// off.
void AddSecondColumn(HWND window) {
    const auto row = [](int top, int height = 24) { return RECT{230, top, 430, top + height}; };
    SendMessageW(
        AddChildAt(window, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kTargetShortEdit, row(10)),
        EM_LIMITTEXT, kTargetShortEditLimit, 0);
    AddChildAt(window, L"EDIT", L"", WS_BORDER | ES_NUMBER, kTargetDigitsEdit, row(40));
    AddChildAt(window, L"EDIT", kTargetLinesText, WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL,
               kTargetLinesEdit, row(70, 40));
    AddChildAt(window, L"BUTTON", L"Under", BS_PUSHBUTTON, kTargetUnderLabelButton, row(120));
    LayOnTop(AddChildAt(window, L"STATIC", L"Label over", SS_NOTIFY, 0, row(120)));
    AddChildAt(window, L"BUTTON", L"Half under", BS_PUSHBUTTON, kTargetHalfUnderLabelButton,
               row(150));
    LayOnTop(AddChildAt(window, L"STATIC", L"Label over most", SS_NOTIFY, 0, {230, 150, 380, 174}));
    AddChildAt(window, L"BUTTON", L"In group", BS_PUSHBUTTON, kTargetInGroupButton,
               {240, 192, 420, 214});
    LayOnTop(AddChildAt(window, L"BUTTON", L"Group", BS_GROUPBOX, 0, {225, 178, 435, 220}));
    HWND panel = AddChildAt(window, L"STATIC", L"", 0, 0, row(226));
    AddChildAt(panel, L"BUTTON", L"Cut off", BS_PUSHBUTTON, kTargetCutOffButton, {0, 40, 100, 64});
    HWND combo = AddChildAt(window, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL, kTargetCombo,
                            row(256, 100));
    for (const wchar_t* item : {L"SIM 1", L"SIM 2"}) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
}

HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// The third column: controls too small for what they hold.
void AddThirdColumn(HWND window) {
    const auto row = [](int top, int height) { return RECT{450, top, 650, top + height}; };
    HWND tree = AddChildAt(window, WC_TREEVIEWW, L"",
                           WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                           kTargetTree, row(10, 60));
    HTREEITEM branch = AddTreeItem(tree, TVI_ROOT, kTargetTreeBranch);
    for (const wchar_t* item : kTargetTreeBranchItems) {
        AddTreeItem(tree, branch, item);
    }
    for (const wchar_t* item : kTargetTreeOtherItems) {
        AddTreeItem(tree, TVI_ROOT, item);
    }
    HWND list = AddChildAt(window, L"LISTBOX", L"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                           kTargetLongList, row(80, 50));
    for (int line = 1; line <= kTargetLongListItems; ++line) {
        const std::wstring item = L"Line " + std::to_wstring(line);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    HWND combo = AddChildAt(window, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL,
                            kTargetLongCombo, row(140, 100));
    for (int month = 1; month <= kTargetLongComboItems; ++month) {
        const std::wstring item = L"Month " + std::to_wstring(month);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kTargetClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kTargetClass, kTargetTitle, WS_OVERLAPPEDWINDOW, 40, 40, 680,
                                  330, nullptr, nullptr, instance, nullptr);
    AddChild(window, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kTargetEdit, 10);
    AddChild(window, L"BUTTON", L"Show", BS_PUSHBUTTON, kTargetShowButton, 40);
    AddChild(window, L"BUTTON", L"Greyed", BS_PUSHBUTTON | WS_DISABLED, kTargetDisabledButton, 160);
    ShowWindow(AddChild(window, L"BUTTON", L"Hidden", BS_PUSHBUTTON, kTargetHiddenButton, 190),
               SW_HIDE);
    AddChild(window, L"EDIT", L"", WS_BORDER | ES_READONLY, kTargetReadOnlyEdit, 220);
    LoadLibraryW(L"riched20.dll");
    AddChild(window, L"RichEdit20W", L"", WS_BORDER | ES_READONLY, kTargetReadOnlyRichEdit, 250);
    HMENU systemMenu = GetSystemMenu(window, FALSE);
    AppendMenuW(systemMenu, MF_STRING, kTargetSystemAbout, L"About");
    AppendMenuW(systemMenu, MF_STRING | MF_GRAYED, kTargetSystemGreyed, L"Greyed");
    AddChild(window, L"BUTTON", L"Remember", BS_AUTOCHECKBOX, kTargetCheckBox, 70);
    HWND list =
        AddChild(window, L"LISTBOX", L"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, kTargetList, 100);
    for (const wchar_t* item : {L"Missed (3)", L"Dialed (12)"}) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    AddSecondColumn(window);
    AddThirdColumn(window);
    AddToolBar(window);
    HWND tabs = AddChild(window, WC_TABCONTROLW, L"", 0, kTargetTabs, 130);
    for (int i = 0; i < 2; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(i == 0 ? L"First" : L"Second");
        SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
