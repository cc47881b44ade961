// Shows a themed window the way the program's editors look, for people to see the theme:
//
//   theme_preview.exe <program folder> <ready file>
//
// It loads ThemeDb.dat and unpacks ThemeData.dat of the program folder (the bitmaps go to
// ThemeFile\ beside this program, where theme paths are resolved), opens the window, and once
// it is painted writes "left top width height" of the window to the ready file. It stays open
// until it is closed.
#include "MyTabCtrl.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeFiles.h"
#include "ThemeStatusBar.h"
#include "ThemeTabCtrl.h"
#include "ThemeToolBar.h"
#include "ThemeWnd.h"

#include "PathUtil.h"
#include "ThemePreviewIds.h"
#include "ToolBars.h"
#include "ui/MessagePump.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <deque>
#include <string>

namespace {

// The room left below the tab control for the status bar, in pixels.
constexpr int kStatusHeight = 22;

// Fetches the named control's style fragment from the theme database; the node position it also
// fills is ignored.
std::wstring Style(const wchar_t* name) {
    std::wstring fragment;
    S_XmlNodeTag position;
    TheThemeDatabase().GetControlStyle(name, fragment, position);
    return fragment;
}

// The editor pages are skinned dialogs too: their body colour and nothing of a frame.
class PhoneBookPage : public CThemeDialog {
public:
    // The page's theme is loaded in the constructor, before its window exists.
    PhoneBookPage() : CThemeDialog(IDD_PREVIEW_PAGE) { LoadTheme(Style(L"PbEditorDlg")); }

protected:
    BOOL OnInitDialog() override {
        CThemeDialog::OnInitDialog();
        HWND page = GetSafeHwnd();
        struct Panel {
            CThemeWnd& window;
            int id;
            const wchar_t* style;
        };
        // The three text panels share the storage panel's style.
        const Panel panels[] = {
            {storage_, IDC_PREVIEW_STORAGE, L"PbEditorDlg/CWnd_Storage"},
            {me_, IDC_PREVIEW_ME, L"PbEditorDlg/CWnd_Me"},
            {sim1_, IDC_PREVIEW_SIM1, L"PbEditorDlg/CWnd_Sim1"},
            {sim2_, IDC_PREVIEW_SIM2, L"PbEditorDlg/CWnd_Sim2"},
            {meText_, IDC_PREVIEW_ME_TEXT, L"PbEditorDlg/CWnd_Storage"},
            {sim1Text_, IDC_PREVIEW_SIM1_TEXT, L"PbEditorDlg/CWnd_Storage"},
            {sim2Text_, IDC_PREVIEW_SIM2_TEXT, L"PbEditorDlg/CWnd_Storage"},
        };
        for (const Panel& panel : panels) {
            // Subclassing first gives LoadTheme a window, so the font is sent and FitToBitmap can
            // resize.
            panel.window.SubclassDlgItem(panel.id, page);
            panel.window.LoadTheme(Style(panel.style));
        }
        read_.SubclassButton(IDC_PREVIEW_READ, page);
        read_.LoadTheme(Style(L"PbEditorDlg/ThemeButton"));
        read_.restingShade = 0; // the storage being edited
        write_.SubclassButton(IDC_PREVIEW_WRITE, page);
        write_.LoadTheme(Style(L"PbEditorDlg/ThemeButton"));
        AddToolBar(page);
        FillList(GetDlgItem(page, IDC_PREVIEW_LIST));
        return TRUE;
    }

private:
    // The phone book's tool bar as its resource lays it out; import is not possible now.
    void AddToolBar(HWND page) {
        // The tool bar must exist before buttons are added and its theme sets the image lists.
        toolBar_.Create(WS_VISIBLE | TBSTYLE_FLAT | CCS_NODIVIDER, page, 0);
        toolBar_.AddButtons(ToolBarResource{TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT,
                                            {ID_PB_READ, ID_PB_WRITE, ID_PB_EXPORT, ID_PB_IMPORT,
                                             kToolBarSeparator, ID_PB_SYNC_OUTLOOK}});
        toolBar_.LoadTheme(Style(L"PbEditorDlg/ToolBar"));
        // Import is disabled so the preview shows a disabled button's images.
        SendMessageW(toolBar_.GetSafeHwnd(), TB_ENABLEBUTTON, ID_PB_IMPORT, FALSE);
        RECT client = {};
        GetClientRect(page, &client);
        const SIZE button = toolBar_.GetButtonSize();
        // The bar spans the page's width and is the button height plus 6 pixels high.
        MoveWindow(toolBar_.GetSafeHwnd(), 0, 0, client.right, button.cy + 6, TRUE);
    }

    static void FillList(HWND list) {
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const wchar_t* columns[] = {L"Name", L"Mobile", L"Home", L"E-mail"};
        const int widths[] = {130, 110, 110, 170};
        // The bound 4 matches the lengths of columns and widths.
        for (int i = 0; i < 4; ++i) {
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(columns[i]);
            column.cx = widths[i];
            SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
        const wchar_t* rows[][4] = {
            {L"Anna Berg", L"+46 70 123 45 67", L"08 555 012 34", L"anna.berg@example.com"},
            {L"Carlos Mendes", L"+351 91 234 5678", L"", L"carlos@example.org"},
            {L"Dana Whitfield", L"+44 7700 900123", L"020 7946 0018", L""},
            {L"Erik Lund", L"+47 412 34 567", L"", L"erik.lund@example.net"},
            {L"Fatima Noor", L"+971 50 123 4567", L"04 123 4567", L"f.noor@example.com"},
        };
        int index = 0;
        for (const auto& row : rows) {
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = index;
            item.pszText = const_cast<wchar_t*>(row[0]);
            // LVM_INSERTITEMW adds the row with its first column. The other columns are set
            // separately with LVM_SETITEMTEXTW, using the row index in wParam.
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int column = 1; column < 4; ++column) {
                item.iSubItem = column;
                item.pszText = const_cast<wchar_t*>(row[column]);
                SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
            }
            ++index;
        }
        // Selects the second row so the selected look can be seen.
        ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    }

    CThemeWnd storage_, me_, sim1_, sim2_, meText_, sim1Text_, sim2Text_;
    CThemeButton read_, write_;
    CThemeToolBar toolBar_;
};

class PlainPage : public CThemeDialog {
public:
    PlainPage() : CThemeDialog(IDD_PREVIEW_PLAIN_PAGE) { LoadTheme(Style(L"SmsEditorDlg")); }
};

class PreviewWindow : public CThemeDialog {
public:
    PreviewWindow() : CThemeDialog(IDD_PREVIEW) {}

protected:
    BOOL OnInitDialog() override {
        CThemeDialog::OnInitDialog();
        HWND window = GetSafeHwnd();
        // The tabs are themed and the pages added here, once the dialog window exists.
        tabs_.SubclassDlgItem(IDC_PREVIEW_TABS, window);
        tabs_.LoadTheme(Style(L"MainEditorDlg/TabControl"));
        tabs_.AddPage(phoneBook_, L"Phone book");
        tabs_.AddPage(sms_, L"SMS");
        tabs_.AddPage(calendar_, L"Calendar");
        AddStatusBar(window);
        return TRUE;
    }

private:
    void AddStatusBar(HWND window) {
        status_.Create(WS_VISIBLE, window, IDC_PREVIEW_STATUS);
        status_.LoadTheme(Style(L"SyncDlg/StatusBar"));
        RECT client = {};
        GetClientRect(window, &client);
        // Two parts: the first ends 160 pixels from the right, and -1 stretches the second to the
        // right edge.
        const int edges[] = {client.right - 160, -1};
        status_.SetParts(2, edges);
        status_.SetText(L"Phone connected: 5 contacts read", 0, 0);
        status_.SetText(L"COM3", 1, 0);
        // The tab control gives the status bar its room.
        RECT tabs = {};
        GetWindowRect(tabs_.GetSafeHwnd(), &tabs);
        // GetWindowRect gives screen coordinates, and mapping both corners turns them into the
        // window's client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&tabs), 2);
        // The height keeps the tab control's top and ends kStatusHeight + 4 above the client
        // bottom. A client bottom of 400 and a top of 10 give 400 - 22 - 10 - 4 = 364.
        SetWindowPos(tabs_.GetSafeHwnd(), nullptr, 0, 0, tabs.right - tabs.left,
                     client.bottom - kStatusHeight - tabs.top - 4, SWP_NOMOVE | SWP_NOZORDER);
        // The pages are refitted after the tab control has changed size.
        tabs_.ResizePages();
    }

    CThemeTabCtrl tabs_;
    PhoneBookPage phoneBook_;
    PlainPage sms_;
    PlainPage calendar_;
    CThemeStatusBarCtrl status_;
};

// Writes the window's screen position and size as one line; if the file cannot be opened, nothing
// is written.
void WriteReadyFile(const std::wstring& path, HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    FILE* file = _wfopen(path.c_str(), L"w");
    if (file) {
        std::fprintf(file, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
        std::fclose(file);
    }
}

void Pump(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    // The signed difference still works when GetTickCount wraps past its maximum.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Messages that PreTranslateThreadMessage handles are not translated or dispatched
            // again.
            if (!PreTranslateThreadMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // Sleeping between checks keeps the loop from spinning the processor.
        Sleep(10);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // A usage error returns 2; a failed Create returns 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: theme_preview <program folder> <ready file>\n");
        return 2;
    }
    std::wstring programDir = argv[1];
    // A trailing separator lets the archive file name be appended directly.
    if (!EndsWithSlash(programDir)) {
        programDir += L"\\";
    }
    CoInitialize(nullptr);
    LoadCommonControls();
    const int loaded = LoadThemeDatabase(programDir, DecodeWithFileCoder, TheThemeDatabase());
    const int unpacked = UnpackWithThemePack(programDir + kThemeArchiveFileName,
                                             GetAppDir() + kThemeFolderName);
    // Theme loading failures are reported but not fatal; the window opens with the plain look.
    if (loaded != 0 || unpacked != 0) {
        std::fprintf(stderr, "theme: database %d, bitmaps %d (the plain look shows)\n", loaded,
                     unpacked);
    }
    PreviewWindow window;
    window.LoadTheme(Style(L"MainEditorDlg"));
    if (!window.Create(nullptr)) {
        return 1;
    }
    HWND hwnd = window.GetSafeHwnd();
    // Moves the window to 20, 20 and keeps its size.
    SetWindowPos(hwnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd, SW_SHOW);
    SetActiveWindow(nullptr);
    SetActiveWindow(hwnd);
    // Messages are run for 800 ms, so the window is painted before the ready file is written.
    Pump(800);
    WriteReadyFile(argv[2], hwnd);
    // The loop ends when the window is destroyed or hidden.
    while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
        Pump(100);
    }
    // The unpacked bitmaps are deleted from beside the program on exit.
    DeleteThemeFolder(GetAppDir());
    return 0;
}
