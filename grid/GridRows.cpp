// The grid's table: row and column counts, fixed rows and columns, inserting and deleting rows,
// row heights and column widths, and fitting them to the cells.
#include "GridCtrl.h"

#include "ui/Gdi.h"

#include <algorithm>
#include <new>
#include <numeric>

// Equal counts return true with no change, and negative counts return false. Otherwise the cells,
// widths, selection and column order all follow the new count, and even an allocation failure
// leaves every row exactly cols long.
bool CGridCtrl::SetColumnCount(int cols) {
    if (cols == cols_ || cols < 0) {
        return cols == cols_;
    }
    // The editor would otherwise be left over a column that no longer exists.
    if (cols < cols_ && editCell_.col >= cols) {
        CancelEditing();
    }
    topLeftCache_ = CCellID();
    // Fixed columns cannot outnumber columns, so shrinking below them shrinks the fixed count too.
    fixedCols_ = std::min(fixedCols_, cols);
    if (focusCell_.col >= cols) {
        SetFocusCell(-1, -1);
    }
    bool result = true;
    const int oldCols = cols_;
    try {
        if (cols < oldCols) {
            for (int row = 0; row < rows_; ++row) {
                CellRow& cells = cells_[static_cast<size_t>(row)];
                for (int col = cols; col < oldCols; ++col) {
                    // Selection keys hold the row in the low 16 bits and the column in the high 16
                    // bits: row 3, column 2 is 0x00020003.
                    selectedCells_.erase(static_cast<DWORD>(row) | (static_cast<DWORD>(col) << 16));
                }
                cells.resize(static_cast<size_t>(cols));
            }
            colWidths_.resize(static_cast<size_t>(cols));
        } else {
            // New columns take the default fixed column width.
            const int width = defaultFixedCol_.GetWidth();
            colWidths_.resize(static_cast<size_t>(cols), width);
            for (int row = 0; row < rows_; ++row) {
                CellRow& cells = cells_[static_cast<size_t>(row)];
                cells.reserve(static_cast<size_t>(cols));
                for (int col = oldCols; col < cols; ++col) {
                    cells.emplace_back(CreateCell(row, col));
                }
            }
        }
    } catch (const std::bad_alloc&) {
        result = false;
    }
    // The order is rebuilt as the identity, so column i uses width i again and any earlier
    // reordering is lost; GetColumnWidth relies on this holding one entry per column.
    columnOrder_.resize(static_cast<size_t>(cols));
    std::iota(columnOrder_.begin(), columnOrder_.end(), 0);
    cols_ = cols;
    // After a failed grow some rows may be short; this makes them all cols long, so indexing by
    // column stays in range.
    for (CellRow& cells : cells_) {
        cells.resize(static_cast<size_t>(cols));
    }
    SetModified();
    ResetScrollBars();
    Refresh();
    return result;
}

// Follows the same contract as SetColumnCount. Rows are appended one at a time and counted in
// rows_ as they go, so if allocation fails part way, the rows already added stay, with cells and
// heights in step, and false is returned.
bool CGridCtrl::SetRowCount(int rows) {
    if (rows == rows_ || rows < 0) {
        return rows == rows_;
    }
    if (rows < rows_ && editCell_.row >= rows) {
        CancelEditing();
    }
    topLeftCache_ = CCellID();
    fixedRows_ = std::min(fixedRows_, rows);
    if (focusCell_.row >= rows) {
        SetFocusCell(-1, -1);
    }
    bool result = true;
    // Shrinking drops the selection keys of the removed rows, then their cells and heights.
    if (rows < rows_) {
        for (int row = rows; row < rows_; ++row) {
            for (int col = 0; col < cols_; ++col) {
                selectedCells_.erase(static_cast<DWORD>(row) | (static_cast<DWORD>(col) << 16));
            }
        }
        cells_.resize(static_cast<size_t>(rows));
        rowHeights_.resize(static_cast<size_t>(rows));
        rows_ = rows;
    } else {
        try {
            cells_.reserve(static_cast<size_t>(rows));
            rowHeights_.reserve(static_cast<size_t>(rows));
            // New rows take the default height of normal cells.
            const int height = defaultNormal_.GetHeight();
            while (rows_ < rows) {
                CellRow cells;
                cells.reserve(static_cast<size_t>(cols_));
                for (int col = 0; col < cols_; ++col) {
                    cells.emplace_back(CreateCell(rows_, col));
                }
                cells_.push_back(std::move(cells));
                rowHeights_.push_back(height);
                ++rows_;
            }
        } catch (const std::bad_alloc&) {
            result = false;
        }
    }
    SetModified();
    ResetScrollBars();
    Refresh();
    return result;
}

// Sets or clears the fixed state of every cell whose row index (rows true) or column index lies in
// [first, last); cells outside that range are visited but skipped.
void CGridCtrl::MarkFixed(bool rows, int first, int last, bool fixed) {
    const DWORD kindBit = rows ? GVIS_FIXEDROW : GVIS_FIXEDCOL;
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const int index = rows ? row : col;
            CGridCellBase* cell = GetCell(row, col);
            if (index < first || index >= last || !cell) {
                continue;
            }
            // A cell that stays fixed the other way keeps its fixed bit and its colours.
            const bool fixedOtherWay = rows ? col < fixedCols_ : row < fixedRows_;
            DWORD state = cell->GetState();
            if (fixed) {
                state |= GVIS_FIXED | kindBit;
            } else if (fixedOtherWay) {
                state &= ~kindBit;
            } else {
                state &= ~(GVIS_FIXED | kindBit);
            }
            SetItemState(row, col, state);
            // Newly fixed cells, and cells that stop being fixed at all, lose their own colours; a
            // cell still fixed the other way keeps them.
            if (fixed || !fixedOtherWay) {
                cell->SetBackColour(CLR_DEFAULT);
                cell->SetTextColour(CLR_DEFAULT);
            }
        }
    }
}

// Grows the row count when more fixed rows are asked for than exist, and fails if that fails; only
// the rows between the old and the new count are re-marked.
bool CGridCtrl::SetFixedRowCount(int fixedRows) {
    if (fixedRows == fixedRows_) {
        return true;
    }
    SetSelectedRange(-1, -1, -1, -1);
    topLeftCache_ = CCellID();
    if (fixedRows > rows_ && !SetRowCount(fixedRows)) {
        return false;
    }
    if (focusCell_.row < fixedRows) {
        SetFocusCell(-1, -1);
    }
    if (fixedRows > fixedRows_) {
        MarkFixed(true, fixedRows_, fixedRows, true);
    } else {
        MarkFixed(true, fixedRows, fixedRows_, false);
    }
    fixedRows_ = fixedRows;
    Refresh();
    return true;
}

// Takes the same steps as SetFixedRowCount, for columns; here the focus is checked before the
// selection is cleared.
bool CGridCtrl::SetFixedColumnCount(int fixedCols) {
    if (fixedCols == fixedCols_) {
        return true;
    }
    if (fixedCols > cols_ && !SetColumnCount(fixedCols)) {
        return false;
    }
    if (focusCell_.col < fixedCols) {
        SetFocusCell(-1, -1);
    }
    SetSelectedRange(-1, -1, -1, -1);
    topLeftCache_ = CCellID();
    if (fixedCols > fixedCols_) {
        MarkFixed(false, fixedCols_, fixedCols, true);
    } else {
        MarkFixed(false, fixedCols, fixedCols_, false);
    }
    fixedCols_ = fixedCols;
    Refresh();
    return true;
}

// A negative position appends; otherwise the position must name an existing data row, and the new
// row is inserted above it. With 1 fixed row and 5 rows, positions 1 to 4 are accepted, 0 and 5
// return -1, and -1 appends row 5. Returns the new row index, or -1.
int CGridCtrl::InsertRow(const std::wstring& heading, int position) {
    if (position >= 0 && (position < fixedRows_ || position >= rows_)) {
        return -1;
    }
    const int row = position < 0 ? rows_ : position;
    // The edited cell would move down from under its editor.
    if (editCell_.row >= row) {
        CancelEditing();
    }
    topLeftCache_ = CCellID();
    SetSelectedRange(-1, -1, -1, -1);
    // Makes sure column 0 exists to hold the heading text.
    if (cols_ < 1) {
        SetColumnCount(1);
    }
    try {
        CellRow cells;
        cells.reserve(static_cast<size_t>(cols_));
        for (int col = 0; col < cols_; ++col) {
            cells.emplace_back(CreateCell(row, col));
        }
        // Room first, so that the two inserts below cannot fail half way.
        cells_.reserve(cells_.size() + 1);
        rowHeights_.reserve(rowHeights_.size() + 1);
        cells_.insert(cells_.begin() + row, std::move(cells));
        // The row starts with the default fixed row height; a non-empty heading then replaces it
        // with the height of its text in the column 0 cell.
        rowHeights_.insert(rowHeights_.begin() + row, defaultFixedRow_.GetHeight());
        ++rows_;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Rows below moved down: their selection keys no longer match them.
    selectedCells_.clear();
    SetItemText(row, 0, heading);
    if (!heading.empty()) {
        CGridCellBase* cell = GetCell(row, 0);
        rowHeights_[static_cast<size_t>(row)] = cell ? cell->GetTextExtent(&heading, nullptr).cy
                                                     : defaultFixedRow_.GetHeight();
    }
    // A focus cell below the insertion point moves down with its row; appending puts the new row
    // after every existing row.
    if (focusCell_.row != -1 && row < focusCell_.row && position >= 0) {
        focusCell_.row++;
    }
    ResetScrollBars();
    SetModified();
    return row;
}

// Returns false for an index out of range. Otherwise it frees the row's cells before erasing them,
// and shifts fixedRows_ and the focus so they keep pointing at the same rows.
bool CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= rows_) {
        return false;
    }
    // The edited cell goes, or moves up from under its editor.
    if (editCell_.row >= row) {
        CancelEditing();
    }
    // Clearing the whole selection also drops the selection keys that would now name the wrong
    // rows.
    SetSelectedRange(-1, -1, -1, -1);
    for (int col = 0; col < cols_; ++col) {
        DestroyCell(row, col);
    }
    cells_.erase(cells_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
    if (row < fixedRows_) {
        --fixedRows_;
    }
    if (focusCell_.row == row) {
        focusCell_ = CCellID();
    } else if (focusCell_.row > row) {
        focusCell_.row--;
    }
    ResetScrollBars();
    SetModified();
    return true;
}

// Cells are destroyed while the table still holds them; drawing is turned off first, and SetRedraw
// is called once the grid is empty.
bool CGridCtrl::DeleteAllItems() {
    CancelEditing();
    allowDraw_ = false;
    selectedCells_.clear();
    previousSelection_.clear();
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            DestroyCell(row, col);
        }
    }
    cells_.clear();
    colWidths_.clear();
    rowHeights_.clear();
    columnOrder_.clear();
    rows_ = cols_ = fixedRows_ = fixedCols_ = 0;
    focusCell_ = CCellID();
    topLeftCache_ = CCellID();
    SetRedraw(true, true);
    SetModified();
    return true;
}

// An index out of range gives -1; the loops in this code and in printing skip any height or width
// of 0 or less.
int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<size_t>(row)] : -1;
}

int CGridCtrl::GetColumnWidth(int col) const {
    // col is a display position, mapped through columnOrder_ to an index into colWidths_.
    return col >= 0 && col < cols_ ? colWidths_[static_cast<size_t>(columnOrder_[static_cast<size_t>(col)])] : -1;
}

bool CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= rows_ || height < 0) {
        return false;
    }
    rowHeights_[static_cast<size_t>(row)] = height;
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= cols_ || width < 0) {
        return false;
    }
    colWidths_[static_cast<size_t>(columnOrder_[static_cast<size_t>(col)])] = width;
    ResetScrollBars();
    return true;
}

int CGridCtrl::GetFixedRowHeight() const {
    int height = 0;
    for (int row = 0; row < fixedRows_; ++row) {
        height += GetRowHeight(row);
    }
    return height;
}

// Sums widths in display order; GetVirtualWidth below sums colWidths_ directly and gets the same
// total for those columns.
int CGridCtrl::GetFixedColumnWidth() const {
    int width = 0;
    for (int col = 0; col < fixedCols_; ++col) {
        width += GetColumnWidth(col);
    }
    return width;
}

int CGridCtrl::GetVirtualHeight() const {
    return std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0);
}

int CGridCtrl::GetVirtualWidth() const {
    return std::accumulate(colWidths_.begin(), colWidths_.end(), 0);
}

// A row with a height of 0 or less stays as it is, and the call returns false. Otherwise the
// height becomes the tallest cell extent measured on the window's client DC, so a row with no
// cells gets height 0.
bool CGridCtrl::AutoSizeRow(int row, bool resetScroll) {
    if (row < 0 || row >= rows_ || GetRowHeight(row) <= 0) {
        return false;
    }
    CClientDC dc(GetSafeHwnd());
    int height = 0;
    for (int col = 0; col < cols_; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (cell) {
            height = std::max<int>(height, cell->GetCellExtent(dc.GetSafeHdc()).cy);
        }
    }
    rowHeights_[static_cast<size_t>(row)] = height;
    if (resetScroll) {
        ResetScrollBars();
    }
    return true;
}

// Scroll bars are reset once at the end rather than once for each row.
void CGridCtrl::AutoSizeRows() {
    for (int row = 0; row < rows_; ++row) {
        if (GetRowHeight(row) > 0) {
            AutoSizeRow(row, false);
        }
    }
    ResetScrollBars();
}

// Only the rows chosen by IsRowAutoSized are measured; the new width is the widest of them plus
// FitColumnWidth's padding.
bool CGridCtrl::AutoSizeColumn(int col, int style, bool resetScroll) {
    if (col < 0 || col >= cols_ || GetColumnWidth(col) <= 0) {
        return false;
    }
    CClientDC dc(GetSafeHwnd());
    int width = 0;
    for (int row = 0; row < rows_; ++row) {
        if (IsRowAutoSized(row, style)) {
            width = std::max(width, AutoSizeWidth(row, col, dc.GetSafeHdc()));
        }
    }
    FitColumnWidth(col, width);
    if (resetScroll) {
        ResetScrollBars();
    }
    return true;
}

// GVS_HEADER selects the fixed rows and GVS_DATA the rest. With 2 fixed rows out of 10, header
// only gives rows 0 to 1, data only gives 2 to 9, both give 0 to 9, and neither gives first 2 and
// last 1, so no row.
bool CGridCtrl::IsRowAutoSized(int row, int style) const {
    if (style == GVS_DEFAULT) {
        style = autoSizeStyle_;
    }
    const int first = (style & GVS_HEADER) ? 0 : fixedRows_;
    const int last = (style & GVS_DATA) ? rows_ - 1 : fixedRows_ - 1;
    return row >= first && row <= last;
}

int CGridCtrl::AutoSizeWidth(int row, int col, HDC dc) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) {
        return 0;
    }
    // The theme is applied before measuring, as PrintCellAt does before printing a cell.
    ApplyTheme(cell);
    return static_cast<int>(cell->GetCellExtent(dc).cx);
}

void CGridCtrl::FitColumnWidth(int col, int widest) {
    // Adds 10 for owner-drawn themes and 1 otherwise: a widest extent of 80 gives 90 or 81.
    SetColumnWidth(col, widest + (theme_.OwnerDraw ? 10 : 1));
}

// Hidden columns, with a width of 0 or less, are left as they are; style is passed on to each
// column.
void CGridCtrl::AutoSizeColumns(int style) {
    for (int col = 0; col < cols_; ++col) {
        if (GetColumnWidth(col) > 0) {
            AutoSizeColumn(col, style, false);
        }
    }
    ResetScrollBars();
}
