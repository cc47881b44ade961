// CColumnTreeCtrl: a tree with a header of columns above it, a horizontal scroll bar that moves
// the columns and the tree together, and a one-pane status bar at its bottom that shows the text
// of the cell under the mouse. Each tree item holds the texts of all its columns in one string,
// joined by tabs (ColumnText.h); column 0 is the tree's label.
//
// It takes the place of a static control of a dialog template:
//
//     CColumnTreeCtrl folders_;                       // a member of the dialog
//     folders_.SubclassDlgItem(IDC_FOLDERS, dialog);  // creates its parts (Initialize)
//     folders_.ShowStatusBar(false);                  // optional
//     folders_.InsertColumn(0, L"Folder", HDF_LEFT, 180);
//     folders_.InsertColumn(1, L"Items", HDF_RIGHT, 60);
//     CCustomTreeChildCtrl& tree = folders_.GetTreeCtrl();
//     HTREEITEM inbox = tree.InsertItem(L"Inbox\t12\t");
//     folders_.SetItemText(inbox, 1, L"14");
//
// The dialog hears the tree's and the header's notifications as WM_NOTIFY from the column tree
// itself: hwndFrom and idFrom are the column tree's, the code and the rest are the part's
// (NM_CLICK, TVN_SELCHANGED, TVN_DELETEITEM, ...); the dialog's answer goes back to the part. The
// column tree keeps for itself the header's width changes (the first column never gets narrower
// than 100 pixels; a double click on a divider fits the column to its texts) and the tree's custom
// drawing. Coordinates of HitTest are the column tree's client coordinates; those of GetItemRect
// are the tree's.
#pragma once

#include "CustomTreeChildCtrl.h"

#include "ui/CommonControls.h"
#include "ui/Controls.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

class CColumnTreeCtrl : public CStatic {
    DECLARE_RUNTIME_CLASS(CColumnTreeCtrl)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMaxColumns = 16;
    static constexpr int kMinFirstColumnWidth = 100;
    // Control ids of the parts, as their notifications name them.
    static constexpr UINT kHeaderId = 1;
    static constexpr UINT kTreeId = 2;
    static constexpr UINT kScrollBarId = 3;
    static constexpr UINT kFillerHeaderId = 4;
    static constexpr UINT kStatusBarId = 5;

    CColumnTreeCtrl() = default;
    ~CColumnTreeCtrl() override;

    // Bind the static control and create the parts in it. False when it cannot be bound.
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(int controlId, HWND dialog);
    // Creates the parts, once; a bound control that has them is left as it is.
    void Initialize();

    CCustomTreeChildCtrl& GetTreeCtrl() { return tree_; }
    const CCustomTreeChildCtrl& GetTreeCtrl() const { return tree_; }
    CHeaderCtrl& GetHeaderCtrl() { return header_; }

    // Inserts a header column (format: HDF_LEFT, HDF_CENTER or HDF_RIGHT, which also aligns the
    // column's texts) and returns its index; -1 when the header refuses it or it would be
    // column kMaxColumns or later.
    int InsertColumn(int index, const std::wstring& title, int format, int width);
    // Switches the status bar on or off; the tree takes its room while it is off. The same goes
    // for the header hidden by its window (GetHeaderCtrl()), from the next layout on (such as
    // after InsertColumn).
    void ShowStatusBar(bool show);

    // The item's text in that column; empty where the item has none.
    std::wstring GetItemText(HTREEITEM item, int column) const;
    // Sets the item's text in that column, keeping the others (as many as the header has).
    bool SetItemText(HTREEITEM item, int column, const std::wstring& text);
    // The rectangle of a cell in the tree's coordinates (textOnly: of its text): the row's, cut
    // to the column and its text margins. False when the tree gives no rectangle for the item.
    bool GetItemRect(HTREEITEM item, int column, RECT& rect, bool textOnly) const;

    struct HitTestResult {
        HTREEITEM item;
        UINT flags; // TVHT_xxx; TVHT_ONITEMLABEL for a point in a column's text of an item
        int column;
    };
    // What lies at a point in the column tree's client coordinates. A point on an item's text
    // reports the column it lies in; a point right of the last column reports no item and
    // TVHT_NOWHERE.
    HitTestResult HitTest(POINT point) const;

    // Fits the column to the widest text it shows in the expanded items, at least
    // kMinFirstColumnWidth for the first column and 10 pixels for the others, and at least
    // leastWidth.
    void AutoSizeColumn(int column, int leastWidth = 0);

private:
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeClientSized(WPARAM wParam, LPARAM lParam);

    // Header notifications; true when the change is refused.
    bool OnHeaderItemChanging(const NMHEADERW& change);
    LRESULT ForwardToParent(NMHDR& header);
    // The tree's custom drawing (ColumnTreePaint.cpp).
    LRESULT OnTreeCustomDraw(NMTVCUSTOMDRAW& draw);
    void DrawItemColumns(const NMTVCUSTOMDRAW& draw);
    void DrawGridLines(HDC dc, RECT row) const;
    void DrawLabel(const NMTVCUSTOMDRAW& draw, const RECT& label, COLORREF background) const;
    void DrawPieces(HDC dc, HTREEITEM item, const RECT& label) const;
    // Where a cell's text goes in the row whose label (in the tree) is label: inside its column,
    // off the dividers; the label ends before the first column's divider.
    RECT CellTextRect(int column, const RECT& label) const;
    int LabelRightEdge() const;

    void RecomputeColumns();
    void LayOut();
    // Places the parts once; true when the tree's vertical bar came or went meanwhile.
    bool LayOutParts();
    bool TreeHasVerticalBar() const;
    int MeasureHeaderHeight() const;
    // The header's height, or 0 while the header is hidden.
    int ShownHeaderHeight() const;
    int ColumnCount() const;
    int ColumnLeft(int column) const;

    CCustomTreeChildCtrl tree_;
    CWnd scrollBar_;
    CHeaderCtrl header_;
    CHeaderCtrl fillerHeader_;
    CStatusBarCtrl statusBar_;
    int headerHeight_ = 0;
    int totalColumnWidth_ = 0;
    int scrollPosition_ = 0;
    int textOffset_ = 0;
    bool statusBarShown_ = false;
    RECT cornerBox_{}; // right of the horizontal bar, below the tree's vertical bar
    bool laidOutWithVerticalBar_ = false;
    bool layingOut_ = false;
    std::array<int, kMaxColumns> columnWidths_{};
    std::array<int, kMaxColumns> columnFormats_{};
};
