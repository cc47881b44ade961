// Sorting the data rows by one column; fixed rows never move.
#include "GridCtrl.h"

bool CGridCtrl::SortItems(int col, bool ascending, LPARAM word) {
    // Uses the grid's own compare_ when one is set, and otherwise the plain text comparison below.
    return SortItemsWith(compare_ ? compare_ : &CGridCtrl::CompareCellText, col, ascending, word);
}

bool CGridCtrl::SortItemsWith(GridCompareFunc compare, int col, bool ascending, LPARAM word) {
    SetSortColumn(col);
    sortAscending_ = ascending;
    // Selection and focus are stored by row and column, so they are dropped before rows move under
    // them. The sort starts at fixedRows_, so header rows keep their place.
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    return SortItemsRange(compare, col, ascending, word, fixedRows_, -1);
}

int CGridCtrl::CompareCellText(const CGridCellBase* cell1, const CGridCellBase* cell2, LPARAM) {
    // A missing cell compares equal to anything, so it stays where the partition leaves it.
    if (!cell1 || !cell2) {
        return 0;
    }
    // Code unit by code unit: no locale, capitals before small letters.
    return cell1->GetText().compare(cell2->GetText());
}

void CGridCtrl::SetSortColumn(int col) {
    // Both the old and the new column's cell in row 0 are invalidated so they repaint.
    if (sortColumn_ >= 0) {
        InvalidateCellRect(0, sortColumn_);
    }
    sortColumn_ = col;
    if (col >= 0) {
        InvalidateCellRect(0, col);
    }
}

// The whole row storage and its height swap, then every cell is told its new row so that its
// stored coordinates match its place.
void CGridCtrl::SwapRows(int row1, int row2) {
    std::swap(cells_[static_cast<size_t>(row1)], cells_[static_cast<size_t>(row2)]);
    std::swap(rowHeights_[static_cast<size_t>(row1)], rowHeights_[static_cast<size_t>(row2)]);
    for (int col = 0; col < cols_; ++col) {
        if (CGridCellBase* cell = GetCell(row1, col)) {
            cell->SetCoords(row1, col);
        }
        if (CGridCellBase* cell = GetCell(row2, col)) {
            cell->SetCoords(row2, col);
        }
    }
}

bool CGridCtrl::SortItemsRange(GridCompareFunc compare, int col, bool ascending, LPARAM word,
                               int low, int high) {
    if (col >= cols_ || col < 0) {
        return false;
    }
    // A high of -1 means the last row. A range of one row or less returns false and moves nothing.
    if (high == -1) {
        high = rows_ - 1;
    }
    if (low >= high) {
        return false;
    }
    // Rows move: the edited cell would leave its editor's row.
    if (editCell_.row >= low && editCell_.row <= high) {
        CancelEditing();
    }
    return QuickSortRows(compare, col, ascending, word, low, high);
}

bool CGridCtrl::QuickSortRows(GridCompareFunc compare, int col, bool ascending, LPARAM word,
                              int low, int high) {
    // The pivot is the cell object, so it keeps its identity while rows move.
    const CGridCellBase* pivot = GetCell((low + high) / 2, col);
    int lo = low;
    int hi = high;
    // Descending order is obtained by flipping the sign of each comparison with the pivot.
    const int sign = ascending ? 1 : -1;
    while (lo <= hi) {
        while (lo < high && sign * compare(GetCell(lo, col), pivot, word) < 0) {
            ++lo;
        }
        while (hi > low && sign * compare(GetCell(hi, col), pivot, word) > 0) {
            --hi;
        }
        if (lo <= hi) {
            // Rows that compare equal are not swapped, which saves moving their storage.
            if (compare(GetCell(lo, col), GetCell(hi, col), word) != 0) {
                SwapRows(lo, hi);
            }
            ++lo;
            --hi;
        }
    }
    // Each side recurses only while it still has two or more rows. For example, rows 1..4 take row
    // 2's cell as pivot and split wherever lo and hi cross.
    if (low < hi) {
        QuickSortRows(compare, col, ascending, word, low, hi);
    }
    if (lo < high) {
        QuickSortRows(compare, col, ascending, word, lo, high);
    }
    return true;
}
