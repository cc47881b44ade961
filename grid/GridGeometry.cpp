// Where cells lie in the client area at the current scroll positions, and which cell lies under a
// point. Fixed rows and columns never scroll; hidden rows and columns take no room.
#include "GridCtrl.h"

#include <algorithm>

// Scroll positions are compared with sums of pixel sizes, so they are in pixels. Each loop stops
// at the first row or column whose start edge is at or past the scroll position, but never past
// the last one. Example: one fixed column, widths of 50 and a horizontal position of 60: the sums
// run 0, 50, 100, so col ends at 3, the first column starting at or past 60. The result stays
// cached until a forced call.
CCellID CGridCtrl::GetTopLeftNonFixedCell(bool force) {
    if (topLeftCache_.IsValid() && !force) {
        return topLeftCache_;
    }
    const int vertical = GetScrollPos32(SB_VERT);
    const int horizontal = GetScrollPos32(SB_HORZ);
    int col = fixedCols_;
    for (int sum = 0; sum < horizontal && col < cols_ - 1; ++col) {
        sum += GetColumnWidth(col);
    }
    int row = fixedRows_;
    for (int sum = 0; sum < vertical && row < rows_ - 1; ++row) {
        sum += GetRowHeight(row);
    }
    topLeftCache_ = CCellID(row, col);
    return topLeftCache_;
}

// Fixed cells are measured from the client origin. Scrolling cells are measured from the end of
// the fixed band, starting at the top-left cell. The top-left cell is looked up only when the cell
// has a scrolling row or column. A scrolling row or column that lies before the top-left cell has
// no origin, and the call returns false.
bool CGridCtrl::GetCellOrigin(int row, int col, POINT& origin) {
    if (!IsValid(row, col)) {
        return false;
    }
    CCellID topLeft;
    if (col >= fixedCols_ || row >= fixedRows_) {
        topLeft = GetTopLeftNonFixedCell();
    }
    if ((row >= fixedRows_ && row < topLeft.row) || (col >= fixedCols_ && col < topLeft.col)) {
        return false;
    }
    origin.x = 0;
    if (col < fixedCols_) {
        for (int i = 0; i < col; ++i) {
            origin.x += GetColumnWidth(i);
        }
    } else {
        origin.x = GetFixedColumnWidth();
        for (int i = topLeft.col; i < col; ++i) {
            origin.x += GetColumnWidth(i);
        }
    }
    origin.y = 0;
    if (row < fixedRows_) {
        for (int i = 0; i < row; ++i) {
            origin.y += GetRowHeight(i);
        }
    } else {
        origin.y = GetFixedRowHeight();
        for (int i = topLeft.row; i < row; ++i) {
            origin.y += GetRowHeight(i);
        }
    }
    return true;
}

bool CGridCtrl::GetCellRect(int row, int col, RECT& rect) {
    POINT origin;
    if (!GetCellOrigin(row, col, origin)) {
        return false;
    }
    // Right and bottom are inclusive. Example: origin (100, 20), width 50 and height 18 give right
    // 149 and bottom 37.
    rect = {origin.x, origin.y, origin.x + GetColumnWidth(col) - 1,
            origin.y + GetRowHeight(row) - 1};
    return true;
}

// Returns the point as an offset from the cell's top-left corner. Returns {0, 0} when the cell has
// no origin on screen.
POINT CGridCtrl::GetPointClicked(int row, int col, POINT point) {
    POINT origin;
    if (!GetCellOrigin(row, col, origin)) {
        return {0, 0};
    }
    return {point.x - origin.x, point.y - origin.y};
}

// Each axis is searched on its own. A negative coordinate, or one in the fixed band when
// allowFixed is false, gives -1. Otherwise widths are added until the running edge passes the
// point. Example: fixed width 40, top-left column 3 and widths of 50 give edges 90 and 140 for x =
// 100, so the column is 4. A point past the last cell leaves that part of the result at its
// default value.
CCellID CGridCtrl::GetCellFromPt(POINT point, bool allowFixed) {
    CCellID topLeft = GetTopLeftNonFixedCell();
    if (!allowFixed && !IsValid(topLeft)) {
        return CCellID();
    }
    CCellID cell;
    const int fixedWidth = GetFixedColumnWidth();
    if (point.x < 0 || (!allowFixed && point.x < fixedWidth)) {
        cell.col = -1;
    } else if (point.x < fixedWidth) {
        int x = 0;
        for (int col = 0; col < fixedCols_; ++col) {
            x += GetColumnWidth(col);
            if (x > point.x) {
                cell.col = col;
                break;
            }
        }
    } else {
        int x = fixedWidth;
        for (int col = topLeft.col; col >= 0 && col < cols_; ++col) {
            x += GetColumnWidth(col);
            if (x > point.x) {
                cell.col = col;
                break;
            }
        }
    }
    const int fixedHeight = GetFixedRowHeight();
    if (point.y < 0 || (!allowFixed && point.y < fixedHeight)) {
        cell.row = -1;
    } else if (point.y < fixedHeight) {
        int y = 0;
        for (int row = 0; row < fixedRows_; ++row) {
            y += GetRowHeight(row);
            if (y > point.y) {
                cell.row = row;
                break;
            }
        }
    } else {
        int y = fixedHeight;
        for (int row = topLeft.row; row >= 0 && row < rows_; ++row) {
            y += GetRowHeight(row);
            if (y > point.y) {
                cell.row = row;
                break;
            }
        }
    }
    return cell;
}

// Adds sizes from index first, starting at the pixel start, until end reaches limit. It then
// clamps end to limit and returns that index. When the sizes run out first, it returns count and
// end holds the total, so callers clamp the index to count - 1.
int CGridCtrl::LastIndexWithin(bool rows, int first, int count, int start, int limit,
                               int& end) const {
    end = start;
    int index = first;
    for (; index >= 0 && index < count; ++index) {
        end += rows ? GetRowHeight(index) : GetColumnWidth(index);
        if (end >= limit) {
            end = limit;
            break;
        }
    }
    return index;
}

// Rows always start at the top-left scrolling row. Columns are either the fixed ones from 0 or the
// scrolling ones from the top-left column. rect covers the client area from 0 to the right and
// bottom edges reached, which is less than the client size when the cells end early.
CCellRange CGridCtrl::VisibleRange(bool fixedColumns, RECT* rect, bool force) {
    RECT client{};
    GetClientRect(GetSafeHwnd(), &client);
    const CCellID topLeft = GetTopLeftNonFixedCell(force);
    int bottom = 0;
    int right = 0;
    const int lastRow = std::min(
        LastIndexWithin(true, topLeft.row, rows_, GetFixedRowHeight(), client.bottom, bottom),
        rows_ - 1);
    const int firstCol = fixedColumns ? 0 : topLeft.col;
    const int lastCol = std::min(
        fixedColumns ? LastIndexWithin(false, 0, fixedCols_, 0, client.right, right)
                     : LastIndexWithin(false, topLeft.col, cols_, GetFixedColumnWidth(),
                                       client.right, right),
        cols_ - 1);
    if (rect) {
        *rect = {0, 0, right, bottom};
    }
    return CCellRange(topLeft.row, firstCol, lastRow, lastCol);
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(RECT* rect, bool force) {
    return VisibleRange(false, rect, force);
}

CCellRange CGridCtrl::GetVisibleFixedCellRange(RECT* rect, bool force) {
    return VisibleRange(true, rect, force);
}

// A cell counts as visible when its start edge lies before the client's right and bottom edges. A
// cell that is only partly shown still counts. The loops stop early once the running edge passes
// the client edge.
bool CGridCtrl::IsCellVisible(int row, int col) {
    HWND window = GetSafeHwnd();
    if (!window) {
        return false;
    }
    CCellID topLeft;
    if (col >= fixedCols_ || row >= fixedRows_) {
        topLeft = GetTopLeftNonFixedCell();
        if ((col >= fixedCols_ && col < topLeft.col) || (row >= fixedRows_ && row < topLeft.row)) {
            return false;
        }
    }
    RECT client;
    GetClientRect(window, &client);
    const int firstCol = col < fixedCols_ ? 0 : topLeft.col;
    int x = col < fixedCols_ ? 0 : GetFixedColumnWidth();
    for (int i = firstCol; i < col; ++i) {
        if (x >= client.right) {
            return false;
        }
        x += GetColumnWidth(i);
    }
    if (x >= client.right) {
        return false;
    }
    const int firstRow = row < fixedRows_ ? 0 : topLeft.row;
    int y = row < fixedRows_ ? 0 : GetFixedRowHeight();
    for (int i = firstRow; i < row; ++i) {
        if (y >= client.bottom) {
            return false;
        }
        y += GetRowHeight(i);
    }
    return y < client.bottom;
}

bool CGridCtrl::IsCellFullyVisible(int row, int col) {
    if (!IsCellVisible(row, col)) {
        return false;
    }
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    POINT origin;
    if (!GetCellOrigin(row, col, origin)) {
        return false;
    }
    // Fixed columns skip the right-edge test. A scrolling cell must end strictly before the client
    // edge, and every cell must also end strictly before the bottom edge.
    if (col >= fixedCols_ && origin.x + GetColumnWidth(col) >= client.right) {
        return false;
    }
    return origin.y + GetRowHeight(row) < client.bottom;
}

// The range starts inverted, with minimums at rows_ and cols_ and maximums at -1. An empty
// selection therefore comes back with min above max, and each selected cell only widens the range.
CCellRange CGridCtrl::GetSelectedCellRange() const {
    CCellRange range(rows_, cols_, -1, -1);
    for (const auto& [key, cell] : selectedCells_) {
        range.SetMinRow(std::min(range.GetMinRow(), cell.row));
        range.SetMinCol(std::min(range.GetMinCol(), cell.col));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
        range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
    }
    return range;
}

// Only points in the fixed header rows count. A point is in the area when it lies within
// resizeCaptureRange_ pixels of the cell's left edge (not for column 0) or of its right edge.
// Example: range 3, origin 100 and width 50 give hits at x 100 to 102 and x 148 to 149.
bool CGridCtrl::MouseOverColumnResizeArea(POINT point) {
    if (point.y >= GetFixedRowHeight()) {
        return false;
    }
    const CCellID cell = GetCellFromPt(point);
    POINT origin;
    if (!GetCellOrigin(cell.row, cell.col, origin)) {
        return false;
    }
    const int endX = origin.x + GetColumnWidth(cell.col);
    return (point.x - origin.x < resizeCaptureRange_ && cell.col != 0) ||
           endX - point.x < resizeCaptureRange_;
}

// This is the row version of the column test. It uses the fixed column band, the top and bottom
// edges, and row 0 has no top grip.
bool CGridCtrl::MouseOverRowResizeArea(POINT point) {
    if (point.x >= GetFixedColumnWidth()) {
        return false;
    }
    const CCellID cell = GetCellFromPt(point);
    POINT origin;
    if (!GetCellOrigin(cell.row, cell.col, origin)) {
        return false;
    }
    const int endY = origin.y + GetRowHeight(cell.row);
    return (point.y - origin.y < resizeCaptureRange_ && cell.row != 0) ||
           endY - point.y < resizeCaptureRange_;
}
