// The selected cells and the focus cell.
#include "GridCtrl.h"

#include "ui/Gdi.h"

#include <algorithm>

namespace {

// A wait cursor for the time of a long call.
class CWaitCursor {
public:
    // SetCursor returns the cursor it replaces, and the destructor puts that one back. Copying is
    // deleted so the old cursor is restored only once.
    CWaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { SetCursor(previous_); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR previous_;
};

} // namespace

// False whenever selection is turned off, whatever state the cell holds, and false for a position
// with no cell object.
bool CGridCtrl::IsCellSelected(int row, int col) const {
    if (!enableSelection_) {
        return false;
    }
    CGridCellBase* cell = GetCell(row, col);
    return cell && cell->IsSelected();
}

// A cell counts as on screen in four cases: it is in the visible data range, it is in the visible
// fixed range, it is a fixed-row header above a visible data column, or it is in the top-left
// corner. For example, with fixedRows_ = 1 and visible columns 3..7, cell (0,5) counts as on
// screen.
bool CGridCtrl::IsOnScreen(int row, int col, const CCellRange& nonFixed,
                           const CCellRange& fixed) const {
    return nonFixed.InRange(row, col) || fixed.InRange(row, col) ||
           (row < fixedRows_ && col >= nonFixed.GetMinCol() && col <= nonFixed.GetMaxCol()) ||
           (row < fixedRows_ && col < fixedCols_);
}

// With a device context the cell is painted at once; without one, its rectangle is only
// invalidated and waits for the next WM_PAINT.
void CGridCtrl::RedrawOrInvalidate(int row, int col, HDC dc) {
    if (dc) {
        RedrawCell(row, col, dc);
    } else {
        InvalidateCellRect(row, col);
    }
}

void CGridCtrl::SetSelectedRange(const CCellRange& range, bool forceRepaint, bool select) {
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(),
                     forceRepaint, select);
}

// A DC is taken only for forceRepaint on a live window, and it is released at the end. With no
// window both visible ranges stay default-built.
void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                 bool forceRepaint, bool select) {
    if (!enableSelection_) {
        return;
    }
    CWaitCursor wait;
    HWND window = GetSafeHwnd();
    HDC dc = forceRepaint && window ? GetDC(window) : nullptr;
    const CCellRange nonFixed = window ? GetVisibleNonFixedCellRange() : CCellRange();
    const CCellRange fixed = window ? GetVisibleFixedCellRange() : CCellRange();

    // When column selection leaves out fixed rows, a bound inside the fixed rows moves to the
    // first data row. For example, with fixedRows_ = 2, minRow 0 becomes 2. A negative bound is
    // left alone, so -1 still means no cell.
    if (!colSelectionIncludesFixedRows_) {
        if (minRow >= 0 && minRow < fixedRows_) {
            minRow = fixedRows_;
        }
        if (maxRow >= 0 && maxRow < fixedRows_) {
            maxRow = fixedRows_;
        }
    }
    if (!rowSelectionIncludesFixedCols_) {
        if (minCol >= 0 && minCol < fixedCols_) {
            minCol = fixedCols_;
        }
        if (maxCol >= 0 && maxCol < fixedCols_) {
            maxCol = fixedCols_;
        }
    }
    // Built from the already clamped bounds, so the range tests below see the data-only rectangle.
    const CCellRange range(minRow, minCol, maxRow, maxCol);
    if (select) {
        // The loop walks a copy, so erasing invalid entries from selectedCells_ cannot break its
        // iteration.
        const std::map<DWORD, CCellID> selected = selectedCells_;
        for (const auto& [key, cell] : selected) {
            if (!IsValid(cell)) {
                selectedCells_.erase(key);
                continue;
            }
            SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
            // Cells inside the new range are cleared but not redrawn here. The range loop below
            // finds them unselected, sets them again and redraws them.
            if (!range.InRange(cell) && IsOnScreen(cell.row, cell.col, nonFixed, fixed)) {
                RedrawOrInvalidate(cell.row, cell.col, dc);
            }
        }
        const bool singleRow = listMode_ && singleRowSelection_;
        // Skipped in single-row list mode and for any negative bound. A call with all bounds at -1
        // therefore clears the selection and restores nothing from previousSelection_.
        if (!singleRow && minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0) {
            for (const auto& [key, cell] : previousSelection_) {
                if (!IsValid(cell)) {
                    continue;
                }
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
                if (IsOnScreen(cell.row, cell.col, nonFixed, fixed)) {
                    RedrawOrInvalidate(cell.row, cell.col, dc);
                }
            }
        }
    }
    // Only cells whose selected bit differs from select are changed and redrawn, so a repeated
    // call repaints nothing. With select false the earlier clearing step is skipped, and only this
    // range is deselected.
    if (IsValid(range)) {
        for (int row = minRow; row <= maxRow; ++row) {
            for (int col = minCol; col <= maxCol; ++col) {
                const DWORD state = GetItemState(row, col);
                if (((state & GVIS_SELECTED) != 0) == select) {
                    continue;
                }
                SetItemState(row, col, select ? state | GVIS_SELECTED : state & ~GVIS_SELECTED);
                if (IsOnScreen(row, col, nonFixed, fixed)) {
                    RedrawOrInvalidate(row, col, dc);
                }
            }
        }
    }
    if (dc) {
        ReleaseDC(window, dc);
    }
}

// previousSelection_ is emptied first, so the cleared grid keeps nothing. The focus cell is
// dropped as well.
void CGridCtrl::ResetSelectedRange() {
    previousSelection_.clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

void CGridCtrl::SelectAllCells() {
    if (!enableSelection_) {
        return;
    }
    // Starts at row 0 or column 0 only when the matching flag lets fixed rows or columns join a
    // selection. Otherwise it starts at the first data row or column.
    SetSelectedRange(colSelectionIncludesFixedRows_ ? 0 : fixedRows_,
                     rowSelectionIncludesFixedCols_ ? 0 : fixedCols_, rows_ - 1, cols_ - 1);
}

void CGridCtrl::SelectCells(CCellID cell, bool forceRepaint, bool select) {
    // Fixed cells never start or extend a cell selection.
    if (!enableSelection_ || cell.row < fixedRows_ || cell.col < fixedCols_ || !IsValid(cell)) {
        return;
    }
    // The rectangle spans from selectionStart_ to cell whichever way the mouse moved. For example,
    // start (2,3) and cell (5,1) give rows 2..5 and columns 1..3.
    SetSelectedRange(std::min(selectionStart_.row, cell.row), std::min(selectionStart_.col, cell.col),
                     std::max(selectionStart_.row, cell.row), std::max(selectionStart_.col, cell.col),
                     forceRepaint, select);
}

void CGridCtrl::SelectRows(CCellID cell, bool forceRepaint, bool select) {
    if (!enableSelection_ || cell.row < fixedRows_ || !IsValid(cell)) {
        return;
    }
    const int firstCol = rowSelectionIncludesFixedCols_ ? 0 : fixedCols_;
    // In single-row list mode only the clicked row is selected. Otherwise every row from
    // selectionStart_ to the clicked row is selected, each across all columns.
    if (listMode_ && singleRowSelection_) {
        SetSelectedRange(cell.row, firstCol, cell.row, cols_ - 1, forceRepaint, select);
    } else {
        SetSelectedRange(std::min(selectionStart_.row, cell.row), firstCol,
                         std::max(selectionStart_.row, cell.row), cols_ - 1, forceRepaint, select);
    }
}

void CGridCtrl::SelectColumns(CCellID cell, bool forceRepaint, bool select) {
    if (!enableSelection_ || cell.col < fixedCols_ || !IsValid(cell)) {
        return;
    }
    const int firstRow = colSelectionIncludesFixedRows_ ? 0 : fixedRows_;
    // With singleColSelection_ only the clicked column is selected, from its first allowed row
    // down to the last row.
    if (singleColSelection_) {
        SetSelectedRange(firstRow, cell.col, rows_ - 1, cell.col, forceRepaint, select);
    } else {
        SetSelectedRange(firstRow, std::min(selectionStart_.col, cell.col), rows_ - 1,
                         std::max(selectionStart_.col, cell.col), forceRepaint, select);
    }
}

void CGridCtrl::OnSelecting(const CCellID& cell) {
    if (!enableSelection_) {
        return;
    }
    // Each mouse mode maps to one selection shape; any other mode changes nothing.
    switch (mouseMode_) {
    case kMouseSelectAll:
        SelectAllCells();
        break;
    case kMouseSelectCols:
        SelectColumns(cell);
        break;
    case kMouseSelectRows:
        SelectRows(cell);
        break;
    case kMouseSelectCells:
        SelectCells(cell);
        break;
    default:
        break;
    }
}

void CGridCtrl::RedrawFixedHeaders(const CCellID& cell, const CCellID& other) {
    if (!trackFocusCell_) {
        return;
    }
    // The focus cell's column headers in the fixed rows, and its row headers in the fixed columns,
    // are invalidated only when that coordinate differs from the other cell's. This keeps headers
    // shared by both cells from being repainted.
    if (cell.col != other.col && cell.col >= 0) {
        for (int row = 0; row < fixedRows_; ++row) {
            InvalidateCellRect(row, cell.col);
        }
    }
    if (cell.row != other.row && cell.row >= 0) {
        for (int col = 0; col < fixedCols_; ++col) {
            InvalidateCellRect(cell.row, col);
        }
    }
}

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
    // The check runs before clamping, so an unchanged focus returns without touching any cell
    // state.
    if (cell == focusCell_) {
        return focusCell_;
    }
    const CCellID previous = focusCell_;
    // A fixed coordinate moves to the first data row or column, while -1 (no focus) is kept. For
    // example, with one fixed row and column, (0,3) becomes (1,3).
    if (cell.row != -1 && cell.row < fixedRows_) {
        cell.row = fixedRows_;
    }
    if (cell.col != -1 && cell.col < fixedCols_) {
        cell.col = fixedCols_;
    }
    focusCell_ = cell;
    // The old cell loses GVIS_FOCUSED and the new one gains it, and both are invalidated along
    // with their headers. The previous focus is returned.
    if (IsValid(previous)) {
        SetItemState(previous.row, previous.col, GetItemState(previous.row, previous.col) & ~GVIS_FOCUSED);
        InvalidateCellRect(previous.row, previous.col);
        RedrawFixedHeaders(previous, cell);
    }
    if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
        InvalidateCellRect(cell.row, cell.col);
        RedrawFixedHeaders(cell, previous);
    }
    return previous;
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
    if (!IsValid(cell)) {
        return;
    }
    if (sortOnHeaderClick_) {
        CWaitCursor wait;
        // A second click on the sorted column flips the direction, and any other column sorts
        // ascending.
        SortItems(cell.col, cell.col == sortColumn_ ? !sortAscending_ : true);
        Refresh();
    }
    if (fixedRowSelection_) {
        // A click in the top-left corner selects all cells; any other fixed-row cell selects its
        // column.
        mouseMode_ = cell.col < fixedCols_ ? kMouseSelectAll : kMouseSelectCols;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell) {
    if (!IsValid(cell)) {
        return;
    }
    if (fixedColSelection_) {
        // A click in the corner selects all cells; any other fixed-column cell selects its row.
        mouseMode_ = cell.row < fixedRows_ ? kMouseSelectAll : kMouseSelectRows;
        OnSelecting(cell);
    }
}
