/*
 * Keeps a dialog's children placed as it resizes. Attach records the dialog's window size and each
 * direct child's rectangle in dialog client coordinates. SetAnchor stores per-axis flags on a
 * recorded entry. OnSize feeds each entry's recorded edges through PlaceOnAxis and moves the
 * child. Attach must come first, and it also drops every earlier anchor.
 */
#include "DialogLayout.h"

namespace {

SIZE WindowSize(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

// The near edge is kept with kAnchorNear, shifted by the growth with Size and Far, and scaled
// otherwise. The far edge is shifted with Far, set to near plus the recorded length with Size, and
// scaled otherwise. Example: the dialog goes from 200 to 300 wide and the child spans 150..190.
// FollowFar gives 250..290, Stretch gives 150..290, and no flags give 225..285.
AxisSpan PlaceOnAxis(int recordedNear, int recordedFar, int flags, int recordedExtent,
                     int extent) {
    // recordedExtent must not be zero; OnSize checks this before calling.
    const double scale = static_cast<double>(extent) / recordedExtent;
    const int growth = extent - recordedExtent;
    AxisSpan span;
    if (flags & kAnchorNear) {
        span.nearEdge = recordedNear;
    } else if ((flags & kAnchorSize) && (flags & kAnchorFar)) {
        span.nearEdge = recordedNear + growth;
    } else {
        span.nearEdge = static_cast<int>(recordedNear * scale);
    }
    if (flags & kAnchorFar) {
        span.farEdge = recordedFar + growth;
    } else if (flags & kAnchorSize) {
        span.farEdge = span.nearEdge + (recordedFar - recordedNear);
    } else {
        span.farEdge = static_cast<int>(recordedFar * scale);
    }
    return span;
}

void CDialogLayout::Attach(HWND dialog) {
    dialog_ = dialog;
    children_.clear();
    if (!IsWindow(dialog)) {
        return;
    }
    recordedSize_ = WindowSize(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(child, &rect);
        // Window rectangles come in screen coordinates; mapping the two points turns them into the
        // dialog's client coordinates, which MoveWindow expects for a child.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        children_.push_back(ChildEntry{rect, child});
    }
}

bool CDialogLayout::SetAnchor(HWND child, int horizontal, int vertical) {
    for (ChildEntry& entry : children_) {
        if (entry.window == child) {
            entry.horizontal = horizontal;
            entry.vertical = vertical;
            return true;
        }
    }
    return false;
}

bool CDialogLayout::SetAnchorById(int controlId, int horizontal, int vertical) {
    HWND child = IsWindow(dialog_) ? GetDlgItem(dialog_, controlId) : nullptr;
    return child && SetAnchor(child, horizontal, vertical);
}

void CDialogLayout::OnSize() {
    if (!IsWindow(dialog_) || IsIconic(dialog_)) {
        return;
    }
    const SIZE size = WindowSize(dialog_);
    if (size.cx <= 0 || size.cy <= 0 || recordedSize_.cx <= 0 || recordedSize_.cy <= 0) {
        return;
    }
    for (const ChildEntry& entry : children_) {
        const AxisSpan x = PlaceOnAxis(entry.recorded.left, entry.recorded.right,
                                       entry.horizontal, recordedSize_.cx, size.cx);
        const AxisSpan y = PlaceOnAxis(entry.recorded.top, entry.recorded.bottom, entry.vertical,
                                       recordedSize_.cy, size.cy);
        MoveWindow(entry.window, x.nearEdge, y.nearEdge, x.farEdge - x.nearEdge,
                   y.farEdge - y.nearEdge, TRUE);
    }
}
