// The keyboard table: where each key moves the focus cell, and what the owner hears.
#include "GridHost.h"

#include <gtest/gtest.h>

namespace {

// 8 data rows of 5 columns, 20 pixels high, in a grid that shows about 5 of them.
struct KeyGrid : CGridHost {
    // Rows and columns are sized before filling: the data cells run from (1,1) to (8,5), and only
    // about five data rows fit in the 130-pixel height.
    KeyGrid() : CGridHost(9, 6, 1, 1, {420, 130}) {
        for (int row = 0; row < 9; ++row) {
            Grid().SetRowHeight(row, 20);
        }
        for (int col = 0; col < 6; ++col) {
            Grid().SetColumnWidth(col, 60);
        }
        FillCells();
    }
};

} // namespace

TEST(GridKeys, EachKeyMovesTheFocusAsTheTableSays) {
    struct Case {
        const char* what;
        CCellID from;
        UINT key;
        bool ctrl;
        bool shift;
        CCellID to;
    };
    // Each case gives a start cell, a key with its modifiers, and the cell where the focus must
    // land. The cases cover moves inside the data area, stops at its edges, wrapping by Tab, and
    // page moves near the ends.
    const Case cases[] = {
        {"right", {2, 2}, VK_RIGHT, false, false, {2, 3}},
        {"left", {2, 2}, VK_LEFT, false, false, {2, 1}},
        {"left stops at the first data column", {2, 1}, VK_LEFT, false, false, {2, 1}},
        {"up", {2, 2}, VK_UP, false, false, {1, 2}},
        {"up stops at the first data row", {1, 2}, VK_UP, false, false, {1, 2}},
        {"down", {2, 2}, VK_DOWN, false, false, {3, 2}},
        {"down stops at the last row", {8, 2}, VK_DOWN, false, false, {8, 2}},
        {"tab", {2, 2}, VK_TAB, false, false, {2, 3}},
        {"tab wraps to the next row", {2, 5}, VK_TAB, false, false, {3, 1}},
        {"tab at the very end stays", {8, 5}, VK_TAB, false, false, {8, 5}},
        {"shift tab wraps to the row above", {3, 1}, VK_TAB, false, true, {2, 5}},
        {"home", {4, 4}, VK_HOME, false, false, {4, 1}},
        {"ctrl home", {4, 4}, VK_HOME, true, false, {1, 1}},
        {"end", {4, 2}, VK_END, false, false, {4, 5}},
        {"ctrl end", {4, 2}, VK_END, true, false, {8, 5}},
        {"page down on the last page goes to the last row", {6, 2}, VK_NEXT, false, false, {8, 2}},
        {"page up at the top goes to the first row", {3, 2}, VK_PRIOR, false, false, {1, 2}},
    };
    for (const Case& c : cases) {
        // A fresh host for each case keeps focus, selection and scroll position from carrying over
        // between cases.
        KeyGrid host;
        host.Grid().SetFocusCell(c.from);
        // Start rows below 5 may lie outside the shown area, so they are scrolled into view first.
        // For example, page down starting at row 6 must begin from a view that shows row 6.
        if (c.from.row > 5) {
            host.Grid().EnsureVisible(c.from);
        }
        host.Key(c.key, c.ctrl, c.shift);
        EXPECT_EQ(host.Grid().GetFocusCell(), c.to) << c.what;
    }
}

TEST(GridKeys, ArrowsSkipHiddenRowsAndColumns) {
    KeyGrid host;
    // A width of 0 hides column 3 and a height of 0 hides row 3.
    host.Grid().SetColumnWidth(3, 0);
    host.Grid().SetRowHeight(3, 0);
    host.Grid().SetFocusCell(2, 2);
    host.Key(VK_RIGHT);
    // From column 2, Right passes the hidden column 3 and lands on 4.
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(2, 4));
    host.Key(VK_DOWN);
    // From row 2, Down passes the hidden row 3 and lands on 4.
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(4, 4));
    // At an edge with only hidden neighbours the focus stays.
    host.Grid().SetColumnWidth(5, 0);
    host.Key(VK_RIGHT);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(4, 4));
}

TEST(GridKeys, PlainArrowsSelectOneCellAndShiftExtends) {
    KeyGrid host;
    host.Grid().SetFocusCell(2, 2);
    host.Key(VK_RIGHT);
    EXPECT_EQ(host.Grid().GetSelectedCount(), 1);
    EXPECT_TRUE(host.Grid().IsCellSelected(2, 3));
    // The log is cleared here so only the Shift moves' notifications are compared.
    host.events.clear();
    host.Key(VK_DOWN, false, true);
    host.Key(VK_RIGHT, false, true);
    // The plain arrow left the anchor at (2,3). Shift+Down and Shift+Right extend the selection
    // from there to (3,4).
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(2, 3, 3, 4));
    // Each extending press reports a changing notification and then a changed notification, both
    // for the new focus cell.
    const std::vector<GridEvent> expected = {{LVN_ITEMCHANGING, 3, 3}, {LVN_ITEMCHANGED, 3, 3},
                                             {LVN_ITEMCHANGING, 3, 4}, {LVN_ITEMCHANGED, 3, 4}};
    EXPECT_EQ(host.events, expected);
}

TEST(GridKeys, CtrlASelectsAllDataCells) {
    KeyGrid host;
    host.Grid().SetFocusCell(2, 2);
    host.Key('A', true);
    // The fixed row and fixed column are left out, so the selection is rows 1 to 8 by columns 1 to
    // 5, 40 cells.
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(1, 1, 8, 5));
    EXPECT_EQ(host.Grid().GetSelectedCount(), 8 * 5);
}

TEST(GridKeys, ScrollingFollowsTheFocus) {
    KeyGrid host;
    host.Grid().SetFocusCell(1, 1);
    for (int i = 0; i < 7; ++i) {
        host.Key(VK_DOWN);
    }
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(8, 1));
    // Seven Down presses from row 1 reach row 8, and the grid must have scrolled so that row 8 is
    // fully shown.
    EXPECT_TRUE(host.Grid().IsCellFullyVisible(8, 1));
    host.Key(VK_HOME, true);
    // Ctrl+Home returns the focus to the top, and the vertical scroll position to 0.
    EXPECT_EQ(host.Grid().GetScrollPos32(SB_VERT), 0);
}

TEST(GridKeys, TabLeavesTheGridWhenAskedTo) {
    KeyGrid host;
    host.Grid().SetTabLeavesGrid(true);
    host.Grid().SetFocusCell(2, 2);
    // With Tab set to leave the grid, Tab does not move the focus cell.
    host.Key(VK_TAB);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(2, 2));
    // The grid still asks the dialog for Tab keys until tab handling is turned off.
    EXPECT_EQ(SendMessageW(host.GridWindow(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, DLGC_WANTTAB);
    host.Grid().SetHandleTabKey(false);
    EXPECT_EQ(SendMessageW(host.GridWindow(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
}
