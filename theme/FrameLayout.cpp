/*
 * Computes the skinned frame's rectangles from a FrameMetrics value. A theme frame depth or title
 * height of zero falls back to the system metric, and the edges, title, body and status area are
 * laid out from the window size. SkinnedClientRect shifts the system's proposed client area by the
 * difference between the skinned body and the system's body.
 */
#include "FrameLayout.h"

RECT PlaceTitleButton(const RECT& title, POINT start, SIZE size) {
    RECT button;
    // A negative start counts back from the title's right or bottom end: with title right 300,
    // start.x -50 and width 20, the button spans 250..270.
    button.left = start.x >= 0 ? title.left + start.x : title.right + start.x;
    button.top = start.y >= 0 ? title.top + start.y : title.bottom + start.y;
    button.right = button.left + size.cx;
    button.bottom = button.top + size.cy;
    return button;
}

FrameLayout ComputeFrameLayout(const FrameMetrics& m) {
    const int fx = m.themeFrameDepth > 0 ? m.themeFrameDepth : m.systemFrameX;
    const int fy = m.themeFrameDepth > 0 ? m.themeFrameDepth : m.systemFrameY;
    const int t = m.themeTitleHeight > 0 ? m.themeTitleHeight : m.systemCaption;
    const int w = m.window.cx;
    const int h = m.window.cy;

    FrameLayout layout;
    layout.window = RECT{0, 0, w, h};
    layout.title = RECT{fx, fy, w - fx, fy + t};
    for (int i = 0; i < kTitleButtonCount; ++i) {
        if (m.buttonPlaced[i]) {
            layout.buttons[i] = PlaceTitleButton(layout.title, m.buttonStart[i], m.buttonSize[i]);
        }
    }
    layout.body = RECT{fx, layout.title.bottom, w - fx, h - fy - m.statusBarHeight};
    layout.client = m.client;
    layout.client.bottom -= m.statusBarHeight;
    layout.systemBody = RECT{m.systemFrameX, m.systemFrameY + m.systemCaption, w - m.systemFrameX,
                             h - m.systemFrameY - m.statusBarHeight};
    layout.topEdge = RECT{0, 0, w, fy};
    layout.bottomEdge = RECT{0, h - fy, w, h};
    layout.leftEdge = RECT{0, fy, fx, h - fy};
    layout.rightEdge = RECT{w - fx, fy, w, h - fy};
    layout.status = RECT{fx, layout.body.bottom, w - fx, h - fy};
    layout.systemCaptionLine = m.systemCaptionLine;
    return layout;
}

RECT SkinnedClientRect(RECT proposed, const FrameLayout& layout) {
    proposed.top += layout.body.top - layout.systemBody.top - layout.systemCaptionLine;
    proposed.left += layout.body.left - layout.systemBody.left;
    proposed.right += layout.body.right - layout.systemBody.right;
    proposed.bottom += layout.body.bottom - layout.systemBody.bottom;
    return proposed;
}
