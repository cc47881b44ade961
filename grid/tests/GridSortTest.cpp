// Sorting the data rows: text by code unit, numbers and dates by the caller's compare function,
// header clicks that flip the direction, and the refusals.
#include "GridHost.h"

#include "DateTimeValue.h"

#include <gtest/gtest.h>

namespace {

// Collects column col from the first non-fixed row to the last row, in the order the rows now
// stand.
std::vector<std::wstring> Column(CGridCtrl& grid, int col) {
    std::vector<std::wstring> texts;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
        texts.push_back(grid.GetItemText(row, col));
    }
    return texts;
}

// Sizes the grid to one heading row plus one row per text. Column 1 gets the text and column 2
// gets "with " plus the text, so after a sort the two can be checked to have stayed on the same
// row.
void Fill(CGridCtrl& grid, const std::vector<std::wstring>& texts) {
    grid.SetRowCount(static_cast<int>(texts.size()) + 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        grid.SetItemText(static_cast<int>(i) + 1, 1, texts[i]);
        grid.SetItemText(static_cast<int>(i) + 1, 2, L"with " + texts[i]);
    }
}

// Text that is not a number parses as 0. Values are compared rather than subtracted, so two values
// far apart cannot overflow the int result.
int CompareNumbers(const CGridCellBase* a, const CGridCellBase* b, LPARAM) {
    const long long x = _wtoi64(a->GetText().c_str());
    const long long y = _wtoi64(b->GetText().c_str());
    return x < y ? -1 : x > y ? 1 : 0;
}

// The LPARAM carries the date order, which both texts are parsed in before their times are
// compared.
int CompareDates(const CGridCellBase* a, const CGridCellBase* b, LPARAM order) {
    CDateTimeValue x;
    CDateTimeValue y;
    x.ParseText(a->GetText(), L"", static_cast<int>(order));
    y.ParseText(b->GetText(), L"", static_cast<int>(order));
    return x.GetTime() < y.GetTime() ? -1 : x.GetTime() > y.GetTime() ? 1 : 0;
}

using Texts = std::vector<std::wstring>;

} // namespace

// Code-unit order puts "Banana" before "apple", because 'B' has a lower code than 'a'. In
// day/month/year order, 31/12/04 comes before 15/01/05, which comes before 01/02/05. The
// month/day/year case sorts the same dates descending.
TEST(GridSort, RowsSortByTextNumberAndDate) {
    struct Case {
        const char* what;
        GridCompareFunc compare;
        LPARAM word;
        bool ascending;
        Texts texts;
        Texts sorted;
    };
    const Case cases[] = {
        {"text by code unit", nullptr, 0, true, {L"banana", L"apple", L"Banana", L"cherry"},
         {L"Banana", L"apple", L"banana", L"cherry"}},
        {"text descending", nullptr, 0, false, {L"b", L"c", L"a"}, {L"c", L"b", L"a"}},
        {"numbers", &CompareNumbers, 0, true, {L"10", L"9", L"-3", L"100", L"0"},
         {L"-3", L"0", L"9", L"10", L"100"}},
        {"dates day/month/year", &CompareDates, kDateOrderDayMonthYear, true,
         {L"01/02/05", L"31/12/04", L"15/01/05"}, {L"31/12/04", L"15/01/05", L"01/02/05"}},
        {"dates month/day/year", &CompareDates, kDateOrderMonthDayYear, false,
         {L"02/01/05", L"12/31/04", L"01/15/05"}, {L"02/01/05", L"01/15/05", L"12/31/04"}},
    };
    for (const Case& c : cases) {
        CGridHost host(1, 3);
        CGridCtrl& grid = host.Grid();
        Fill(grid, c.texts);
        // With no compare function the built-in text sort is used. Otherwise the case's word goes
        // to the compare function as its LPARAM.
        const bool sorted = c.compare ? grid.SortItemsWith(c.compare, 1, c.ascending, c.word)
                                      : grid.SortItems(1, c.ascending);
        EXPECT_TRUE(sorted) << c.what;
        EXPECT_EQ(Column(grid, 1), c.sorted) << c.what;
        // Whole rows move together.
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            EXPECT_EQ(grid.GetItemText(row, 2), L"with " + grid.GetItemText(row, 1)) << c.what;
        }
    }
}

// The first click on a heading sorts that column ascending and the second click reverses it, and
// the grid records both the direction and the column.
TEST(GridSort, TwoHeaderClicksSortUpThenDown) {
    CGridHost host(1, 3);
    CGridCtrl& grid = host.Grid();
    grid.SetHeaderSort(true);
    Fill(grid, {L"m", L"z", L"a"});
    host.Click(host.CellCentre(0, 1));
    EXPECT_EQ(Column(grid, 1), (Texts{L"a", L"m", L"z"}));
    EXPECT_TRUE(grid.GetSortAscending());
    host.Click(host.CellCentre(0, 1));
    EXPECT_EQ(Column(grid, 1), (Texts{L"z", L"m", L"a"}));
    EXPECT_FALSE(grid.GetSortAscending());
    EXPECT_EQ(grid.GetSortColumn(), 1);
}

// One data row is too few to sort. Column 3 is past the last of the three columns (0..2). Both
// calls return false, and the rows keep the order they were filled in.
TEST(GridSort, TooFewRowsOrAColumnPastTheEndSortNothing) {
    CGridHost host(1, 3);
    Fill(host.Grid(), {L"only"});
    EXPECT_FALSE(host.Grid().SortItems(1, true));
    Fill(host.Grid(), {L"b", L"a"});
    EXPECT_FALSE(host.Grid().SortItems(3, true));
    EXPECT_EQ(Column(host.Grid(), 1), (Texts{L"b", L"a"}));
}
