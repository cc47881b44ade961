// Painting (through an off-screen buffer, clipped to what needs it) and scrolling by bars, keys
// and the wheel.
#include "GridCtrl.h"

#include "MemDC.h"

#include "ui/Gdi.h"

#include <algorithm>

namespace {

// Empty or inverted bounds are skipped, so callers may pass bounds built from a clip box that lies
// wholly outside the area.
void FillArea(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    if (right > left && bottom > top) {
        RECT rect{left, top, right, bottom};
        FillRect(dc, &rect, brush);
    }
}

// A scroll bar is drawn at once each time its range is set, which under Wine costs several
// milliseconds a bar; the grid sets its bars again at every change of its size, mostly to what
// they were already. A bar just shown or hidden is drawn anew with the window's new frame and
// needs no drawing of its own.
void SetScrollBarRange(HWND window, int bar, const SCROLLINFO& wanted, bool redraw) {
    // Only range and page are compared, since the position is not set here. A bar whose range is
    // unchanged gets no call and so no drawing.
    SCROLLINFO now{};
    now.cbSize = sizeof(now);
    now.fMask = SIF_RANGE | SIF_PAGE;
    if (GetScrollInfo(window, bar, &now) && now.nMin == wanted.nMin && now.nMax == wanted.nMax &&
        now.nPage == wanted.nPage) {
        return;
    }
    SetScrollInfo(window, bar, &wanted, redraw ? TRUE : FALSE);
}

} // namespace

LRESULT CGridCtrl::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(GetSafeHwnd(), &paint);
    if (doubleBuffer_) {
        // The buffer's scope closes before EndPaint.
        CMemDC buffer(dc);
        OnDraw(buffer.Get());
    } else {
        OnDraw(dc);
    }
    EndPaint(GetSafeHwnd(), &paint);
    return 0;
}

// Returning nonzero tells the system the background is done, so nothing is erased apart from
// OnDraw, which fills the background itself through EraseBkgnd.
LRESULT CGridCtrl::OnEraseBkgnd(WPARAM, LPARAM) {
    return 1;
}

// Fills only within the clip box, in five parts: the fixed corner, the fixed column strip, the
// fixed row strip, the visible non-fixed cells, and the grid's background right of and below the
// last visible cell. Each part takes the back colour of its default cell.
void CGridCtrl::EraseBkgnd(HDC dc) {
    RECT clip;
    RECT visible;
    GetClipBox(dc, &clip);
    GetVisibleNonFixedCellRange(&visible);
    CBrush fixedBoth(CreateSolidBrush(defaultFixedBoth_.GetBackColour()));
    CBrush fixedRow(CreateSolidBrush(defaultFixedRow_.GetBackColour()));
    CBrush fixedCol(CreateSolidBrush(defaultFixedCol_.GetBackColour()));
    CBrush normal(CreateSolidBrush(defaultNormal_.GetBackColour()));
    CBrush background(CreateSolidBrush(backColour_));
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    if (clip.left < fixedWidth && clip.top < fixedHeight) {
        FillArea(dc, clip.left, clip.top, fixedWidth, fixedHeight, fixedBoth.get());
    }
    FillArea(dc, clip.left, std::max<int>(clip.top, fixedHeight), fixedWidth, visible.bottom,
             fixedCol.get());
    if (clip.top < fixedHeight) {
        // The fixed row strip starts one pixel left of the fixed width, so it covers the corner's
        // last pixel column.
        FillArea(dc, fixedWidth - 1, clip.top, visible.right, fixedHeight, fixedRow.get());
    }
    FillArea(dc, std::max<int>(clip.left, fixedWidth), std::max<int>(clip.top, fixedHeight),
             std::min(clip.right, visible.right), std::min(clip.bottom, visible.bottom),
             normal.get());
    FillArea(dc, visible.right, clip.top, clip.right, clip.bottom, background.get());
    FillArea(dc, clip.left, visible.bottom, visible.right, clip.bottom, background.get());
}

// Draws one row's cells left to right starting at x. Each rectangle leaves out its last pixel
// column and row for the grid lines: x=100 with width 60 gives 100..159, and the next cell starts
// at 160. Zero-width columns do not move x, and the run stops once x passes the clip's right edge.
void CGridCtrl::DrawCellRun(HDC dc, int row, int firstCol, int lastCol, int x, int y,
                            const RECT& clip, bool oddRowBand) {
    const int height = GetRowHeight(row);
    for (int col = firstCol; col <= lastCol; ++col) {
        const int width = GetColumnWidth(col);
        if (width <= 0) {
            continue;
        }
        if (x > clip.right) {
            break;
        }
        const RECT rect{x, y, x + width - 1, y + height - 1};
        x += width;
        // Cells left of the clip are skipped, but x has already moved past them.
        if (rect.right < clip.left) {
            continue;
        }
        CGridCellBase* cell = GetCell(row, col);
        if (cell) {
            ApplyTheme(cell);
            cell->SetCoords(row, col);
            // The band flag is true only for odd row indices such as 1 and 3, and only when the
            // caller asks for banding.
            cell->Draw(dc, row, col, rect, false, oddRowBand && (row % 2) == 1);
        }
    }
}

// Draws the background, then the fixed rows (fixed corner cells, then the scrolled header cells),
// then each visible row with its fixed cells at the left and its scrolled cells after. Grid lines
// come last so no cell covers them. Rows wholly above the clip are skipped and drawing stops below
// it.
void CGridCtrl::OnDraw(HDC dc) {
    RECT clip;
    if (!allowDraw_ || GetClipBox(dc, &clip) == NULLREGION) {
        return;
    }
    EraseBkgnd(dc);
    RECT visibleRect;
    const CCellRange visible = GetVisibleNonFixedCellRange(&visibleRect);
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();

    int y = 0;
    for (int row = 0; row < fixedRows_; ++row) {
        if (GetRowHeight(row) <= 0) {
            continue;
        }
        DrawCellRun(dc, row, 0, fixedCols_ - 1, 0, y, clip, false);
        DrawCellRun(dc, row, visible.GetMinCol(), visible.GetMaxCol(), fixedWidth, y, clip, false);
        y += GetRowHeight(row);
    }
    y = fixedHeight;
    // The row >= 0 test ends the loop at once when the visible range has a negative minimum row.
    for (int row = visible.GetMinRow(); row >= 0 && row <= visible.GetMaxRow(); ++row) {
        const int height = GetRowHeight(row);
        if (height <= 0) {
            continue;
        }
        if (y > clip.bottom) {
            break;
        }
        if (y + height - 1 >= clip.top) {
            DrawCellRun(dc, row, 0, fixedCols_ - 1, 0, y, clip, false);
            DrawCellRun(dc, row, visible.GetMinCol(), visible.GetMaxCol(), fixedWidth, y, clip,
                        true);
        }
        y += height;
    }
    DrawGridLines(dc, visible, visibleRect);
    SelectObject(dc, GetStockObject(NULL_PEN));
}

// Lines fall on the last pixel column or row of each visible non-fixed cell, the pixels
// DrawCellRun leaves out. With a fixed width of 50 and columns of 60 and 40, the verticals are at
// x=109 and x=149.
void CGridCtrl::DrawGridLines(HDC dc, const CCellRange& visible, const RECT& visibleRect) {
    if (gridLines_ == GVL_NONE || !visible.IsValid()) {
        return;
    }
    CPen pen(CreatePen(PS_SOLID, 0, gridLineColour_));
    CSelectObject selectPen(dc, pen.get());
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    if (gridLines_ & GVL_VERT) {
        int x = fixedWidth;
        for (int col = visible.GetMinCol(); col <= visible.GetMaxCol(); ++col) {
            const int width = GetColumnWidth(col);
            if (width <= 0) {
                continue;
            }
            x += width;
            MoveToEx(dc, x - 1, fixedHeight, nullptr);
            LineTo(dc, x - 1, visibleRect.bottom);
        }
    }
    if (gridLines_ & GVL_HORZ) {
        int y = fixedHeight;
        for (int row = visible.GetMinRow(); row <= visible.GetMaxRow(); ++row) {
            const int height = GetRowHeight(row);
            if (height <= 0) {
                continue;
            }
            y += height;
            MoveToEx(dc, fixedWidth, y - 1, nullptr);
            LineTo(dc, visibleRect.right, y - 1);
        }
    }
}

// Draws one cell at once, into the given DC or into a window DC taken and released here. Without a
// DC it only invalidates the cell, grown by one pixel, and returns false. For non-fixed cells it
// also draws the cell's bottom and right grid lines, which a full paint draws in DrawGridLines.
bool CGridCtrl::RedrawCell(int row, int col, HDC dc) {
    RECT rect;
    if (!allowDraw_ || !IsCellVisible(row, col) || !GetCellRect(row, col, rect)) {
        return false;
    }
    HWND window = GetSafeHwnd();
    HDC own = dc ? nullptr : GetDC(window);
    HDC target = dc ? dc : own;
    if (!target) {
        RECT invalid{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        InvalidateRect(window, &invalid, TRUE);
        return false;
    }
    CGridCellBase* cell = GetCell(row, col);
    bool drawn = false;
    if (cell) {
        ApplyTheme(cell);
        drawn = cell->Draw(target, row, col, rect, true, false);
        if (row >= fixedRows_ && col >= fixedCols_ && gridLines_ != GVL_NONE) {
            CPen pen(CreatePen(PS_SOLID, 0, gridLineColour_));
            CSelectObject selectPen(target, pen.get());
            if (gridLines_ & GVL_HORZ) {
                MoveToEx(target, rect.left, rect.bottom, nullptr);
                LineTo(target, rect.right + 1, rect.bottom);
            }
            if (gridLines_ & GVL_VERT) {
                MoveToEx(target, rect.right, rect.top, nullptr);
                LineTo(target, rect.right, rect.bottom + 1);
            }
        }
    }
    if (own) {
        ReleaseDC(window, own);
    }
    return drawn;
}

bool CGridCtrl::InvalidateCellRect(int row, int col) {
    HWND window = GetSafeHwnd();
    RECT rect;
    if (!window || !allowDraw_ || !IsValid(row, col) || !IsCellVisible(row, col) ||
        !GetCellRect(row, col, rect)) {
        return false;
    }
    // InvalidateRect leaves out the right and bottom edges, so the rectangle is grown by one to
    // include the cell's last pixel column and row.
    rect.right++;
    rect.bottom++;
    InvalidateRect(window, &rect, TRUE);
    return true;
}

void CGridCtrl::Refresh() {
    if (GetSafeHwnd() && allowDraw_) {
        InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
}

void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
    // allowDraw_ is set before Refresh because Refresh does nothing while drawing is off.
    if (allow && !allowDraw_) {
        allowDraw_ = true;
        Refresh();
    }
    allowDraw_ = allow;
    if (resetScrollBars) {
        ResetScrollBarsForNextPaint();
    }
}

// The system draws a shown bar at once whenever its range changes, even when told not to draw
// it, and under Wine each such drawing costs about as much as painting the grid's cells: at the
// end of a long fill the grid's window was held for the bars' arrows and again for the frame
// of its next paint. The bars are set while the window draws nothing, and drawn once, with the
// frame, at that paint. Drawing is switched on again only where it was on: doing so shows a
// hidden window.
void CGridCtrl::ResetScrollBarsForNextPaint() {
    HWND window = GetSafeHwnd();
    // Only the window's own WS_VISIBLE bit is tested, so a window whose parent is hidden still
    // counts as shown here.
    const bool shown = window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!shown || !allowDraw_) {
        ResetScrollBars();
        return;
    }
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    ResetScrollBars();
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    // RDW_FRAME has the frame, bars included, drawn again with the next paint; RDW_NOCHILDREN
    // leaves child windows out.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// Maps SB_HORZ, SB_VERT and SB_BOTH to the grid's own bar flags, adds them to scrollBarFlags_ or
// removes them from it, and applies the result.
void CGridCtrl::EnableScrollBars(int bar, bool enable) {
    int which = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) {
        which |= kHorizontalBar;
    }
    if (bar == SB_VERT || bar == SB_BOTH) {
        which |= kVerticalBar;
    }
    ShowScrollBars(enable ? scrollBarFlags_ | which : scrollBarFlags_ & ~which);
}

// Each bar shown or hidden on its own costs the window a new frame, a WM_SIZE and a paint of
// frame and client; both change in one step where they change alike. The WM_SIZE this causes
// sets no bars again: the bars are being set for the size it brings.
int CGridCtrl::ShowScrollBars(int wanted) {
    // The XOR leaves just the bars whose state changes: with only the vertical bar shown and both
    // wanted, only the horizontal flag remains.
    const int changed = scrollBarFlags_ ^ wanted;
    if (changed == 0) {
        return 0;
    }
    HWND window = GetSafeHwnd();
    // sizing_ is restored to its earlier value rather than cleared, so an outer step that set it
    // keeps it set.
    const bool wasSizing = sizing_;
    sizing_ = true;
    scrollBarFlags_ = wanted;
    const bool alike = changed == kBothBars && (wanted == 0 || wanted == kBothBars);
    if (alike) {
        ShowScrollBar(window, SB_BOTH, wanted != 0);
    } else {
        if (changed & kVerticalBar) {
            ShowScrollBar(window, SB_VERT, (wanted & kVerticalBar) != 0);
        }
        if (changed & kHorizontalBar) {
            ShowScrollBar(window, SB_HORZ, (wanted & kHorizontalBar) != 0);
        }
    }
    sizing_ = wasSizing;
    return changed;
}

void CGridCtrl::ResetScrollBars() {
    // The cached top-left cell is cleared before any early return, since the layout it was cached
    // for may have changed.
    topLeftCache_ = CCellID();
    HWND window = GetSafeHwnd();
    if (!allowDraw_ || !window) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    // A zero-size client area leaves the bars as they are.
    if (client.right == 0 || client.bottom == 0) {
        return;
    }
    // The client area without the scroll bars shown now: a shown bar takes its own width from it
    // and nothing more, so that the bars set again come out the same however often they are set.
    if (scrollBarFlags_ & kVerticalBar) {
        client.right += GetSystemMetrics(SM_CXVSCROLL);
    }
    if (scrollBarFlags_ & kHorizontalBar) {
        client.bottom += GetSystemMetrics(SM_CYHSCROLL);
    }
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    // When fixed cells fill the window there is nothing to scroll, and both bars are hidden.
    if (fixedWidth >= client.right || fixedHeight >= client.bottom) {
        ShowScrollBars(0);
        return;
    }
    RECT visible{fixedWidth, fixedHeight, client.right, client.bottom};
    const int virtualWidth = GetVirtualWidth() - fixedWidth;
    const int virtualHeight = GetVirtualHeight() - fixedHeight;
    // The vertical bar is decided first: needing it narrows the width, which can then call for a
    // horizontal bar. With a 500x300 client, no fixed cells, a 490x400 virtual size and 17-pixel
    // bars: 300 < 400 narrows the width to 483, and 483 < 490 adds the horizontal bar.
    if (visible.bottom - visible.top < virtualHeight) {
        visible.right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    if (visible.right - visible.left < virtualWidth) {
        visible.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    const int visibleWidth = visible.right - visible.left;
    const int visibleHeight = visible.bottom - visible.top;
    const bool scrollsDown = visibleHeight < virtualHeight;
    const bool scrollsAcross = visibleWidth < virtualWidth;
    // The maximum is the virtual size minus one with a page the size of the visible area, so
    // positions run from 0 to virtual minus visible. Both are zero when nothing scrolls.
    vScrollMax_ = scrollsDown ? virtualHeight - 1 : 0;
    hScrollMax_ = scrollsAcross ? virtualWidth - 1 : 0;
    const int changed =
        ShowScrollBars((scrollsDown ? kVerticalBar : 0) | (scrollsAcross ? kHorizontalBar : 0));
    SCROLLINFO horizontal{sizeof(horizontal), SIF_RANGE | SIF_PAGE, 0, hScrollMax_,
                          static_cast<UINT>(hScrollMax_ ? visibleWidth : 0), 0, 0};
    SetScrollBarRange(window, SB_HORZ, horizontal, (changed & kHorizontalBar) == 0);
    SCROLLINFO vertical{sizeof(vertical), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0,
                        vScrollMax_, static_cast<UINT>(vScrollMax_ ? visibleHeight : 0), 0, 0};
    SetScrollBarRange(window, SB_VERT, vertical, (changed & kVerticalBar) == 0);
}

// Positions are read from SCROLLINFO as full ints. track reads the thumb's position during a drag.
// The result is 0 with no window or when the call fails.
int CGridCtrl::GetScrollPos32(int bar, bool track) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = track ? SIF_TRACKPOS : SIF_POS;
    if (!GetSafeHwnd() || !GetScrollInfo(GetSafeHwnd(), bar, &info)) {
        return 0;
    }
    return track ? info.nTrackPos : info.nPos;
}

bool CGridCtrl::SetScrollPos32(int bar, int pos, bool redraw) {
    // The top-left cell depends on the scroll position, so its cache is cleared.
    topLeftCache_ = CCellID();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = pos;
    return GetSafeHwnd() && SetScrollInfo(GetSafeHwnd(), bar, &info, redraw) != 0;
}

// Only the scrolled part below the fixed rows is redrawn; the fixed rows stay.
void CGridCtrl::InvalidateBelowFixedRows() {
    RECT rect;
    GetClientRect(GetSafeHwnd(), &rect);
    rect.top = GetFixedRowHeight();
    InvalidateRect(GetSafeHwnd(), &rect, TRUE);
}

void CGridCtrl::InvalidateRightOfFixedColumns() {
    RECT rect;
    GetClientRect(GetSafeHwnd(), &rect);
    rect.left = GetFixedColumnWidth();
    InvalidateRect(GetSafeHwnd(), &rect, TRUE);
}

// SB_LINEDOWN and SB_LINERIGHT, SB_PAGEUP and SB_PAGELEFT... have the same values: one set of
// codes serves both bars.
void CGridCtrl::Scroll(int bar, UINT code) {
    const bool vertical = bar == SB_VERT;
    auto size = [&](int index) { return vertical ? GetRowHeight(index) : GetColumnWidth(index); };
    auto invalidateScrolled = [&]() {
        if (vertical) {
            InvalidateBelowFixedRows();
        } else {
            InvalidateRightOfFixedColumns();
        }
    };
    const int count = vertical ? rows_ : cols_;
    const int fixed = vertical ? fixedRows_ : fixedCols_;
    const int maximum = vertical ? vScrollMax_ : hScrollMax_;
    const int pos = GetScrollPos32(bar);
    const CCellID topLeftCell = GetTopLeftNonFixedCell();
    const int topLeft = vertical ? topLeftCell.row : topLeftCell.col;
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    const int page = vertical ? client.bottom - GetFixedRowHeight() : client.right - GetFixedColumnWidth();
    switch (code) {
    case SB_LINEDOWN:
        if (pos < maximum) {
            // Zero-size rows at the top are passed over, so the step uses the first one with a
            // size: a top-left row 5 of height 0 followed by row 6 of height 20 scrolls by 20. The
            // scrolled area is repainted only if the position actually moved.
            int index = topLeft;
            while (index < count - 1 && size(index) < 1) {
                ++index;
            }
            SetScrollPos32(bar, pos + size(index));
            if (GetScrollPos32(bar) != pos) {
                invalidateScrolled();
            }
        }
        break;
    case SB_LINEUP:
        // No step up is taken once the top-left cell is already the first non-fixed one.
        if (pos > 0 && topLeft > fixed) {
            int index = topLeft - 1;
            while (index > fixed && size(index) <= 0) {
                --index;
            }
            SetScrollPos32(bar, std::max(0, pos - size(index)));
            invalidateScrolled();
        }
        break;
    case SB_PAGEDOWN:
        if (pos < maximum) {
            SetScrollPos32(bar, std::min(maximum, pos + page));
            invalidateScrolled();
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            SetScrollPos32(bar, std::max(0, pos - page));
            invalidateScrolled();
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(bar, GetScrollPos32(bar, true));
        // The scrolled area is repainted only when the top-left cell changes.
        if (GetTopLeftNonFixedCell() != topLeftCell) {
            invalidateScrolled();
        }
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPos32(bar, 0);
            Refresh();
        }
        break;
    case SB_BOTTOM:
        if (pos < maximum) {
            SetScrollPos32(bar, maximum);
            Refresh();
        }
        break;
    default:
        break;
    }
}

LRESULT CGridCtrl::OnVScroll(WPARAM wParam, LPARAM) {
    EndEditing();
    titleTip_.Hide();
    Scroll(SB_VERT, LOWORD(wParam));
    return 0;
}

LRESULT CGridCtrl::OnHScroll(WPARAM wParam, LPARAM) {
    EndEditing();
    titleTip_.Hide();
    Scroll(SB_HORZ, LOWORD(wParam));
    return 0;
}

// A wheel setting of -1 scrolls by pages per notch of WHEEL_DELTA; otherwise by lines. A delta of
// 240 with 3 lines posts 6 SB_LINEUP, and a positive delta scrolls up. The messages are posted, so
// they are handled after this one returns.
LRESULT CGridCtrl::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    const int delta = static_cast<short>(HIWORD(wParam));
    HWND window = GetSafeHwnd();
    if (wheelScrollLines_ == -1) {
        const int pages = delta / WHEEL_DELTA;
        for (int i = 0; i < std::abs(pages); ++i) {
            PostMessageW(window, WM_VSCROLL, pages > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
        }
    } else {
        const int lines = delta * wheelScrollLines_ / WHEEL_DELTA;
        for (int i = 0; i < std::abs(lines); ++i) {
            PostMessageW(window, WM_VSCROLL, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        }
    }
    return Default(WM_MOUSEWHEEL, wParam, lParam);
}

// First scrolls one line for each non-hidden column or row between the visible range and the
// target, then keeps scrolling right or down while the cell still sticks out past the client edge,
// stopping when the position no longer moves. Keyboard focus is given back if scrolling took it.
void CGridCtrl::EnsureVisible(int row, int col) {
    if (!allowDraw_) {
        return;
    }
    HWND window = GetSafeHwnd();
    HWND focus = GetFocus();
    const CCellRange visible = GetVisibleNonFixedCellRange();
    for (int c = visible.GetMaxCol() + 1; c <= col; ++c) {
        if (GetColumnWidth(c) > 0) {
            SendMessageW(window, WM_HSCROLL, SB_LINERIGHT, 0);
        }
    }
    for (int c = visible.GetMinCol() - 1; c >= col && c >= fixedCols_; --c) {
        if (GetColumnWidth(c) > 0) {
            SendMessageW(window, WM_HSCROLL, SB_LINELEFT, 0);
        }
    }
    for (int r = visible.GetMaxRow() + 1; r <= row; ++r) {
        if (GetRowHeight(r) > 0) {
            SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
        }
    }
    for (int r = visible.GetMinRow() - 1; r >= row && r >= fixedRows_; --r) {
        if (GetRowHeight(r) > 0) {
            SendMessageW(window, WM_VSCROLL, SB_LINEUP, 0);
        }
    }
    RECT client;
    GetClientRect(window, &client);
    RECT rect;
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    while (GetCellRect(row, col, rect) && rect.right > client.right && rect.left > fixedWidth &&
           (scrollBarFlags_ & 1)) {
        const int before = GetScrollPos32(SB_HORZ);
        SendMessageW(window, WM_HSCROLL, SB_LINERIGHT, 0);
        if (GetScrollPos32(SB_HORZ) == before) {
            break;
        }
    }
    while (GetCellRect(row, col, rect) && rect.bottom > client.bottom && rect.top > fixedHeight &&
           (scrollBarFlags_ & 2)) {
        const int before = GetScrollPos32(SB_VERT);
        SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
        if (GetScrollPos32(SB_VERT) == before) {
            break;
        }
    }
    if (focus && focus != GetFocus()) {
        SetFocus(focus);
    }
}
