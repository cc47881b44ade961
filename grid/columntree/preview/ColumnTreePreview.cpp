// Shows a filled column tree in a dialog, for people to see it:
//
//   columntree_preview.exe <ready file> [scrolled]
//
// With "scrolled" the columns are scrolled to their right end. Once the dialog is painted it writes
// "left top width height" of the dialog to the ready file, and stays open until it is closed.
#include "ColumnTreeCtrl.h"

#include "../tests/ColumnTreeTestIds.h"
#include "ui/Dialog.h"
#include "ui/MessagePump.h"

#include <cstdio>
#include <cwchar>

namespace {

class PreviewDialog : public CDialog {
public:
    PreviewDialog() : CDialog(IDD_COLUMN_TREE_PREVIEW) {}

protected:
    BOOL OnInitDialog() override {
        // The control is attached to the dialog's own IDC_COLUMN_TREE child first, because every
        // column and item call below goes through tree_ and needs its parts to exist.
        tree_.SubclassDlgItem(IDC_COLUMN_TREE, GetSafeHwnd());
        // The three columns are 170 + 70 + 120 = 360 pixels wide, so whether the horizontal scroll
        // bar shows depends on how wide the dialog's client area is.
        tree_.InsertColumn(0, L"Items", HDF_LEFT, 170);
        tree_.InsertColumn(1, L"Records", HDF_RIGHT, 70);
        tree_.InsertColumn(2, L"Last backup", HDF_LEFT, 120);
        CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
        HWND treeWindow = tree.GetSafeHwnd();
        // The tree styles are added to the style already set by OR-ing in the bits, so none of the
        // existing bits are lost.
        SetWindowLongPtrW(treeWindow, GWL_STYLE,
                          GetWindowLongPtrW(treeWindow, GWL_STYLE) | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT | TVS_CHECKBOXES);
        // Each row is made four pixels taller than the tree's own item height.
        const int height = static_cast<int>(SendMessageW(treeWindow, TVM_GETITEMHEIGHT, 0, 0));
        SendMessageW(treeWindow, TVM_SETITEMHEIGHT, height + 4, 0);
        // An item's text holds one piece per column, in header order, separated and ended by tabs.
        // For example, "SIM2\t\t\t" leaves the Records and Last backup cells empty.
        HTREEITEM phoneBook = tree.InsertItem(L"Phone Book\t412\t12/03/26 18:40\t");
        tree.InsertItem(L"ME\t250\t12/03/26 18:40\t", phoneBook);
        tree.InsertItem(L"SIM1\t162\t12/03/26 18:40\t", phoneBook);
        tree.InsertItem(L"SIM2\t\t\t", phoneBook);
        HTREEITEM sms = tree.InsertItem(L"SMS\t1 038\t11/03/26 09:12\t");
        tree.InsertItem(L"ME\t1 020\t11/03/26 09:12\t", sms);
        tree.InsertItem(L"SIM1\t18\t11/03/26 09:12\t", sms);
        tree.InsertItem(L"Call History (missed, received and dialed)\t60\t\t");
        tree.InsertItem(L"Calendar\t45\t02/03/26 20:05\t");
        tree.InsertItem(L"To-Do List\t7\t\t");
        tree.InsertItem(L"Notepad\t3\t\t");
        // Both branches are expanded so their children are on show; an expansion also makes the
        // column tree lay itself out anew.
        SendMessageW(treeWindow, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(phoneBook));
        SendMessageW(treeWindow, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(sms));
        tree.SelectItem(phoneBook);
        SetFocus(treeWindow);
        // This puts the status bar on SMS's Records cell, so it reads "1 038" when shown.
        PointAt(sms, 1);
        // Returning FALSE keeps the focus that was just given to the tree.
        return FALSE;
    }

private:
    // The status line shows the cell under the mouse.
    void PointAt(HTREEITEM item, int column) {
        RECT cell{};
        // The last argument true asks for the text rectangle of that column's cell, in the tree's
        // client coordinates. The mouse move then lands 2 pixels inside its left edge, halfway
        // down.
        tree_.GetItemRect(item, column, cell, true);
        SendMessageW(tree_.GetTreeCtrl().GetSafeHwnd(), WM_MOUSEMOVE, 0,
                     MAKELPARAM(cell.left + 2, (cell.top + cell.bottom) / 2));
    }

    CColumnTreeCtrl tree_;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Without a ready file the program exits with 2; it exits with 1 if the dialog cannot be
    // created.
    if (argc < 2) {
        std::fputs("usage: columntree_preview <ready file> [scrolled]\n", stderr);
        return 2;
    }
    PreviewDialog dialog;
    if (!dialog.Create(nullptr)) {
        return 1;
    }
    HWND window = dialog.GetSafeHwnd();
    // The scroll is sent as if it came from the column tree's own bar, whose window is passed as
    // lParam, and SB_RIGHT moves the columns to the end of their range.
    if (argc > 2 && std::wcscmp(argv[2], L"scrolled") == 0) {
        HWND columnTree = GetDlgItem(window, IDC_COLUMN_TREE);
        SendMessageW(
            columnTree, WM_HSCROLL, SB_RIGHT,
            reinterpret_cast<LPARAM>(GetDlgItem(columnTree, CColumnTreeCtrl::kScrollBarId)));
    }
    SetForegroundWindow(window);
    // The dialog is painted before its rectangle is written, so the ready file only appears once
    // there is something to see.
    UpdateWindow(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    // If the file cannot be opened, nothing is written and the dialog still runs. For example, a
    // window from (100, 50) to (500, 350) writes "100 50 400 300".
    if (FILE* ready = _wfopen(argv[1], L"w")) {
        std::fprintf(ready, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
        std::fclose(ready);
    }
    return RunMessageLoop();
}
