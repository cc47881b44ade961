#include "CustomTreeChildCtrl.h"

#include "ColumnText.h"

#include "ui/Gdi.h"

#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CCustomTreeChildCtrl, CTreeCtrl)

namespace {

// A click this far right of a label's text still counts as one on the label.
constexpr int kLabelSlack = 6;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CCustomTreeChildCtrl, CTreeCtrl)
    on::Paint(&CCustomTreeChildCtrl::OnPaint),
    on::Size(&CCustomTreeChildCtrl::OnSize),
    on::Message(WM_ERASEBKGND, &CCustomTreeChildCtrl::OnEraseBkgnd),
    on::Mouse(WM_LBUTTONDOWN, &CCustomTreeChildCtrl::OnLButtonDown),
    on::Mouse(WM_LBUTTONDBLCLK, &CCustomTreeChildCtrl::OnLButtonDblClk),
    on::Mouse(WM_MOUSEMOVE, &CCustomTreeChildCtrl::OnMouseMove),
    on::Key(WM_KEYDOWN, &CCustomTreeChildCtrl::OnKeyDown),
    on::Message(WM_TIMER, &CCustomTreeChildCtrl::OnTimer),
END_MESSAGE_MAP()
// clang-format on

HTREEITEM CCustomTreeChildCtrl::Relative(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(GetSafeHwnd(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CCustomTreeChildCtrl::GetItemInTreeOrder(HTREEITEM item, int order) const {
    if (!item) {
        return nullptr;
    }
    switch (order) {
    case kNextInTreeOrder: {
        if (HTREEITEM child = Relative(item, TVGN_CHILD)) {
            return child;
        }
        for (HTREEITEM level = item; level; level = Relative(level, TVGN_PARENT)) {
            if (HTREEITEM sibling = Relative(level, TVGN_NEXT)) {
                return sibling;
            }
        }
        return nullptr;
    }
    case kPreviousInTreeOrder: {
        HTREEITEM previous = Relative(item, TVGN_PREVIOUS);
        return previous ? GetItemInTreeOrder(previous, kLastDescendant)
                        : Relative(item, TVGN_PARENT);
    }
    case kLastDescendant:
        for (HTREEITEM child = Relative(item, TVGN_CHILD); child;
             child = Relative(item, TVGN_CHILD)) {
            item = GetItemInTreeOrder(child, kLastSibling);
        }
        return item;
    case kLastSibling:
        for (HTREEITEM next = Relative(item, TVGN_NEXT); next; next = Relative(item, TVGN_NEXT)) {
            item = next;
        }
        return item;
    default:
        return nullptr;
    }
}

void CCustomTreeChildCtrl::OnPaint() {
    CPaintDC paint(GetSafeHwnd());
    RECT client{};
    GetClientRect(GetSafeHwnd(), &client);
    CMemoryDC buffer(paint.GetSafeHdc(), client.right, client.bottom);
    if (!buffer.GetSafeHdc()) {
        return;
    }
    // The tree fills its background only when asked to erase; into a given DC it then paints
    // its items (and the column tree its columns) in one go.
    const auto bufferDc = reinterpret_cast<WPARAM>(buffer.GetSafeHdc());
    Default(WM_ERASEBKGND, bufferDc, 0);
    Default(WM_PAINT, bufferDc, 0);
    BitBlt(paint.GetSafeHdc(), 0, 0, client.right, client.bottom, buffer.GetSafeHdc(), 0, 0,
           SRCCOPY);
}

void CCustomTreeChildCtrl::OnSize(UINT type, int cx, int cy) {
    Default(WM_SIZE, type, MAKELPARAM(cx, cy));
    // Items added, deleted or expanded by the program may bring or take away the vertical bar,
    // which the column tree's header and horizontal range make room for.
    SendMessageW(GetParent(GetSafeHwnd()), kTreeClientSized, 0, 0);
}

LRESULT CCustomTreeChildCtrl::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE; // OnPaint paints every pixel
}

bool CCustomTreeChildCtrl::GetItemRect(HTREEITEM item, RECT& rect, bool textOnly) const {
    // The tree reads the item from the rectangle's first bytes.
    static_assert(sizeof(item) <= sizeof(rect));
    std::memcpy(&rect, &item, sizeof(item));
    return SendMessageW(GetSafeHwnd(), TVM_GETITEMRECT, textOnly,
                        reinterpret_cast<LPARAM>(&rect)) != FALSE;
}

bool CCustomTreeChildCtrl::IsOnLabelText(HTREEITEM item, POINT point) const {
    RECT label{};
    if (!GetItemRect(item, label, true)) {
        return false;
    }
    CClientDC dc(GetSafeHwnd());
    CSelectObject font(dc.GetSafeHdc(),
                       reinterpret_cast<HGDIOBJ>(SendMessageW(GetSafeHwnd(), WM_GETFONT, 0, 0)));
    const int textRight =
        label.left + TextWidth(dc.GetSafeHdc(), ColumnPiece(GetItemText(item), 0)) + kLabelSlack;
    return point.x >= label.left && point.x < textRight && point.x < firstColumnWidth_;
}

bool CCustomTreeChildCtrl::SelectClickedItem(POINT point) {
    TVHITTESTINFO hit{};
    hit.pt = point;
    SendMessageW(GetSafeHwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (!hit.hItem) {
        return false;
    }
    const bool onMarks =
        (hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON)) != 0;
    const bool fullRow = (GetWindowLongPtrW(GetSafeHwnd(), GWL_STYLE) & TVS_FULLROWSELECT) != 0;
    if (!onMarks && !fullRow && !IsOnLabelText(hit.hItem, point)) {
        return false;
    }
    SelectItem(hit.hItem);
    return true;
}

void CCustomTreeChildCtrl::OnLButtonDown(UINT flags, POINT point) {
    OnClick(WM_LBUTTONDOWN, flags, point);
}

void CCustomTreeChildCtrl::OnLButtonDblClk(UINT flags, POINT point) {
    OnClick(WM_LBUTTONDBLCLK, flags, point);
}

void CCustomTreeChildCtrl::OnClick(UINT message, UINT flags, POINT point) {
    if (SelectClickedItem(point)) {
        Default(message, flags, MAKELPARAM(point.x, point.y));
    } else {
        SetFocus(GetSafeHwnd());
    }
}

void CCustomTreeChildCtrl::OnMouseMove(UINT flags, POINT point) {
    // The column tree shows the text of the cell under the mouse; it reads the point in its own
    // coordinates, as if the mouse moved over it.
    HWND columnTree = GetParent(GetSafeHwnd());
    POINT inColumnTree = point;
    MapWindowPoints(GetSafeHwnd(), columnTree, &inColumnTree, 1);
    SendMessageW(columnTree, WM_MOUSEMOVE, flags, MAKELPARAM(inColumnTree.x, inColumnTree.y));
    Default(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

void CCustomTreeChildCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Moving the selection repaints only the rows the tree knows of; the column texts and
    // highlights drawn over them need the whole tree.
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    Default(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
}

LRESULT CCustomTreeChildCtrl::OnTimer(WPARAM, LPARAM) {
    // The tree's own timers start editing a label in place, which would show the whole
    // tab-joined text of the item.
    return 0;
}
