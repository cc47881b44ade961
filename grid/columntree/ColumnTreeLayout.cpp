/*
 * Turns the client size, the column widths and the bar states into rectangles for the header,
 * filler header, tree, scroll bar and status bar, and turns WM_HSCROLL requests into scroll
 * positions. Both paths go through ClampScrollPosition, so a position stays within 0 to
 * neededWidth - width.
 */
#include "ColumnTreeLayout.h"

#include <algorithm>

namespace {

// One click on a scroll bar arrow moves the columns by this many pixels.
constexpr int kLineScroll = 15;

// A control too small for its parts gets empty rectangles, never inverted ones.
RECT At(int left, int top, int width, int height) {
    return RECT{left, top, left + std::max(0, width), top + std::max(0, height)};
}

} // namespace

int ClampScrollPosition(int position, int neededWidth, int width) {
    // Example: neededWidth 500, width 400, position 150 gives min(150, 100) = 100; when everything
    // fits (neededWidth 300), min goes negative and max returns 0.
    return std::max(0, std::min(position, neededWidth - width));
}

ColumnTreeLayout LayOutColumnTree(const ColumnTreeSizes& sizes) {
    const int barWidth = sizes.verticalBar ? sizes.verticalBarWidth : 0;
    const int statusHeight = sizes.statusBar ? sizes.horizontalBarHeight : 0;
    ColumnTreeLayout layout{};
    layout.neededWidth = sizes.totalColumnWidth + barWidth;
    layout.scrollPosition =
        ClampScrollPosition(sizes.scrollPosition, layout.neededWidth, sizes.width);
    // When the columns fit, the clamp has already forced the position to 0, so the offset is 0
    // too.
    const bool tooNarrow = sizes.width < layout.neededWidth;
    layout.offset = tooNarrow ? layout.scrollPosition : 0;
    // The bar is left off when the control is too short to hold it below the header.
    layout.horizontalBarShown =
        tooNarrow && sizes.height >= sizes.horizontalBarHeight + sizes.headerHeight;
    layout.fillerShown = sizes.verticalBar;
    const int horizontalBarHeight = layout.horizontalBarShown ? sizes.horizontalBarHeight : 0;

    // Starting at -offset with width + offset - barWidth keeps the header's right edge at width -
    // barWidth, leaving the filler its room.
    layout.header =
        At(-layout.offset, 0, sizes.width + layout.offset - barWidth, sizes.headerHeight);
    layout.filler =
        At(sizes.width - sizes.verticalBarWidth, 0, sizes.verticalBarWidth, sizes.headerHeight);
    layout.tree = At(-layout.offset, sizes.headerHeight, sizes.width + layout.offset,
                     sizes.height - sizes.headerHeight - horizontalBarHeight - statusHeight);
    // The scroll bar stands just above the status bar; its rectangle is computed even while the
    // bar is hidden.
    layout.scrollBar = At(0, sizes.height - sizes.horizontalBarHeight - statusHeight,
                          sizes.width - barWidth, sizes.horizontalBarHeight);
    layout.statusBar =
        At(0, sizes.height - sizes.horizontalBarHeight, sizes.width, sizes.horizontalBarHeight);
    return layout;
}

int HorizontalScrollTarget(int request, int thumbPosition, int position, int neededWidth,
                           int width) {
    int target = position;
    switch (request) {
    case SB_LINELEFT:
        target = position - kLineScroll;
        break;
    case SB_LINERIGHT:
        target = position + kLineScroll;
        break;
    case SB_PAGELEFT:
        target = position - width;
        break;
    case SB_PAGERIGHT:
        target = position + width;
        break;
    case SB_THUMBTRACK:
        target = thumbPosition;
        break;
    case SB_LEFT:
        target = 0;
        break;
    case SB_RIGHT:
        // For SB_RIGHT, the target is the largest position, so the last column's right edge meets
        // the control's right edge.
        target = neededWidth - width;
        break;
    default:
        break;
    }
    return ClampScrollPosition(target, neededWidth, width);
}
