// CGridCtrl: the program's grid window ("MFCGridCtrl"), a table of cells with fixed (header) rows
// at the top and fixed columns at the left, per-row heights and per-column widths, a selection and
// a focus cell, in-place editing, sorting, the clipboard, OLE drag and drop, and printing.
//
//     CGridCtrl grid;                                   // cells of class CGridCell
//     grid.Create(rect, parentWindow, kGridId);
//     grid.SetRowCount(101); grid.SetColumnCount(4);
//     grid.SetFixedRowCount(1); grid.SetFixedColumnCount(1);
//     grid.SetItemText(1, 1, L"Anna");
//
// The owner (the parent window) hears of the grid by WM_NOTIFY with the grid's control id and a
// GridNotify_s: LVN_ITEMCHANGING / LVN_ITEMCHANGED round selection changes, NM_CLICK, NM_DBLCLK,
// NM_RCLICK, LVN_BEGINDRAG, and the editing protocol:
//   - LVN_BEGINLABELEDITW before an edit opens or a paste or cut changes a cell: a negative answer
//     forbids it;
//   - LVN_ENDLABELEDITW after a changed text passed the cell's validation: a negative answer puts
//     the old text back.
// After each left-button release over a cell the owner also gets WM_COMMAND (id, 0, grid window).
//
// Rows and columns are numbered from 0 across fixed and data cells alike; a row of height 0 or a
// column of width 0 is hidden and takes no room. Scroll positions are pixels into the data part,
// 32-bit wide.
#pragma once

#include "CellRange.h"
#include "GridCell.h"
#include "GridDropTarget.h"
#include "TitleTip.h"

#include "ui/UiHandles.h"
#include "ui/Wnd.h"

#include <commctrl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include <map>
#include <memory>
#include <vector>

inline constexpr wchar_t kGridWindowClass[] = L"MFCGridCtrl";
// The in-place editor of the focus cell is the grid's child with this id.
constexpr UINT kInPlaceEditorId = 8;
constexpr UINT kAutoScrollTimerId = 513;

// Grid-line settings.
constexpr int GVL_NONE = 0;
constexpr int GVL_HORZ = 1;
constexpr int GVL_VERT = 2;
constexpr int GVL_BOTH = 3;

// Auto-size styles: which rows a column fit measures.
constexpr int GVS_DEFAULT = 0; // the grid's own style
constexpr int GVS_HEADER = 1;
constexpr int GVS_DATA = 2;
constexpr int GVS_BOTH = 3;

// The edit commands the grid answers.
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;

struct GridNotify_s {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

// A compare function of the sort: < 0, 0, > 0; the word is the caller's.
using GridCompareFunc = int (*)(const CGridCellBase* cell1, const CGridCellBase* cell2,
                                LPARAM word);

class CGridCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CGridCtrl)
    DECLARE_MESSAGE_MAP()
public:
    // The window class is registered and OLE is started for the thread.
    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;

    static bool RegisterWindowClass();
    // Creates the grid window as a child of parent.
    bool Create(const RECT& rect, HWND parent, UINT id,
                DWORD style = WS_CHILD | WS_TABSTOP | WS_VISIBLE | WS_BORDER);
    // Takes over an existing "MFCGridCtrl" window (a dialog item) and gives it its frame.
    bool SubclassGrid(HWND window);

    // --- counts and sizes ------------------------------------------------------------------
    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return cols_; }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedCols_; }
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedCols);
    // The new row, or -1 (position in the fixed rows or at or beyond the row count); -1 appends.
    int InsertRow(const std::wstring& heading, int position = -1);
    bool DeleteRow(int row);
    bool DeleteAllItems();

    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    int GetVirtualHeight() const;
    int GetVirtualWidth() const;
    bool AutoSizeRow(int row, bool resetScroll = true);
    void AutoSizeRows();
    bool AutoSizeColumn(int col, int style = GVS_DEFAULT, bool resetScroll = true);
    void AutoSizeColumns(int style = GVS_DEFAULT);
    // AutoSizeColumn a row at a time, for a caller that fills rows in steps: the widest of
    // AutoSizeWidth over the rows IsRowAutoSized names, given to FitColumnWidth, sizes the column
    // as AutoSizeColumn does.
    bool IsRowAutoSized(int row, int style = GVS_DEFAULT) const;
    // Like AutoSizeColumn, gives the cell the grid's theme before measuring it; 0 for no cell.
    int AutoSizeWidth(int row, int col, HDC dc);
    // The column's width for its widest cell (the scroll bars follow, as with SetColumnWidth).
    void FitColumnWidth(int col, int widest);

    // --- cells -------------------------------------------------------------------------------
    CGridCellBase* GetCell(int row, int col) const;
    bool SetCellType(int row, int col, const CRuntimeClass* cellClass);
    void SetDefaultCellType(const CRuntimeClass* cellClass) { cellClass_ = cellClass; }
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;

    std::wstring GetItemText(int row, int col) const;
    bool SetItemText(int row, int col, const std::wstring& text);
    LPARAM GetItemData(int row, int col) const;
    bool SetItemData(int row, int col, LPARAM data);
    DWORD GetItemState(int row, int col) const;
    bool SetItemState(int row, int col, DWORD state);
    bool SetItemFormat(int row, int col, DWORD format);
    bool SetItemFgColour(int row, int col, COLORREF colour);
    bool SetItemBkColour(int row, int col, COLORREF colour);
    bool SetItemImage(int row, int col, int image);
    bool SetItemFont(int row, int col, const LOGFONTW* font);
    void SetModified(bool modified = true, int row = -1, int col = -1);
    bool GetModified(int row = -1, int col = -1) const;

    bool IsValid(int row, int col) const;
    bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CCellRange& range) const;

    // --- geometry ---------------------------------------------------------------------------
    bool GetCellOrigin(int row, int col, POINT& origin);
    bool GetCellRect(int row, int col, RECT& rect);
    bool GetCellRect(const CCellID& cell, RECT& rect) { return GetCellRect(cell.row, cell.col, rect); }
    POINT GetPointClicked(int row, int col, POINT point);
    CCellID GetCellFromPt(POINT point, bool allowFixed = true);
    CCellID GetTopLeftNonFixedCell(bool force = false);
    CCellRange GetVisibleNonFixedCellRange(RECT* rect = nullptr, bool force = false);
    CCellRange GetVisibleFixedCellRange(RECT* rect = nullptr, bool force = false);
    bool IsCellVisible(int row, int col);
    bool IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
    bool IsCellFullyVisible(int row, int col);
    CCellRange GetSelectedCellRange() const;
    bool MouseOverColumnResizeArea(POINT point);
    bool MouseOverRowResizeArea(POINT point);

    // --- painting and scrolling -------------------------------------------------------------
    virtual void OnDraw(HDC dc);
    bool RedrawCell(int row, int col, HDC dc = nullptr);
    bool InvalidateCellRect(int row, int col);
    void Refresh();
    // Drawing allowed again with resetScrollBars: the bars are set for the grid as it is now and
    // drawn, with the frame and the cells, at the window's next paint.
    void SetRedraw(bool allow, bool resetScrollBars = false);
    void ResetScrollBars();
    void EnableScrollBars(int bar, bool enable = true);
    int GetScrollPos32(int bar, bool track = false);
    bool SetScrollPos32(int bar, int pos, bool redraw = true);
    void EnsureVisible(int row, int col);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }

    // --- selection and focus ----------------------------------------------------------------
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false,
                          bool select = true);
    void SetSelectedRange(const CCellRange& range, bool forceRepaint = false, bool select = true);
    void ResetSelectedRange();
    void SelectAllCells();
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int row, int col) { return SetFocusCell(CCellID(row, col)); }
    CCellID GetFocusCell() const { return focusCell_; }
    bool IsCellSelected(int row, int col) const;
    int GetSelectedCount() const { return static_cast<int>(selectedCells_.size()); }

    // --- editing ----------------------------------------------------------------------------
    bool IsCellEditable(int row, int col) const;
    bool IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    bool IsItemEditing(int row, int col) const;
    virtual void OnEditCell(int row, int col, POINT point, UINT key);
    virtual void OnEndEditCell(int row, int col, const std::wstring& text);
    virtual bool ValidateEdit(int row, int col, const std::wstring& text);
    virtual void EndEditing();
    // Closes the open in-place editor without ending its edit: nothing is stored or reported.
    // The grid does so itself before it replaces, removes or moves the edited cell.
    void CancelEditing();
    // A change of a cell's text by the program that goes through the owner and the cell like an
    // edit (paste, cut).
    bool ValidateAndModifyCellContents(int row, int col, const std::wstring& text);

    // --- clipboard and drag and drop --------------------------------------------------------
    // The selected cells as tab-separated Unicode text in a new data object, or null.
    virtual IDataObject* CopyTextFromGrid();
    virtual bool PasteTextToGrid(CCellID cell, IDataObject* data, bool selectPasted = true);
    virtual void CutSelectedText();
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    virtual void OnBeginDrag();
    virtual DWORD OnDragEnter(IDataObject* data, DWORD keyState, POINT point);
    virtual DWORD OnDragOver(IDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave();
    virtual bool OnDrop(IDataObject* data, DWORD effect, POINT point);

    // --- sorting ----------------------------------------------------------------------------
    bool SortItems(int col, bool ascending, LPARAM word = 0);
    bool SortItemsWith(GridCompareFunc compare, int col, bool ascending, LPARAM word = 0);
    bool SortItemsRange(GridCompareFunc compare, int col, bool ascending, LPARAM word, int low,
                        int high);
    static int CompareCellText(const CGridCellBase* cell1, const CGridCellBase* cell2, LPARAM word);
    void SetSortColumn(int col);
    int GetSortColumn() const { return sortColumn_; }
    bool GetSortAscending() const { return sortAscending_; }
    void SetSortAscending(bool ascending) { sortAscending_ = ascending; }
    void SetCompareFunction(GridCompareFunc compare) { compare_ = compare; }

    // --- printing (one page cycle: begin, pages 1..GetPrintPageCount, end) --------------------
    struct PrintInfo {
        int currentPage = 1;
        int maxPage = 1;
        RECT drawRect{};
    };
    virtual void OnBeginPrinting(HDC dc, PrintInfo& info);
    virtual void OnPrint(HDC dc, PrintInfo& info);
    virtual void OnEndPrinting(HDC dc, PrintInfo& info);
    virtual void PrintHeader(HDC dc, PrintInfo& info);
    virtual void PrintFooter(HDC dc, PrintInfo& info);
    // Prints every page on the default printer; without one, says so in a message box.
    bool Print();
    void SetPrintMarginInfo(int header, int footer, int left, int right, int top, int bottom,
                            int gap);

    // --- notifications ----------------------------------------------------------------------
    LRESULT SendMessageToParent(int row, int col, int code) const;

    // --- the look and the settings ----------------------------------------------------------
    void SetTheme(const GridTheme_s& theme) { theme_ = theme; }
    const GridTheme_s& GetTheme() const { return theme_; }
    void ApplyTheme(CGridCellBase* cell) const;
    // The font of a theme font description, made once and kept while the look stays.
    HFONT GetThemeFont(const GridFontSpec_s& spec);
    void SetImageList(HIMAGELIST images) { imageList_ = images; }
    HIMAGELIST GetImageList() const { return imageList_; }

    COLORREF GetGridBkColor() const { return backColour_; }
    void SetGridBkColor(COLORREF colour) { backColour_ = colour; }
    COLORREF GetGridLineColor() const { return gridLineColour_; }
    void SetGridLineColor(COLORREF colour) { gridLineColour_ = colour; }
    COLORREF GetTitleTipBackClr() const { return titleTipBack_; }
    void SetTitleTipBackClr(COLORREF colour) { titleTipBack_ = colour; }
    COLORREF GetTitleTipTextClr() const { return titleTipText_; }
    void SetTitleTipTextClr(COLORREF colour) { titleTipText_ = colour; }
    int GetGridLines() const { return gridLines_; }
    void SetGridLines(int lines) { gridLines_ = lines; Refresh(); }
    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }
    bool GetListMode() const { return listMode_; }
    void SetListMode(bool listMode) { listMode_ = listMode; }
    bool GetSingleRowSelection() const { return singleRowSelection_; }
    void SetSingleRowSelection(bool single) { singleRowSelection_ = single; }
    bool GetSingleColSelection() const { return singleColSelection_; }
    void SetSingleColSelection(bool single) { singleColSelection_ = single; }
    bool IsSelectable() const { return enableSelection_; }
    void EnableSelection(bool enable) { ResetSelectedRange(); enableSelection_ = enable; }
    bool GetFixedRowSelection() const { return fixedRowSelection_; }
    void SetFixedRowSelection(bool on) { fixedRowSelection_ = on; }
    bool GetFixedColumnSelection() const { return fixedColSelection_; }
    void SetFixedColumnSelection(bool on) { fixedColSelection_ = on; }
    // Whether selecting whole rows (or all) takes the fixed columns' cells along, and selecting
    // whole columns (or all) the fixed rows' cells.
    void SetRowSelectionIncludesFixedColumns(bool on) { rowSelectionIncludesFixedCols_ = on; }
    void SetColumnSelectionIncludesFixedRows(bool on) { colSelectionIncludesFixedRows_ = on; }
    bool GetHeaderSort() const { return sortOnHeaderClick_; }
    void SetHeaderSort(bool on) { sortOnHeaderClick_ = on; }
    bool GetHandleTabKey() const { return handleTabKey_; }
    void SetHandleTabKey(bool on) { handleTabKey_ = on; }
    bool GetDoubleBuffering() const { return doubleBuffer_; }
    void SetDoubleBuffering(bool on) { doubleBuffer_ = on; }
    bool GetTitleTips() const { return titleTips_; }
    void EnableTitleTips(bool on) { titleTips_ = on; }
    bool GetDragAndDrop() const { return allowDragAndDrop_; }
    void EnableDragAndDrop(bool on) { allowDragAndDrop_ = on; }
    bool GetRowResize() const { return allowRowResize_; }
    void SetRowResize(bool on) { allowRowResize_ = on; }
    bool GetColumnResize() const { return allowColumnResize_; }
    void SetColumnResize(bool on) { allowColumnResize_ = on; }
    bool GetHiddenColUnhide() const { return hiddenColUnhide_; }
    void SetHiddenColUnhide(bool on) { hiddenColUnhide_ = on; }
    bool GetHiddenRowUnhide() const { return hiddenRowUnhide_; }
    void SetHiddenRowUnhide(bool on) { hiddenRowUnhide_ = on; }
    bool GetColumnHide() const { return allowColumnHide_; }
    void EnableColumnHide(bool on) { allowColumnHide_ = on; }
    bool GetRowHide() const { return allowRowHide_; }
    void EnableRowHide(bool on) { allowRowHide_ = on; }
    bool GetTrackFocusCell() const { return trackFocusCell_; }
    void SetTrackFocusCell(bool on) { trackFocusCell_ = on; }
    bool GetFrameFocusCell() const { return frameFocusCell_; }
    void SetFrameFocusCell(bool on) { frameFocusCell_ = on; }
    int GetAutoSizeStyle() const { return autoSizeStyle_; }
    void SetAutoSizeStyle(int style) { autoSizeStyle_ = style; }
    bool GetWysiwygPrinting() const { return wysiwygPrinting_; }
    void EnableWysiwygPrinting(bool on) { wysiwygPrinting_ = on; }
    bool GetShadedPrintOut() const { return shadedPrinting_; }
    void SetShadedPrintOut(bool on) { shadedPrinting_ = on; }
    bool GetTabLeavesGrid() const { return tabLeavesGrid_; }
    void SetTabLeavesGrid(bool on) { tabLeavesGrid_ = on; }
    int GetWheelScrollLinesSetting() const { return wheelScrollLines_; }
    void SetWheelScrollLinesSetting(int lines) { wheelScrollLines_ = lines; }
    bool IsDrawAllowed() const { return allowDraw_; }
    int GetMouseMode() const { return mouseMode_; }

    // The number of lines one wheel notch scrolls (-1: a page), as the system has it.
    static int GetWheelScrollLines();


protected:

    virtual CGridCellBase* CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnFixedColumnClick(CCellID& cell);
    virtual void PrintColumnHeadings(HDC dc, PrintInfo& info);
    virtual void PrintRowButtons(HDC dc, PrintInfo& info);

private:
    // The scroll bars a grid shows, as bits.
    static constexpr int kHorizontalBar = 1;
    static constexpr int kVerticalBar = 2;
    static constexpr int kBothBars = kHorizontalBar | kVerticalBar;

    // Mouse modes.
    enum MouseMode {
        kMouseNothing = 0,
        kMouseSelectAll = 1,
        kMouseSelectCols = 2,
        kMouseSelectRows = 3,
        kMouseSelectCells = 4,
        kMouseScrolling = 5,
        kMouseOverRowDivide = 6,
        kMouseSizingRow = 7,
        kMouseOverColDivide = 8,
        kMouseSizingCol = 9,
        kMousePrepareEdit = 10,
        kMouseAfterRightClick = 11,
        kMousePrepareDrag = 12,
        kMouseDragging = 13,
    };
    using CellRow = std::vector<std::unique_ptr<CGridCellBase>>;

    void Initialise();
    void BuildDefaultCells();
    void TakeSystemColours();
    bool ShrinkRows(int rows);
    void GrowRows(int rows);
    // Sets or clears the fixed state of rows (or columns) first..last-1.
    void MarkFixed(bool rows, int first, int last, bool fixed);
    // From index first on, the sizes of rows (or columns) are added to start until they reach
    // limit; the last index reached (count when they never do), and where it ends (at most limit).
    int LastIndexWithin(bool rows, int first, int count, int start, int limit, int& end) const;
    // The visible data rows with the visible data columns, or with the fixed columns.
    CCellRange VisibleRange(bool fixedColumns, RECT* rect, bool force);
    std::unique_ptr<CGridCellBase>& OwnedCell(int row, int col);
    void SwapRows(int row1, int row2);
    bool QuickSortRows(GridCompareFunc compare, int col, bool ascending, LPARAM word, int low,
                       int high);

    // painting
    void EraseBkgnd(HDC dc);
    void DrawGridLines(HDC dc, const CCellRange& visible, const RECT& visibleRect);
    void DrawCellRun(HDC dc, int row, int firstCol, int lastCol, int x, int y, const RECT& clip,
                     bool oddRowBand);
    void Scroll(int bar, UINT code);
    // Shows the bars wanted (kHorizontalBar, kVerticalBar) and hides the others; the bars that
    // changed.
    int ShowScrollBars(int wanted);
    // ResetScrollBars with nothing drawn now; the window's next paint draws the bars.
    void ResetScrollBarsForNextPaint();
    void InvalidateBelowFixedRows();
    void InvalidateRightOfFixedColumns();

    // selection and mouse
    void SelectCells(CCellID cell, bool forceRepaint = false, bool select = true);
    void SelectRows(CCellID cell, bool forceRepaint = false, bool select = true);
    void SelectColumns(CCellID cell, bool forceRepaint = false, bool select = true);
    void OnSelecting(const CCellID& cell);
    void RedrawFixedHeaders(const CCellID& cell, const CCellID& other);
    void RedrawOrInvalidate(int row, int col, HDC dc);
    bool IsOnScreen(int row, int col, const CCellRange& nonFixed, const CCellRange& fixed) const;
    bool StartColumnSizing(POINT point);
    bool StartRowSizing(POINT point);
    void DrawSizingLine(bool vertical, int at);
    int NextVisibleColumn(int col, int step, int limit) const;
    int NextVisibleRow(int row, int step, int limit) const;
    void AutoScrollTick();
    bool PointInCellText(const CCellID& cell, POINT point);
    void ShowTitleTipFor(const CCellID& cell);

    // keyboard
    struct KeyMove;
    bool MoveFocusByKey(UINT key, KeyMove& move);

    // clipboard
    std::wstring SelectedText();
    static bool OffersText(IDataObject* data);

    // printing
    void PrintFixedRowCells(int firstCol, int endCol, int row, RECT& rect, HDC dc, bool& first);
    void PrintCellAt(HDC dc, int row, int col, const RECT& rect, bool firstRow, bool firstCol);
    void PrintDocument(HDC dc);
    struct PrintState;
    std::unique_ptr<PrintState> print_;

    // message handlers
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM, LPARAM);
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnMouseWheel(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnLButtonDblClk(WPARAM, LPARAM);
    LRESULT OnRButtonUp(WPARAM, LPARAM);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnKeyDown(WPARAM, LPARAM);
    LRESULT OnChar(WPARAM, LPARAM);
    LRESULT OnImeChar(WPARAM, LPARAM);
    LRESULT OnNotify(WPARAM, LPARAM);
    LRESULT OnCommand(WPARAM, LPARAM);
    LRESULT OnSetFont(WPARAM, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void OnEndInPlaceEdit(const NMHDR* header);

    struct ThemeFont {
        GridFontSpec_s spec;
        CFont font;
    };

    // data
    GridTheme_s theme_;
    ThemeFont themeFonts_[2]; // the header and the cell font of the look
    COLORREF backColour_;
    COLORREF gridLineColour_ = RGB(192, 192, 192);
    COLORREF sysWindowText_ = 0;
    COLORREF sysWindow_ = 0;
    COLORREF sysFace_ = 0;
    COLORREF sysShadow_ = 0;
    COLORREF titleTipBack_ = CLR_DEFAULT;
    COLORREF titleTipText_ = CLR_DEFAULT;
    int gridLines_ = GVL_BOTH;
    bool editable_ = true;
    bool modified_ = false;
    bool allowDragAndDrop_ = false;
    bool listMode_ = false;
    bool singleRowSelection_ = false;
    bool singleColSelection_ = false;
    bool allowDraw_ = true;
    bool enableSelection_ = true;
    bool fixedColSelection_ = true;
    bool fixedRowSelection_ = true;
    bool sortOnHeaderClick_ = false;
    bool handleTabKey_ = true;
    bool doubleBuffer_ = true;
    bool titleTips_ = true;
    // The scroll bars shown: kHorizontalBar, kVerticalBar.
    int scrollBarFlags_ = 0;
    bool wysiwygPrinting_ = false;
    bool shadedPrinting_ = true;
    bool hiddenColUnhide_ = true;
    bool hiddenRowUnhide_ = true;
    bool allowColumnHide_ = true;
    bool allowRowHide_ = true;
    bool trackFocusCell_ = true;
    bool frameFocusCell_ = true;
    int autoSizeStyle_ = GVS_BOTH;
    int rows_ = 0;
    int fixedRows_ = 0;
    int cols_ = 0;
    int fixedCols_ = 0;
    std::vector<int> rowHeights_;
    std::vector<int> colWidths_;
    int vScrollMax_ = 0;
    int hScrollMax_ = 0;
    const CRuntimeClass* cellClass_;
    CGridDefaultCell defaultNormal_;
    CGridDefaultCell defaultFixedCol_;
    CGridDefaultCell defaultFixedRow_;
    CGridDefaultCell defaultFixedBoth_;
    HIMAGELIST imageList_ = nullptr;
    std::vector<CellRow> cells_;
    std::vector<int> columnOrder_;
    int mouseMode_ = kMouseNothing;
    bool leftButtonDown_ = false;
    bool rightButtonDown_ = false;
    POINT clickDownPoint_{};
    POINT lastMousePoint_{};
    CCellID clickDownCell_;
    CCellID selectionStart_;
    CCellID focusCell_;
    // The cell whose in-place editor is open; (-1, -1) for none.
    CCellID editCell_;
    CCellID topLeftCache_;
    UINT_PTR timerId_ = 0;
    UINT timerPeriod_ = 25;
    CCellID lastMouseCell_;
    bool skipFirstTick_ = false;
    int resizeCaptureRange_ = 3;
    bool allowRowResize_ = true;
    bool allowColumnResize_ = true;
    int wheelScrollLines_;
    std::map<DWORD, CCellID> selectedCells_;
    std::map<DWORD, CCellID> previousSelection_;
    CTitleTip titleTip_;
    CCellID lastDragOverCell_;
    CGridDropTarget dropTarget_;
    bool sortAscending_ = true;
    int sortColumn_ = -1;
    GridCompareFunc compare_ = nullptr;
    int printMargins_[7] = {2, 2, 4, 4, 1, 1, 1}; // header, footer, left, right, top, bottom, gap
    int draggedColumn_ = -1;
    bool dropMovesRows_ = true;
    int draggedRow_ = -1;
    bool destroying_ = false;
    bool columnReorderByDrag_ = false;
    bool tabLeavesGrid_ = false;
    bool rowSelectionIncludesFixedCols_ = false;
    bool colSelectionIncludesFixedRows_ = false;
    bool oleStarted_ = false;
    // What this grid last put on the clipboard; flushed when the grid dies.
    Microsoft::WRL::ComPtr<IDataObject> clipboardData_;
    // Set while the grid answers a WM_SIZE or shows or hides its scroll bars: a WM_SIZE meanwhile
    // sets no bars again.
    bool sizing_ = false;
};
