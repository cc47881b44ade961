// Where the column tree's parts go for a client size, and how far it may scroll sideways.
//
//     ColumnTreeSizes sizes{width, height, totalColumnWidth, headerHeight, treeHasVerticalBar,
//                           statusBarShown, scrollPosition, GetSystemMetrics(SM_CXVSCROLL),
//                           GetSystemMetrics(SM_CYHSCROLL)};
//     ColumnTreeLayout layout = LayOutColumnTree(sizes);
//     // move the header, the filler header, the tree, the scroll bar and the status bar to
//     // layout.header ... layout.statusBar; show the bar and the filler as layout says
//
// The header and the tree move left by the scroll offset together, so that the columns keep
// lining up with the texts drawn in them; the filler header stands above the tree's vertical
// scroll bar, where the header does not reach.
#pragma once

#include <windows.h>

struct ColumnTreeSizes {
    int width; // client size of the control
    int height;
    int totalColumnWidth;
    int headerHeight;
    bool verticalBar; // the tree shows its vertical scroll bar
    bool statusBar;   // the status bar is switched on
    int scrollPosition;
    int verticalBarWidth;    // SM_CXVSCROLL
    int horizontalBarHeight; // SM_CYHSCROLL, also the status bar's height
};

struct ColumnTreeLayout {
    int neededWidth;    // all columns, and the vertical bar beside them
    int scrollPosition; // clamped to 0 ... neededWidth - width
    int offset;         // how far the header and the tree are moved left
    bool horizontalBarShown;
    bool fillerShown;
    RECT header;
    RECT filler;
    RECT tree;
    RECT scrollBar;
    RECT statusBar; // meaningful only while the status bar is switched on
};

ColumnTreeLayout LayOutColumnTree(const ColumnTreeSizes& sizes);

// The scroll position clamped to the scrollable range [0, neededWidth - width].
int ClampScrollPosition(int position, int neededWidth, int width);

// The position a WM_HSCROLL request (SB_xxx code, and the thumb position for SB_THUMBTRACK) asks
// for, clamped; a request the control does not take leaves the position as it is.
int HorizontalScrollTarget(int request, int thumbPosition, int position, int neededWidth,
                           int width);
