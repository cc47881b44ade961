// The mouse: selecting with clicks, Ctrl and Shift, header clicks, dragging dividers, and what the
// owner hears.
#include "GridHost.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

namespace {

// The arguments make a grid of 12 rows and 6 columns with one fixed row and one fixed column,
// which the header tests rely on. Every row is 20 pixels high and every column 60 wide, so column
// c spans x 60c..60c+59 and row r spans y 20r..20r+19. The divider coordinates below come from
// this: column 2 ends at x 179 and row 2 at y 59.
struct MouseGrid : CGridHost {
    MouseGrid() : CGridHost(12, 6, 1, 1, {420, 240}) {
        for (int row = 0; row < 12; ++row) {
            Grid().SetRowHeight(row, 20);
        }
        for (int col = 0; col < 6; ++col) {
            Grid().SetColumnWidth(col, 60);
        }
        FillCells();
    }
};

} // namespace

// A plain click on data cell (3,2) makes it both the focus and a one-cell selection.
TEST(GridMouse, AClickSelectsAndFocusesTheCellAndTellsTheOwner) {
    MouseGrid host;
    host.Click(host.CellCentre(3, 2));
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(3, 2, 3, 2));
    // The order counts: the changing notice comes before the changed one, and both come before the
    // click notice.
    const std::vector<GridEvent> expected = {
        {LVN_ITEMCHANGING, 3, 2}, {LVN_ITEMCHANGED, 3, 2}, {NM_CLICK, 3, 2}};
    EXPECT_EQ(host.events, expected);
    CGridHost::Pump(); // the command is posted
    EXPECT_EQ(host.commands, 1);
}

// A Shift-click from (2,1) to (4,3) selects 3 rows by 3 columns, which is 9 cells. A Ctrl-click on
// (7,5), outside that rectangle, adds one cell for 10. A Ctrl-click on (3,2), inside it, removes
// that cell and leaves 9.
TEST(GridMouse, ShiftExtendsCtrlAddsAndCtrlOnASelectedCellTakesItOut) {
    MouseGrid host;
    host.Click(host.CellCentre(2, 1));
    host.Click(host.CellCentre(4, 3), false, true);
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(2, 1, 4, 3));
    EXPECT_EQ(host.Grid().GetSelectedCount(), 9);
    host.Click(host.CellCentre(7, 5), true);
    EXPECT_EQ(host.Grid().GetSelectedCount(), 10);
    host.Click(host.CellCentre(3, 2), true);
    EXPECT_FALSE(host.Grid().IsCellSelected(3, 2));
    EXPECT_EQ(host.Grid().GetSelectedCount(), 9);
}

// The focus follows the pointer to the cell where the button comes up, not the one where it went
// down.
TEST(GridMouse, DraggingSelectsTheRectangle) {
    MouseGrid host;
    host.LeftDown(host.CellCentre(2, 2));
    host.MouseMove(host.CellCentre(3, 3));
    host.MouseMove(host.CellCentre(5, 4));
    host.LeftUp(host.CellCentre(5, 4));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(2, 2, 5, 4));
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(5, 4));
}

TEST(GridMouse, HeaderClicksSelectColumnsRowsOrAll) {
    MouseGrid host;
    host.Click(host.CellCentre(0, 2));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(1, 2, 11, 2));
    host.Click(host.CellCentre(4, 0));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(4, 1, 4, 5));
    host.Click(host.CellCentre(0, 0));
    EXPECT_EQ(host.Grid().GetSelectedCount(), 11 * 5);
}

// A click in column 3 selects data columns 1..5 of the clicked row.
TEST(GridMouse, ListModeSelectsWholeRows) {
    MouseGrid host;
    host.Grid().SetListMode(true);
    host.Click(host.CellCentre(3, 3));
    EXPECT_EQ(host.Grid().GetSelectedCellRange(), CCellRange(3, 1, 3, 5));
}

// Each case drags the divider of column 2, whose left edge is x 120, and drops it at dropX. A drop
// at 150 gives 150 − 120 = 30, and a drop at 260 gives 140. A drop at 100, left of the column's
// edge, gives 0 when hiding is on and 1 when it is off.
TEST(GridMouse, ADividerDragSizesTheColumnDownToHiddenOnlyWhenAllowed) {
    struct Case {
        bool allowHide;
        int dropX;
        int width;
    };
    // Column 2 spans x 120..179 in the header row; its divider is at x 179.
    const Case cases[] = {{true, 150, 30}, {true, 100, 0}, {false, 100, 1}, {true, 260, 140}};
    for (const Case& c : cases) {
        MouseGrid host;
        host.Grid().EnableColumnHide(c.allowHide);
        const POINT divider{179, 10};
        host.MouseMove(divider, false);
        host.LeftDown(divider);
        host.MouseMove({c.dropX, 10});
        host.LeftUp({c.dropX, 10});
        EXPECT_EQ(host.Grid().GetColumnWidth(2), c.width) << c.dropX;
        // A divider drag must not select any cell.
        EXPECT_EQ(host.Grid().GetSelectedCount(), 0);
    }
}

// Row 2 starts at y 40, so dropping its bottom edge at y 75 gives 75 − 40 = 35. The x of 10 lies
// inside the fixed column.
TEST(GridMouse, ARowDividerDragSizesTheRow) {
    MouseGrid host;
    const POINT divider{10, 59}; // bottom of row 2 in the fixed column
    host.MouseMove(divider, false);
    host.LeftDown(divider);
    host.MouseMove({10, 75});
    host.LeftUp({10, 75});
    EXPECT_EQ(host.Grid().GetRowHeight(2), 35);
}

TEST(GridMouse, DoubleClickOnADividerFitsTheColumnLeftOfIt) {
    MouseGrid host;
    host.Grid().SetItemText(3, 2, L"a much longer text than sixty pixels");
    const POINT divider{179, 10};
    host.MouseMove(divider, false);
    // The double-click message is sent on its own, with no button-down or button-up before it, so
    // only the double-click handler acts on the divider.
    SendMessageW(host.GridWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(divider.x, divider.y));
    // The fitted width must be more than twice the 60-pixel default, so the long text in row 3
    // decides it.
    EXPECT_GT(host.Grid().GetColumnWidth(2), 120);
}

TEST(GridMouse, RightClickOnEmptySpaceLeavesTheFocus) {
    MouseGrid host;
    // With 3 rows the grid ends at y 60, so the point (200, 200) lies below the last row.
    host.Grid().SetRowCount(3);
    host.Click(host.CellCentre(1, 1));
    // Cleared so that only the right-click's notices are compared.
    host.events.clear();
    host.RightClick({200, 200});
    const std::vector<GridEvent> expected = {{NM_RCLICK, -1, -1}};
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(1, 1));
    host.RightClick(host.CellCentre(2, 3));
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(2, 3));
    EXPECT_EQ(host.events.back(), (GridEvent{NM_RCLICK, 2, 3}));
}

// Row 2 holds text longer than the 60-pixel column and row 3 holds text that fits. Hovering over
// the fitting cell must show no tip. Hovering over the cut cell must show one wider than the
// column.
TEST(GridTitleTip, ShowsOnlyOverACellWhoseTextIsCut) {
    MouseGrid host;
    host.Grid().SetItemText(2, 2, L"a text far too long for sixty pixels of column");
    host.Grid().SetItemText(3, 2, L"fits");
    // The tip shows only while the program has the focus.
    ASSERT_TRUE(host.TakeFocus());
    // Only this process's tip: a program beside the test on the display may show its own.
    const DWORD self = GetCurrentProcessId();
    host.MouseMove(host.CellCentre(3, 2), false);
    EXPECT_EQ(uidriver::FindTopWindow(self, kTitleTipWindowClass, L""), nullptr);
    host.MouseMove(host.CellCentre(2, 2), false);
    HWND tip = uidriver::FindTopWindow(self, kTitleTipWindowClass, L"");
    ASSERT_NE(tip, nullptr) << "no tip shown";
    RECT shown;
    GetWindowRect(tip, &shown);
    EXPECT_GT(shown.right - shown.left, 60);
    // The tip holds the mouse while it shows.
    ReleaseCapture();
    ShowWindow(tip, SW_HIDE);
}
