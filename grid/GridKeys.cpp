// The keyboard: moving the focus cell (and the selection with it), paging, and the keys that
// start an edit or a clipboard command.
#include "GridCtrl.h"

#include <algorithm>

namespace {

// GetKeyState sets the high bit while a key is held, which makes the SHORT negative.
bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

// The result of one navigation key. next starts at the focus cell. Done means the key was fully
// handled and nothing more happens. The scroll flags ask for SB_ENDSCROLL at the end, and
// lineChange marks a Tab that wrapped to another row.
struct CGridCtrl::KeyMove {
    enum class Result { Default, Done, Moved };
    CCellID next;
    bool horizontalScroll = false;
    bool verticalScroll = false;
    bool lineChange = false;
    Result result = Result::Moved;
};

LRESULT CGridCtrl::OnGetDlgCode(WPARAM, LPARAM) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // With Ctrl held the grid does not claim Tab, so Ctrl+Tab goes to the dialog.
    if (handleTabKey_ && !KeyDown(VK_CONTROL)) {
        code |= DLGC_WANTTAB;
    }
    return code;
}

// Steps from col by step up to limit, which is inclusive in both directions, and skips hidden
// columns of zero width. Returns -1 when none is found. Example: from column 2 with limit 5, where
// column 3 is hidden and column 4 has width 30, the result is 4.
int CGridCtrl::NextVisibleColumn(int col, int step, int limit) const {
    for (int c = col + step; step < 0 ? c >= limit : c <= limit; c += step) {
        if (GetColumnWidth(c) > 0) {
            return c;
        }
    }
    return -1;
}

int CGridCtrl::NextVisibleRow(int row, int step, int limit) const {
    for (int r = row + step; step < 0 ? r >= limit : r <= limit; r += step) {
        if (GetRowHeight(r) > 0) {
            return r;
        }
    }
    return -1;
}

// Returns false for keys it does not handle, so the caller passes them to default processing. It
// changes only move.next and the flags, except for the keys that act at once: Delete, Tab when it
// leaves the grid, paging and F2.
bool CGridCtrl::MoveFocusByKey(UINT key, KeyMove& move) {
    HWND window = GetSafeHwnd();
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    CCellID& next = move.next;
    switch (key) {
    case VK_DELETE:
        CutSelectedText();
        return true;
    case VK_LEFT:
    case VK_TAB:
        // A forward Tab goes to the next visible column. At a row's end it wraps to the first
        // scrolling column of the next visible row. At the last cell it stays put.
        if (key == VK_TAB && !shift) {
            if (tabLeavesGrid_) {
                SendMessageW(GetParent(window), WM_NEXTDLGCTL, 0, 0);
                move.result = KeyMove::Result::Done;
                return true;
            }
            if (const int col = NextVisibleColumn(next.col, +1, cols_ - 1); col >= 0) {
                next.col = col;
            } else if (const int row = NextVisibleRow(next.row, +1, rows_ - 1); row >= 0) {
                next.row = row;
                next.col = fixedCols_;
                move.lineChange = true;
            }
            return true;
        }
        // Left and Shift+Tab step back, stopping at the first scrolling column. Only Shift+Tab
        // wraps, to the last column of the previous visible row.
        if (const int col = NextVisibleColumn(next.col, -1, fixedCols_); col >= 0) {
            next.col = col;
        } else if (key == VK_TAB) {
            if (const int row = NextVisibleRow(next.row, -1, fixedRows_); row >= 0) {
                next.row = row;
                next.col = cols_ - 1;
                move.lineChange = true;
            }
        }
        return true;
    case VK_RIGHT:
        if (const int col = NextVisibleColumn(next.col, +1, cols_ - 1); col >= 0) {
            next.col = col;
        }
        return true;
    case VK_UP:
        if (const int row = NextVisibleRow(next.row, -1, fixedRows_); row >= 0) {
            next.row = row;
        }
        return true;
    case VK_DOWN:
        if (const int row = NextVisibleRow(next.row, +1, rows_ - 1); row >= 0) {
            next.row = row;
        }
        return true;
    // Pages by the scroll bar, then moves the focus by as many rows as the top row moved. Example:
    // the top moves from 5 to 25, so focus row 8 becomes 28, clamped to the grid. When nothing
    // scrolled, the focus jumps to the first or last scrolling row.
    case VK_PRIOR:
    case VK_NEXT: {
        const int before = GetTopLeftNonFixedCell().row;
        SendMessageW(window, WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
        move.verticalScroll = true;
        const int moved = GetTopLeftNonFixedCell().row - before;
        if (moved == 0) {
            next.row = key == VK_PRIOR ? fixedRows_ : rows_ - 1;
        } else {
            next.row = std::clamp(next.row + moved, fixedRows_, rows_ - 1);
        }
        return true;
    }
    // Home goes to the first visible scrolling column, and Ctrl+Home also goes to the first row.
    // The skip loops stop at the last row or column even when everything is hidden.
    case VK_HOME:
        SendMessageW(window, WM_HSCROLL, SB_LEFT, 0);
        move.horizontalScroll = true;
        if (ctrl) {
            SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
            move.verticalScroll = true;
            next.row = fixedRows_;
        }
        next.col = fixedCols_;
        while (next.col < cols_ - 1 && GetColumnWidth(next.col) <= 0) {
            ++next.col;
        }
        while (next.row < rows_ - 1 && GetRowHeight(next.row) <= 0) {
            ++next.row;
        }
        return true;
    case VK_END:
        SendMessageW(window, WM_HSCROLL, SB_RIGHT, 0);
        move.horizontalScroll = true;
        if (ctrl) {
            SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
            move.verticalScroll = true;
            next.row = rows_ - 1;
        }
        next.col = cols_ - 1;
        while (next.col > fixedCols_ && GetColumnWidth(next.col) <= 0) {
            --next.col;
        }
        while (next.row > fixedRows_ && GetRowHeight(next.row) <= 0) {
            --next.row;
        }
        return true;
    // F2 opens the editor on the focus cell with VK_LBUTTON as the starting key.
    case VK_F2:
        OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, VK_LBUTTON);
        move.result = KeyMove::Result::Done;
        return true;
    default:
        return false;
    }
}

LRESULT CGridCtrl::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    if (!IsValid(focusCell_)) {
        return Default(WM_KEYDOWN, wParam, lParam);
    }
    const UINT key = static_cast<UINT>(wParam);
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    HWND window = GetSafeHwnd();
    // Ctrl with Shift falls through, so Ctrl+Shift keys reach navigation.
    if (ctrl && !shift) {
        // Without a frame's accelerators the grid still answers the usual edit keys.
        switch (key) {
        case 'A':
            OnEditSelectAll();
            return 0;
        case 'C':
        case VK_INSERT:
            OnEditCopy();
            return 0;
        case 'X':
            OnEditCut();
            return 0;
        case 'V':
            OnEditPaste();
            return 0;
        case VK_ADD:
            AutoSizeColumns();
            Refresh();
            return 0;
        default:
            break;
        }
    }
    if (shift && key == VK_INSERT) {
        OnEditPaste();
        return 0;
    }
    KeyMove move;
    move.next = focusCell_;
    if (!MoveFocusByKey(key, move)) {
        return Default(WM_KEYDOWN, wParam, lParam);
    }
    if (move.result == KeyMove::Result::Done) {
        return 0;
    }
    const CCellID next = move.next;
    // Nothing to do when the focus did not move and the cell is already fully shown.
    if (next == focusCell_ && IsCellFullyVisible(next.row, next.col)) {
        return 0;
    }
    // Keys update the selection only while no mouse operation is running. The mode is set just for
    // the OnSelecting call. Shift keeps the old anchor and so extends the selection, but Tab
    // always resets the anchor.
    if (mouseMode_ == kMouseNothing) {
        previousSelection_.clear();
        mouseMode_ = listMode_ ? kMouseSelectRows : kMouseSelectCells;
        if (!shift || key == VK_TAB) {
            selectionStart_ = next;
        }
        SendMessageToParent(next.row, next.col, LVN_ITEMCHANGING);
        OnSelecting(next);
        SendMessageToParent(next.row, next.col, LVN_ITEMCHANGED);
        mouseMode_ = kMouseNothing;
    }
    SetFocusCell(next);
    // Scrolls one line in the key's direction. A wrapped Tab also scrolls one row and sets the
    // horizontal position to its start, or to hScrollMax_ going back.
    if (!IsCellVisible(next.row, next.col)) {
        auto scroll = [&](UINT message, UINT code) {
            SendMessageW(window, message, code, 0);
            (message == WM_HSCROLL ? move.horizontalScroll : move.verticalScroll) = true;
        };
        switch (key) {
        case VK_TAB:
            if (shift) {
                if (move.lineChange) {
                    scroll(WM_VSCROLL, SB_LINEUP);
                    SetScrollPos32(SB_HORZ, hScrollMax_);
                } else {
                    scroll(WM_HSCROLL, SB_LINELEFT);
                }
            } else if (move.lineChange) {
                scroll(WM_VSCROLL, SB_LINEDOWN);
                SetScrollPos32(SB_HORZ, 0);
            } else {
                scroll(WM_HSCROLL, SB_LINERIGHT);
            }
            break;
        case VK_LEFT:
            scroll(WM_HSCROLL, SB_LINELEFT);
            break;
        case VK_RIGHT:
            scroll(WM_HSCROLL, SB_LINERIGHT);
            break;
        case VK_UP:
            scroll(WM_VSCROLL, SB_LINEUP);
            break;
        case VK_DOWN:
            scroll(WM_VSCROLL, SB_LINEDOWN);
            break;
        default:
            break;
        }
        EnsureVisible(next);
        Refresh();
    }
    // Each scroll started along the way is closed with one SB_ENDSCROLL per bar.
    EnsureVisible(next);
    if (move.horizontalScroll) {
        SendMessageW(window, WM_HSCROLL, SB_ENDSCROLL, 0);
    }
    if (move.verticalScroll) {
        SendMessageW(window, WM_VSCROLL, SB_ENDSCROLL, 0);
    }
    return 0;
}

// A typed character opens the editor on the focus cell, and the character is passed as the key.
// Escape, Ctrl chords, characters typed during a mouse operation, and Tab when the grid handles it
// do not open it. The message still goes to default processing afterwards.
LRESULT CGridCtrl::OnChar(WPARAM wParam, LPARAM lParam) {
    const UINT ch = static_cast<UINT>(wParam);
    if (!KeyDown(VK_CONTROL) && mouseMode_ == kMouseNothing && ch != VK_ESCAPE &&
        !(ch == VK_TAB && handleTabKey_)) {
        OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, ch);
    }
    return Default(WM_CHAR, wParam, lParam);
}

// Same rule as OnChar, except that Tab also starts an edit and the message is not passed on.
LRESULT CGridCtrl::OnImeChar(WPARAM wParam, LPARAM) {
    const UINT ch = static_cast<UINT>(wParam);
    if (!KeyDown(VK_CONTROL) && mouseMode_ == kMouseNothing && ch != VK_ESCAPE) {
        OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, ch);
    }
    return 0;
}
