// The grid's table: counts, fixed rows and columns, rows inserted and deleted, cells made by class
// name, geometry, and the modified state.
#include "GridHost.h"
#include "ScrollBarShapes.h"
#include "SpecialCells.h"

#include <gtest/gtest.h>

TEST(GridModel, CountChangesKeepTheTableConsistent) {
    struct Step {
        const char* what;
        std::function<bool(CGridCtrl&)> change;
        int rows, cols, fixedRows, fixedCols;
    };
    CGridHost host(5, 4, 1, 1);
    CGridCtrl& grid = host.Grid();
    // The steps act in turn on one grid, and each starts from the counts the step before it left.
    // For example, 10 fixed rows on an 8-row grid grow the grid to 10 rows, all of them fixed;
    // then 3 rows bring the fixed count down to 3.
    const Step steps[] = {
        {"more rows", [](CGridCtrl& g) { return g.SetRowCount(8); }, 8, 4, 1, 1},
        {"fewer columns", [](CGridCtrl& g) { return g.SetColumnCount(2); }, 8, 2, 1, 1},
        {"fixed rows beyond the row count grow it",
         [](CGridCtrl& g) { return g.SetFixedRowCount(10); }, 10, 2, 10, 1},
        {"fewer rows than fixed rows lower the fixed count",
         [](CGridCtrl& g) { return g.SetRowCount(3); }, 3, 2, 3, 1},
        {"fixed columns beyond the column count grow it",
         [](CGridCtrl& g) { return g.SetFixedColumnCount(3); }, 3, 3, 3, 3},
        {"columns below the fixed count lower it",
         [](CGridCtrl& g) { return g.SetColumnCount(1); }, 3, 1, 3, 1},
        {"everything goes", [](CGridCtrl& g) { return g.DeleteAllItems(); }, 0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        // Every count change must report success.
        EXPECT_TRUE(step.change(grid)) << step.what;
        EXPECT_EQ(grid.GetRowCount(), step.rows) << step.what;
        EXPECT_EQ(grid.GetColumnCount(), step.cols) << step.what;
        EXPECT_EQ(grid.GetFixedRowCount(), step.fixedRows) << step.what;
        EXPECT_EQ(grid.GetFixedColumnCount(), step.fixedCols) << step.what;
        // After each step every cell must exist, and a cell is fixed exactly when it lies in a
        // fixed row or a fixed column.
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            for (int col = 0; col < grid.GetColumnCount(); ++col) {
                ASSERT_NE(grid.GetCell(row, col), nullptr) << step.what;
                const bool fixed = row < grid.GetFixedRowCount() || col < grid.GetFixedColumnCount();
                EXPECT_EQ(grid.GetCell(row, col)->IsFixed(), fixed) << step.what;
            }
        }
    }
}

TEST(GridModel, ShrinkingColumnsClearsAFocusCellInThem) {
    CGridHost host(5, 5);
    host.Grid().SetFocusCell(2, 4);
    host.Grid().SetColumnCount(3);
    // A default-made CCellID means no focus: column 4 no longer exists once the grid has 3
    // columns.
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID());
}

TEST(GridModel, InsertRowRefusesFixedRowsAndPositionsPastTheEnd) {
    CGridHost host(4, 3, 1, 1);
    CGridCtrl& grid = host.Grid();
    host.FillCells();
    // Row 0 is the fixed row, so inserting there is refused.
    EXPECT_EQ(grid.InsertRow(L"head", 0), -1);
    // Position 4 equals the row count, which is refused rather than treated as an append.
    EXPECT_EQ(grid.InsertRow(L"past", 4), -1);
    EXPECT_EQ(grid.InsertRow(L"new", 2), 2);
    EXPECT_EQ(grid.GetItemText(2, 0), L"new");
    EXPECT_EQ(grid.GetItemText(3, 1), L"r2c1");
    // Without a position the row is appended. After the insert above there are 5 rows, so the new
    // row gets index 5 and the count becomes 6.
    EXPECT_EQ(grid.InsertRow(L"last"), 5);
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_TRUE(grid.DeleteRow(2));
    // Deleting the inserted row brings the old row 2 back to index 2.
    EXPECT_EQ(grid.GetItemText(2, 1), L"r2c1");
    // Deleting a row index beyond the count fails.
    EXPECT_FALSE(grid.DeleteRow(9));
}

TEST(GridModel, DeletingARowMovesTheFocusRowBelowItUp) {
    CGridHost host(6, 3);
    host.Grid().SetFocusCell(4, 1);
    // Deleting row 2, above the focus row 4, moves the focus up to row 3.
    host.Grid().DeleteRow(2);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID(3, 1));
    // Deleting the focus row itself clears the focus.
    host.Grid().DeleteRow(3);
    EXPECT_EQ(host.Grid().GetFocusCell(), CCellID());
}

TEST(GridModel, CellsAreMadeByRunTimeClassName) {
    CGridHost host(3, 3);
    CGridCtrl& grid = host.Grid();
    grid.SetItemText(1, 1, L"kept");
    const CRuntimeClass* combo = CRuntimeClass::FromName(L"CGridCellCombo");
    ASSERT_NE(combo, nullptr);
    // Changing a cell's type replaces the cell object but keeps its text.
    EXPECT_TRUE(grid.SetCellType(1, 1, combo));
    EXPECT_EQ(grid.GetCell(1, 1)->GetRuntimeClass(), combo);
    EXPECT_NE(dynamic_cast<CGridCellCombo*>(grid.GetCell(1, 1)), nullptr);
    EXPECT_EQ(grid.GetItemText(1, 1), L"kept");
    EXPECT_EQ(CRuntimeClass::FromName(L"NoSuchCell"), nullptr);
    // A class that cannot be created, here the abstract base, is refused, as is a row beyond the
    // count.
    EXPECT_FALSE(grid.SetCellType(1, 1, CRuntimeClass::FromName(L"CGridCellBase"))); // abstract
    EXPECT_FALSE(grid.SetCellType(7, 1, combo));

    // New rows take the grid's cell class.
    grid.SetDefaultCellType(CRuntimeClass::FromName(L"CGridCellCheck"));
    // Only rows added after the default type changes take the new class; row 3 is the one added
    // here.
    grid.SetRowCount(4);
    EXPECT_NE(dynamic_cast<CGridCellCheck*>(grid.GetCell(3, 2)), nullptr);
    // Every one of these class names must be registered for lookup by name.
    for (const wchar_t* name : {L"CGridCell", L"CGridCellNumeric", L"CGridURLCell",
                                L"CGridCellDateTime", L"CGridCellTavikEdit",
                                L"CGridCellTavikDateTime"}) {
        EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << name;
    }
}

TEST(GridModel, ModifyingTheSortColumnForgetsIt) {
    CGridHost host(4, 3);
    CGridCtrl& grid = host.Grid();
    // Sorting records column 1 as the sort column.
    grid.SortItems(1, true);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    grid.SetModified(true, 2, 2);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    // Marking a cell in the sort column modified forgets the sort column, giving -1; a cell in
    // another column leaves it as it was.
    grid.SetModified(true, 2, 1);
    EXPECT_EQ(grid.GetSortColumn(), -1);
    EXPECT_TRUE(grid.GetModified(2, 1));
    // SetModified with no cell clears the modified state of every cell.
    grid.SetModified(false);
    EXPECT_FALSE(grid.GetModified(2, 1));
}

TEST(GridModel, ColumnFitAddsOnePixelPlainAndTenThemed) {
    CGridHost host(3, 3);
    CGridCtrl& grid = host.Grid();
    grid.SetItemText(1, 1, L"A long enough text");
    grid.AutoSizeColumn(1);
    const int plain = grid.GetColumnWidth(1);
    GridTheme_s theme;
    theme.OwnerDraw = 1;
    grid.SetTheme(theme);
    grid.AutoSizeColumn(1);
    // A plain fit adds 1 pixel to the text width and an owner-drawn theme adds 10, so the two
    // widths differ by 9.
    EXPECT_EQ(grid.GetColumnWidth(1), plain + 9);
}

TEST(GridGeometry, PointsGiveCellsAndHiddenColumnsTakeNoRoom) {
    CGridHost host(10, 5, 1, 1);
    CGridCtrl& grid = host.Grid();
    for (int col = 0; col < 5; ++col) {
        grid.SetColumnWidth(col, 50);
    }
    for (int row = 0; row < 10; ++row) {
        grid.SetRowHeight(row, 20);
    }
    // With columns 50 wide and rows 20 high, hiding column 2 puts column 3 at x 100 to 149 and
    // column 4 from 150.
    grid.SetColumnWidth(2, 0);
    struct Case {
        POINT point;
        bool allowFixed;
        CCellID cell;
    };
    // Worked cases: (110,30) is row 1, since it covers y 20 to 39, and column 3, since column 2
    // takes no room. (150,60) starts column 4 and row 3. Points left of or beyond all columns give
    // column -1, and with allowFixed false a point in the fixed corner gives (-1,-1).
    const Case cases[] = {
        {{-1, 5}, true, {0, -1}},
        {{5, -1}, true, {-1, 0}},
        {{10, 10}, true, {0, 0}},
        {{10, 10}, false, {-1, -1}},
        {{60, 30}, true, {1, 1}},
        {{110, 30}, true, {1, 3}}, // column 2 is hidden
        {{149, 59}, true, {2, 3}},
        {{150, 60}, true, {3, 4}},
        {{1000, 30}, true, {1, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetCellFromPt(c.point, c.allowFixed), c.cell)
            << c.point.x << "," << c.point.y;
    }
    RECT rect;
    ASSERT_TRUE(grid.GetCellRect(1, 3, rect));
    EXPECT_EQ(rect.left, 100);
    // The right edge is inclusive: 149, one less than where column 4 begins.
    EXPECT_EQ(rect.right, 149);
    // Hovering at a column's divider counts as the resize area only in a fixed row, and column 0
    // has no divider on its left.
    EXPECT_TRUE(grid.MouseOverColumnResizeArea({149, 5}));
    EXPECT_FALSE(grid.MouseOverColumnResizeArea({1, 5}));  // column 0 has no left divider
    EXPECT_FALSE(grid.MouseOverColumnResizeArea({149, 30})); // not in a fixed row

    // A cell scrolled out at the top has no rectangle.
    grid.SetRowCount(60);
    // One line down scrolls data row 1 out of view under the fixed row.
    SendMessageW(host.GridWindow(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(grid.GetCellRect(1, 1, rect));
    EXPECT_TRUE(grid.GetCellRect(2, 1, rect));
    // Row 2 now starts at y 20, just below the 20-pixel fixed row.
    EXPECT_EQ(rect.top, 20);
}

TEST(GridScrolling, LinesStepOverHiddenRowsAndTheWheelScrollsThreeLines) {
    CGridHost host(100, 3, 1, 1, {300, 200});
    CGridCtrl& grid = host.Grid();
    // Row 1 is hidden, so row 2 is the first data row shown.
    grid.SetRowHeight(1, 0);
    // One line down scrolls row 2 away, leaving row 3 on top.
    SendMessageW(host.GridWindow(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 3);
    SendMessageW(host.GridWindow(), WM_VSCROLL, SB_TOP, 0);
    grid.SetWheelScrollLinesSetting(3);
    // A negative delta of one notch scrolls down by the 3-line setting; the queue is run before
    // the position is read.
    SendMessageW(host.GridWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    CGridHost::Pump();
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 5); // rows 2, 3 and 4 scrolled away (1 is hidden)
    SendMessageW(host.GridWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    CGridHost::Pump();
    // One notch up returns the view to scroll position 0.
    EXPECT_EQ(grid.GetScrollPos32(SB_VERT), 0);
}

namespace {

// Whether each bar is shown, what it reaches, and the client area it leaves.
struct BarsLook {
    bool vertical;
    bool horizontal;
    // The range maximum and the page size, read for each bar.
    int verticalMax;
    UINT verticalPage;
    int horizontalMax;
    UINT horizontalPage;
    int clientWidth;
    int clientHeight;
    bool operator==(const BarsLook&) const = default;
};

BarsLook BarsOf(HWND grid) {
    // Whether a bar is shown comes from the WS_VSCROLL and WS_HSCROLL style bits; range and page
    // come from GetScrollInfo; the client size is what the bars leave.
    const LONG_PTR style = GetWindowLongPtrW(grid, GWL_STYLE);
    SCROLLINFO down{sizeof(down), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    SCROLLINFO across = down;
    GetScrollInfo(grid, SB_VERT, &down);
    GetScrollInfo(grid, SB_HORZ, &across);
    RECT client{};
    GetClientRect(grid, &client);
    return {(style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0, down.nMax, down.nPage,
            across.nMax, across.nPage, client.right, client.bottom};
}

// Google Test finds this PrintTo by argument type and uses it to show a BarsLook in failure
// messages.
void PrintTo(const BarsLook& look, std::ostream* out) {
    *out << (look.vertical ? "down " : "no bar down ") << look.verticalMax << "/"
         << look.verticalPage << ", " << (look.horizontal ? "across " : "no bar across ")
         << look.horizontalMax << "/" << look.horizontalPage << ", client " << look.clientWidth
         << "x" << look.clientHeight;
}

// The grid window's size that leaves a client area over the rows' and columns' full size by the
// given amounts when no scroll bar is shown.
SIZE GridSizeOver(CGridCtrl& grid, int widthOver, int heightOver) {
    HWND window = grid.GetSafeHwnd();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // The client size asked for is the full size of the rows and columns plus the given amounts,
    // which may be negative to make the content overflow.
    RECT rect{0, 0, grid.GetVirtualWidth() + widthOver, grid.GetVirtualHeight() + heightOver};
    // The scroll-bar styles are removed before converting the client size to a window size, so the
    // result leaves that client area when no bar is shown.
    AdjustWindowRectEx(&rect, style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

// A new size may show one bar and hide the other at once; whichever bars the grid had, it ends
// with those of a grid made at once in a window of the new size.
TEST(GridScrolling, ANewSizeEndsWithTheBarsOfAGridMadeInThatSize) {
    const std::vector<ScrollBarShape> shapes = ScrollBarShapes();
    constexpr int kRows = 20;
    constexpr int kCols = 8;
    for (const ScrollBarShape& from : shapes) {
        for (const ScrollBarShape& to : shapes) {
            SCOPED_TRACE(std::string("from ") + from.name + " to " + to.name);
            // For each pair of shapes, a grid is first sized to the "from" shape, its bars are
            // checked, and it is then resized to the "to" shape.
            CGridHost changed(kRows, kCols);
            const SIZE before = GridSizeOver(changed.Grid(), from.widthOver, from.heightOver);
            const SIZE after = GridSizeOver(changed.Grid(), to.widthOver, to.heightOver);
            MoveWindow(changed.GridWindow(), 8, 8, before.cx, before.cy, TRUE);
            const BarsLook first = BarsOf(changed.GridWindow());
            EXPECT_EQ(first.vertical, from.vertical);
            EXPECT_EQ(first.horizontal, from.horizontal);
            MoveWindow(changed.GridWindow(), 8, 8, after.cx, after.cy, TRUE);

            // The reference grid is created directly at the new size.
            CGridHost madeAtOnce(kRows, kCols, 1, 1, after);
            const BarsLook look = BarsOf(madeAtOnce.GridWindow());
            EXPECT_EQ(look.vertical, to.vertical);
            EXPECT_EQ(look.horizontal, to.horizontal);
            // The resized grid must match the reference in every respect: bars shown, ranges,
            // pages and client size.
            EXPECT_EQ(BarsOf(changed.GridWindow()), look);
        }
    }
}

TEST(GridScrolling, AGridThatFitsHasNoVerticalRange) {
    CGridHost host(3, 2);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    GetScrollInfo(host.GridWindow(), SB_VERT, &info);
    // Three rows fit in the default size, so the vertical range maximum is 0.
    EXPECT_EQ(info.nMax, 0);
    host.Grid().SetRowCount(500);
    GetScrollInfo(host.GridWindow(), SB_VERT, &info);
    // With 500 rows the range covers only the scrolling rows: the virtual height minus the fixed
    // rows' height, minus 1 because nMax is inclusive.
    EXPECT_EQ(info.nMax, host.Grid().GetVirtualHeight() - host.Grid().GetFixedRowHeight() - 1);
}
