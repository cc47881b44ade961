// The mouse: selecting, dragging a divider to size a row or column, preparing an edit or a drag,
// the title tip, and scrolling while the button is held outside the cells.
#include "GridCtrl.h"

#include "ui/MessagePoint.h"

#include "ui/Gdi.h"

#include <algorithm>

bool CGridCtrl::PointInCellText(const CCellID& cell, POINT point) {
    RECT rect;
    CGridCellBase* gridCell = GetCell(cell.row, cell.col);
    if (!gridCell || !GetCellRect(cell.row, cell.col, rect)) {
        return false;
    }
    gridCell->GetTextRect(rect);
    return PtInRect(&rect, point) != 0;
}

// Drawing works by inverting a two-pixel band across the whole client area, so drawing the same
// line twice removes it. Callers erase the previous line by drawing again at its old coordinate
// before drawing the new one; if that pairing breaks, a stray line stays on screen.
void CGridCtrl::DrawSizingLine(bool vertical, int at) {
    HWND window = GetSafeHwnd();
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    RECT line = vertical ? RECT{at, client.top, at + 2, client.bottom}
                         : RECT{client.left, at, client.right, at + 2};
    InvertRect(dc, &line);
    ReleaseDC(window, dc);
}

// Finds which column the divider under the cursor belongs to, draws the first sizing line and
// confines the cursor to a band right of that column's left edge. Returns false when no column is
// left to size, and the caller then drops back to kMouseNothing.
bool CGridCtrl::StartColumnSizing(POINT point) {
    RECT visible;
    GetVisibleNonFixedCellRange(&visible);
    const int last = cols_ - 1;
    // A last column narrower than the capture range is hard to hit, so a press within that range
    // of the visible cells' right edge is taken as aimed at it.
    if (GetColumnWidth(last) < resizeCaptureRange_ && std::abs(point.x - visible.right) < resizeCaptureRange_) {
        clickDownCell_.col = last;
    }
    POINT origin;
    if (!GetCellOrigin(clickDownCell_.row, clickDownCell_.col, origin)) {
        return false;
    }
    // A press within the capture range of a cell's left edge grabs the divider of the column to
    // its left. For example, with a range of 3, a press at x=102 in a column starting at 100 sizes
    // the previous column. The narrow last column chosen above is kept as it is.
    if (point.x - origin.x < resizeCaptureRange_ &&
        !(clickDownCell_.col == last && GetColumnWidth(last) < resizeCaptureRange_)) {
        clickDownCell_.col--;
    }
    // Unless hidden columns may be unhidden by dragging, zero-width columns are passed over, so
    // the visible column next to the divider is the one sized.
    if (!hiddenColUnhide_) {
        while (clickDownCell_.col >= 0 && GetColumnWidth(clickDownCell_.col) <= 0) {
            clickDownCell_.col--;
        }
    }
    if (clickDownCell_.col < 0 || !GetCellOrigin(clickDownCell_.row, clickDownCell_.col, origin)) {
        return false;
    }
    DrawSizingLine(true, point.x);
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    // The band starts one pixel past the column's left edge, so the cursor, and the width set from
    // it on release, cannot go below one pixel. It is mapped to screen coordinates because
    // ClipCursor works in them; the RECT is handed over as its two corner POINTs.
    RECT band{origin.x + 1, client.top, origin.x + (client.right - GetFixedColumnWidth()) + 1,
              client.bottom};
    MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&band), 2);
    ClipCursor(&band);
    return true;
}

// Row counterpart of StartColumnSizing, with the same capture rules applied to heights. The
// pressed cell's column is used only to locate the row's origin.
bool CGridCtrl::StartRowSizing(POINT point) {
    RECT visible;
    GetVisibleNonFixedCellRange(&visible);
    const int last = rows_ - 1;
    if (GetRowHeight(last) < resizeCaptureRange_ && std::abs(point.y - visible.bottom) < resizeCaptureRange_) {
        clickDownCell_.row = last;
    }
    POINT origin;
    const int originCol = clickDownCell_.col;
    if (!GetCellOrigin(clickDownCell_.row, originCol, origin)) {
        return false;
    }
    if (point.y - origin.y < resizeCaptureRange_ &&
        !(clickDownCell_.row == last && GetRowHeight(last) < resizeCaptureRange_)) {
        clickDownCell_.row--;
    }
    if (!hiddenRowUnhide_) {
        while (clickDownCell_.row >= 0 && GetRowHeight(clickDownCell_.row) <= 0) {
            clickDownCell_.row--;
        }
    }
    if (clickDownCell_.row < 0 || !GetCellOrigin(clickDownCell_.row, originCol, origin)) {
        return false;
    }
    DrawSizingLine(false, point.y);
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    RECT band{client.left, origin.y + 1, client.right,
              origin.y + (client.bottom - GetFixedRowHeight()) + 1};
    MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&band), 2);
    ClipCursor(&band);
    return true;
}

// Chooses mouseMode_ for the whole gesture: prepare edit, prepare drag, size a column or row, or
// select. OnMouseMove and OnLButtonUp then act on that mode and on the clickDownPoint_ and
// clickDownCell_ recorded here.
LRESULT CGridCtrl::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    const bool ctrl = (wParam & MK_CONTROL) != 0;
    const bool shift = (wParam & MK_SHIFT) != 0;
    HWND window = GetSafeHwnd();
    SetFocus(window);
    draggedColumn_ = -1;
    leftButtonDown_ = true;
    clickDownPoint_ = point;
    clickDownCell_ = GetCellFromPt(point);
    // A press outside every cell still marks the button as down. OnMouseMove then sees an invalid
    // clickDownCell_ and only tracks the point.
    if (!IsValid(clickDownCell_)) {
        return 0;
    }
    draggedRow_ = clickDownCell_.row;
    // Without Shift the pressed cell becomes the selection anchor. With Shift the old anchor is
    // kept, or, if there is none, the focus cell becomes the anchor.
    if (!shift) {
        selectionStart_ = clickDownCell_;
    } else if (!IsValid(selectionStart_)) {
        selectionStart_ = focusCell_;
    }
    // Any edit in progress ends before the press reaches the cell and before the selection
    // changes.
    EndEditing();
    if (CGridCellBase* cell = GetCell(clickDownCell_.row, clickDownCell_.col)) {
        cell->OnClickDown(GetPointClicked(clickDownCell_.row, clickDownCell_.col, point));
    }
    const bool inText = PointInCellText(clickDownCell_, point);
    // A second press on the text of the focused, editable cell, without Ctrl, waits for the
    // release to start editing. The return here sets no capture and no timer.
    if (clickDownCell_ == focusCell_ && !ctrl && inText &&
        IsCellEditable(clickDownCell_)) {
        mouseMode_ = kMousePrepareEdit;
        return 0;
    }
    if (IsCellSelected(clickDownCell_.row, clickDownCell_.col)) {
        SetFocusCell(clickDownCell_);
        // With Ctrl, a press on a selected cell is handed to SelectRows or SelectCells, and the
        // handler stops without taking capture.
        if (ctrl) {
            if (listMode_) {
                SelectRows(clickDownCell_, false, false);
            } else {
                SelectCells(clickDownCell_, false, false);
            }
            return 0;
        }
        if (allowDragAndDrop_) {
            mouseMode_ = kMousePrepareDrag;
        }
    } else if (mouseMode_ != kMouseOverColDivide && mouseMode_ != kMouseOverRowDivide) {
        const bool inFixed = clickDownCell_.row < fixedRows_ || clickDownCell_.col < fixedCols_;
        SetFocusCell(inFixed ? CCellID() : clickDownCell_);
    }
    // Capture keeps moves and the release arriving here even once the cursor leaves the window.
    SetCapture(window);
    // The divider modes are normally already set by OnMouseMove. A press that came without a move
    // before it is tested here.
    if (mouseMode_ == kMouseNothing) {
        if (allowColumnResize_ && MouseOverColumnResizeArea(point)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            mouseMode_ = kMouseOverColDivide;
        } else if (allowRowResize_ && MouseOverRowResizeArea(point)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
            mouseMode_ = kMouseOverRowDivide;
        }
    }
    if (mouseMode_ == kMouseOverColDivide) {
        mouseMode_ = StartColumnSizing(point) ? kMouseSizingCol : kMouseNothing;
    } else if (mouseMode_ == kMouseOverRowDivide) {
        mouseMode_ = StartRowSizing(point) ? kMouseSizingRow : kMouseNothing;
    } else if (mouseMode_ != kMousePrepareDrag) {
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, LVN_ITEMCHANGING);
        previousSelection_.clear();
        // previousSelection_ keeps the selection as it was before a Ctrl press and is empty
        // otherwise.
        if (ctrl) {
            previousSelection_ = selectedCells_;
        }
        if (clickDownCell_.row < fixedRows_) {
            OnFixedRowClick(clickDownCell_);
            // With column reordering on, a press on a non-fixed header cell clears the selection
            // and prepares to drag that column.
            if (columnReorderByDrag_ && clickDownCell_.col >= fixedCols_) {
                ResetSelectedRange();
                mouseMode_ = kMousePrepareDrag;
                draggedColumn_ = clickDownCell_.col;
            }
        } else if (clickDownCell_.col < fixedCols_) {
            OnFixedColumnClick(clickDownCell_);
        } else {
            mouseMode_ = listMode_ ? kMouseSelectRows : kMouseSelectCells;
            OnSelecting(clickDownCell_);
        }
        // The first timer tick only records the cell under the cursor, so scrolling starts one
        // period after the press.
        skipFirstTick_ = true;
        lastMouseCell_ = clickDownCell_;
        timerId_ = SetTimer(window, kAutoScrollTimerId, timerPeriod_, nullptr);
    }
    lastMousePoint_ = point;
    return 0;
}

// Shows nothing while the right button is down, while the cell is being edited, when tips are off,
// or when the cell gives no tip text or no tip rectangle. The full cell rectangle is passed along
// with the text rectangle.
void CGridCtrl::ShowTitleTipFor(const CCellID& cell) {
    CGridCellBase* gridCell = GetCell(cell.row, cell.col);
    RECT rect;
    if (!gridCell || !titleTips_ || rightButtonDown_ || gridCell->IsEditing() ||
        !GetCellRect(cell.row, cell.col, rect)) {
        return;
    }
    const std::wstring text = gridCell->GetTipText();
    RECT textRect = rect;
    if (text.empty() || !gridCell->GetTipTextRect(textRect)) {
        return;
    }
    titleTip_.Show(textRect, text, 0, &rect, gridCell->GetFont(), titleTipText_, titleTipBack_);
}

// With the button up, or with nothing chosen at the press, a move only tracks whether the cursor
// is over a divider, so the next press knows what to do; over a plain cell it passes the hover to
// the cell and its title tip. With the button down, it carries on the gesture OnLButtonDown chose.
LRESULT CGridCtrl::OnMouseMove(WPARAM, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    // Outside the client area a move is ignored unless a drag is under way.
    if (!PtInRect(&client, point) && mouseMode_ != kMouseDragging) {
        return 0;
    }
    if (!leftButtonDown_ || mouseMode_ == kMouseNothing) {
        int mode = kMouseNothing;
        LPCWSTR cursor = IDC_ARROW;
        if (allowColumnResize_ && MouseOverColumnResizeArea(point)) {
            mode = kMouseOverColDivide;
            cursor = IDC_SIZEWE;
        } else if (allowRowResize_ && MouseOverRowResizeArea(point)) {
            mode = kMouseOverRowDivide;
            cursor = IDC_SIZENS;
        }
        // The state left by a right click ends at the first move.
        if (mouseMode_ == kMouseAfterRightClick) {
            mouseMode_ = kMouseNothing;
        }
        if (mode != mouseMode_) {
            SetCursor(LoadCursorW(nullptr, cursor));
            mouseMode_ = mode;
        }
        if (mouseMode_ == kMouseNothing) {
            const CCellID cell = GetCellFromPt(point);
            if (CGridCellBase* gridCell = GetCell(cell.row, cell.col)) {
                gridCell->OnMouseOver(GetPointClicked(cell.row, cell.col, point));
                ShowTitleTipFor(cell);
            }
        }
        lastMousePoint_ = point;
        return 0;
    }
    if (!IsValid(clickDownCell_)) {
        lastMousePoint_ = point;
        return 0;
    }
    switch (mouseMode_) {
    case kMouseSelectAll:
        break;
    case kMouseSelectCols:
    case kMouseSelectRows:
    case kMouseSelectCells: {
        const CCellID cell = GetCellFromPt(point);
        if (IsValid(cell) && cell != focusCell_) {
            OnSelecting(cell);
            // In cell selection the focus follows the cursor only into non-fixed cells; row and
            // column selection also let it land on fixed cells.
            if ((cell.row >= fixedRows_ && cell.col >= fixedCols_) ||
                mouseMode_ != kMouseSelectCells) {
                SetFocusCell(cell);
            }
        }
        break;
    }
    case kMouseSizingRow:
        // The line at lastMousePoint_ is erased before the new one is drawn. This only works
        // because lastMousePoint_ is updated at the end of every move.
        DrawSizingLine(false, lastMousePoint_.y);
        DrawSizingLine(false, point.y);
        break;
    case kMouseSizingCol:
        DrawSizingLine(true, lastMousePoint_.x);
        DrawSizingLine(true, point.x);
        break;
    // Moving with the button down after a press on the focused cell's text, or on a selected cell,
    // prepares a drag instead of an edit and calls OnBeginDrag.
    case kMousePrepareEdit:
    case kMousePrepareDrag:
        mouseMode_ = kMousePrepareDrag;
        OnBeginDrag();
        break;
    default:
        break;
    }
    lastMousePoint_ = point;
    return 0;
}

// Cursor clipping, capture and the timer are released whatever the mode. The gesture is then
// finished, mouseMode_ is reset, and, when the press was on a cell, WM_COMMAND is posted to the
// parent with the control's ID and code 0.
LRESULT CGridCtrl::OnLButtonUp(WPARAM, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    HWND window = GetSafeHwnd();
    leftButtonDown_ = false;
    ClipCursor(nullptr);
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (timerId_) {
        KillTimer(window, timerId_);
        timerId_ = 0;
    }
    // A release exactly at the press point leaves a column or row at the size it had.
    const bool samePoint = point.x == clickDownPoint_.x && point.y == clickDownPoint_.y;
    switch (mouseMode_) {
    // This mode is only set when the press was on the focus cell, so editing starts in the cell
    // that was pressed.
    case kMousePrepareEdit:
        OnEditCell(focusCell_.row, focusCell_.col, GetPointClicked(focusCell_.row, focusCell_.col, point),
                   VK_LBUTTON);
        break;
    // A press on a selected cell, released without a drag, counts as a click. ResetSelectedRange
    // runs between the changing and changed notifications.
    case kMousePrepareDrag:
        if (CGridCellBase* cell = GetCell(focusCell_.row, focusCell_.col)) {
            cell->OnClick(GetPointClicked(focusCell_.row, focusCell_.col, point));
        }
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, NM_CLICK);
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, LVN_ITEMCHANGING);
        ResetSelectedRange();
        SendMessageToParent(focusCell_.row, focusCell_.col, LVN_ITEMCHANGED);
        break;
    case kMouseSizingCol: {
        DrawSizingLine(true, lastMousePoint_.x);
        POINT origin;
        // A release at (0,0) is ignored as well. The new width is the release x minus the column's
        // left edge: an origin at 100 and a release at 160 give 60. The floor is 0 when columns
        // may be hidden, otherwise 1.
        if (!samePoint && !(point.x == 0 && point.y == 0) &&
            GetCellOrigin(clickDownCell_.row, clickDownCell_.col, origin)) {
            SetColumnWidth(clickDownCell_.col, std::max<int>(point.x - origin.x, allowColumnHide_ ? 0 : 1));
            ResetScrollBars();
            Refresh();
        }
        break;
    }
    case kMouseSizingRow: {
        DrawSizingLine(false, lastMousePoint_.y);
        POINT origin;
        if (!samePoint && !(point.x == 0 && point.y == 0) &&
            GetCellOrigin(clickDownCell_.row, clickDownCell_.col, origin)) {
            SetRowHeight(clickDownCell_.row, std::max<int>(point.y - origin.y, allowRowHide_ ? 0 : 1));
            ResetScrollBars();
            Refresh();
        }
        break;
    }
    default:
        SendMessageToParent(focusCell_.row, focusCell_.col, LVN_ITEMCHANGED);
        if (CGridCellBase* cell = GetCell(focusCell_.row, focusCell_.col)) {
            cell->OnClick(GetPointClicked(focusCell_.row, focusCell_.col, point));
        }
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, NM_CLICK);
        break;
    }
    mouseMode_ = kMouseNothing;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (IsValid(clickDownCell_)) {
        HWND owner = GetParent(window);
        if (owner) {
            PostMessageW(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0),
                         reinterpret_cast<LPARAM>(window));
        }
    }
    return 0;
}

// On a divider, which OnMouseMove marks by setting the mode, the column or row before it is
// autosized. Over a plain cell, a double-click on the text of a non-fixed cell starts editing. The
// default handler runs in every case.
LRESULT CGridCtrl::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    const CCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        return Default(WM_LBUTTONDBLCLK, wParam, lParam);
    }
    if (mouseMode_ == kMouseOverColDivide) {
        POINT origin;
        int col = cell.col;
        // Same divider rule as StartColumnSizing, without the narrow-last-column case, and it
        // always passes over zero-width columns.
        if (GetCellOrigin(cell.row, col, origin) && point.x - origin.x < resizeCaptureRange_) {
            --col;
        }
        while (col >= 0 && GetColumnWidth(col) <= 0) {
            --col;
        }
        if (col >= 0) {
            AutoSizeColumn(col, autoSizeStyle_);
            Refresh();
        }
    } else if (mouseMode_ == kMouseOverRowDivide) {
        POINT origin;
        int row = cell.row;
        if (GetCellOrigin(row, cell.col, origin) && point.y - origin.y < resizeCaptureRange_) {
            --row;
        }
        while (row >= 0 && GetRowHeight(row) <= 0) {
            --row;
        }
        if (row >= 0) {
            AutoSizeRow(row);
            Refresh();
        }
    } else if (mouseMode_ == kMouseNothing) {
        const bool inText = PointInCellText(cell, point);
        const bool dataCell = cell.row >= fixedRows_ && cell.col >= fixedCols_;
        // IsValid(clickDownCell_) requires the first click of the pair to have landed on a cell.
        if (dataCell && IsValid(clickDownCell_) && inText) {
            OnEditCell(cell.row, cell.col, GetPointClicked(cell.row, cell.col, point), VK_LBUTTON);
        } else if (listMode_) {
            if (!IsValid(cell)) {
                return Default(WM_LBUTTONDBLCLK, wParam, lParam);
            }
            if (dataCell && inText) {
                OnEditCell(cell.row, cell.col, GetPointClicked(cell.row, cell.col, point), VK_LBUTTON);
            }
        }
        if (CGridCellBase* gridCell = GetCell(cell.row, cell.col)) {
            gridCell->OnDblClick(GetPointClicked(cell.row, cell.col, point));
        }
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    }
    return Default(WM_LBUTTONDBLCLK, wParam, lParam);
}

// kMouseAfterRightClick is cleared by the next mouse move. The focus is moved to the cell, clamped
// to the non-fixed area: with one fixed row, a right click on header cell (0,3) focuses (1,3). A
// click outside the cells only notifies the parent with -1,-1.
LRESULT CGridCtrl::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    mouseMode_ = kMouseAfterRightClick;
    Default(WM_RBUTTONUP, wParam, lParam);
    rightButtonDown_ = false;
    EndEditing();
    CCellID cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, NM_RCLICK);
        return 0;
    }
    SetFocusCell(-1, -1);
    SetFocusCell(std::max(cell.row, fixedRows_), std::max(cell.col, fixedCols_));
    if (CGridCellBase* gridCell = GetCell(cell.row, cell.col)) {
        gridCell->OnRClick(GetPointClicked(cell.row, cell.col, point));
    }
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
    return 0;
}

// Only the client area is handled here. Over a divider the sizing cursor is kept, and a drag
// leaves the cursor alone. Otherwise the cell under the cursor sets it and supplies the return
// value, and the arrow is used where there is no cell.
LRESULT CGridCtrl::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT) {
        return Default(WM_SETCURSOR, wParam, lParam);
    }
    switch (mouseMode_) {
    case kMouseOverRowDivide:
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    case kMouseOverColDivide:
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    case kMouseDragging:
        return TRUE;
    default:
        break;
    }
    const DWORD position = GetMessagePos();
    // GetMessagePos packs screen coordinates into 16-bit halves. Casting to short keeps negative
    // values, which occur left of or above the primary monitor.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(GetSafeHwnd(), &point);
    const CCellID cell = GetCellFromPt(point);
    if (CGridCellBase* gridCell = GetCell(cell.row, cell.col)) {
        return gridCell->OnSetCursor();
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// When capture passes to another window, the auto-scroll timer stops and a drag under way is
// abandoned. A change of capture to this same window keeps both.
LRESULT CGridCtrl::OnCaptureChanged(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd()) {
        if (timerId_) {
            KillTimer(GetSafeHwnd(), timerId_);
            timerId_ = 0;
        }
        if (mouseMode_ == kMouseDragging) {
            mouseMode_ = kMouseNothing;
        }
    }
    return Default(WM_CAPTURECHANGED, wParam, lParam);
}

LRESULT CGridCtrl::OnTimer(WPARAM wParam, LPARAM lParam) {
    if (wParam != kAutoScrollTimerId) {
        return Default(WM_TIMER, wParam, lParam);
    }
    AutoScrollTick();
    return 0;
}

// While the button is held with the cursor above or below, or left or right of, the non-fixed
// cells, each tick moves the focus one cell toward the cursor. It sends an arrow key so the key
// handler scrolls, then extends the selection to the new cell.
void CGridCtrl::AutoScrollTick() {
    HWND window = GetSafeHwnd();
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    RECT client;
    GetClientRect(window, &client);
    const CCellID underCursor = GetCellFromPt(point);
    if (!skipFirstTick_) {
        const int fixedHeight = GetFixedRowHeight();
        const int fixedWidth = GetFixedColumnWidth();
        // The edge cell is found from a probe point just inside the scrolled area, with the other
        // coordinate clamped into the client area.
        if (point.y < fixedHeight || point.y > client.bottom) {
            POINT probe{std::clamp<LONG>(point.x, 0, client.right),
                        point.y < fixedHeight ? fixedHeight + 1 : client.bottom};
            CCellID cell = GetCellFromPt(probe);
            if (point.y > client.bottom) {
                // Below the window, the target is the next row down, bounded by the last row.
                if (cell.row < rows_ - 1) {
                    cell.row++;
                }
                if (cell != focusCell_ && IsValid(cell)) {
                    SetFocusCell(cell);
                    SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
                }
            } else if (underCursor.row != lastMouseCell_.row || point.y < 0) {
                if (cell.row > fixedRows_ + 1) {
                    cell.row--;
                }
                if (cell != focusCell_ && IsValid(cell)) {
                    SetFocusCell(cell);
                    SendMessageW(window, WM_KEYDOWN, VK_UP, 0);
                }
            }
            if (IsValid(cell)) {
                SetFocusCell(cell);
                OnSelecting(cell);
            }
        }
        if (point.x < fixedWidth || point.x > client.right) {
            POINT probe{point.x < fixedWidth ? fixedWidth + 1 : client.right,
                        std::clamp<LONG>(point.y, 0, client.bottom)};
            CCellID cell = GetCellFromPt(probe);
            if (point.x > client.right) {
                if (cell.col < cols_ - 1) {
                    cell.col++;
                }
                if (cell != focusCell_ && IsValid(cell)) {
                    SetFocusCell(cell);
                    SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
                }
            } else if (underCursor.col != lastMouseCell_.col || point.x < 0) {
                if (cell.col > fixedCols_ + 1) {
                    cell.col--;
                }
                if (cell != focusCell_ && IsValid(cell)) {
                    SetFocusCell(cell);
                    SendMessageW(window, WM_KEYDOWN, VK_LEFT, 0);
                }
            }
            if (IsValid(cell)) {
                SetFocusCell(cell);
                OnSelecting(cell);
            }
        }
    }
    skipFirstTick_ = false;
    // lastMouseCell_ gives the next tick the cell to compare against.
    lastMouseCell_ = underCursor;
}
