// The date order a record grid's owner gave it stays through every later fill and goes on, with
// the grid's texts, to the record edit dialog opened from it.
#include "RecordGridFixture.h"
#include "RecordGridResources.h"
#include "SpecialCells.h"
#include "WindowUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Matches the SMS box Meeting sets, so the by-box fill shows the record.
constexpr int kBox = 2;
constexpr int kRepeatColumn = 3;
constexpr int kAlarmColumn = 8;
constexpr wchar_t kStoredStartDate[] = L"31/12/05";

// Values by field position; field 4 holds the start date in its stored day-first form, which every
// order case expects to read back unchanged.
RecValue Meeting() {
    RecValue record;
    record.SetValue(1, L"Meeting");
    record.SetValue(3, L"1"); // Daily
    record.SetValue(4, kStoredStartDate);
    record.SetValue(5, L"09:30");
    record.SetValue(8, L"2"); // 5 mins before
    record.SetValue(10, L"1");
    record.SetSmsBox(kBox);
    return record;
}

struct DateOrderCase {
    int order;
    const wchar_t* shown;
};
// The shown form of "31/12/05" under each order.
constexpr DateOrderCase kDateOrders[] = {
    {kDateOrderDayMonthYear, L"31/12/05"},
    {kDateOrderMonthDayYear, L"12/31/05"},
    {kDateOrderYearMonthDay, L"05/12/31"},
};

} // namespace

// For each kind of fill and each order, the order is set before the fill runs, so each check shows
// that the fill kept it. Row 1 is the first record, under header row 0. The header and "Daily"
// checks show that the English lookup survives each fill.
TEST(RecordGridFormats, EveryFillKeepsTheDateOrderTheOwnerGave) {
    using FillStep = std::function<void(SyncGridCtrl&, RecFieldList&, RecordList&)>;
    struct Fill {
        const char* name;
        FillStep run;
    };
    const Fill fills[] = {
        {"columns, then rows",
         [](SyncGridCtrl& grid, RecFieldList& fields, RecordList& list) {
             grid.SetFieldColumns(fields);
             grid.FillRowsFromList(list);
         }},
        {"rows again",
         [](SyncGridCtrl& grid, RecFieldList&, RecordList& list) { grid.FillRowsFromList(list); }},
        {"rows of a box",
         [](SyncGridCtrl& grid, RecFieldList&, RecordList& list) {
             grid.FillRowsFromListByBox(list, kBox);
         }},
    };
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStorageCalendar);
    RecordList list{Meeting()};
    grid.SetFieldColumns(fields);
    for (const Fill& fill : fills) {
        for (const DateOrderCase& c : kDateOrders) {
            grid.SetDateTimeFormat(c.order, 0);
            fill.run(grid, fields, list);
            EXPECT_EQ(grid.GetItemText(1, kStartDateColumn), c.shown) << fill.name << c.order;
            // The stored form stays day first whatever order the cell shows.
            EXPECT_EQ(grid.GetCellValue(1, kStartDateColumn), kStoredStartDate)
                << fill.name << c.order;
            const auto* cell =
                dynamic_cast<const CGridCellTavikDateTime*>(grid.GetCell(1, kStartDateColumn));
            ASSERT_NE(cell, nullptr) << fill.name;
            EXPECT_EQ(cell->GetDateOrder(), c.order) << fill.name;
            EXPECT_EQ(grid.GetItemText(0, kStartDateColumn), L"Start Date") << fill.name;
            EXPECT_EQ(grid.GetItemText(1, kRepeatColumn), L"Daily") << fill.name;
        }
    }
}

namespace {

// What the record edit dialog showed while it was open.
struct EditDialogView {
    // Global because the timer callback receives no pointer to pass the view back through.
    bool seen = false;
    std::wstring title;
    std::wstring startDate;
    std::wstring repeat;
    std::vector<std::wstring> repeatOptions;
    std::vector<std::wstring> alarmOptions;
};
EditDialogView g_view;

std::vector<std::wstring> OptionsOf(SyncGridCtrl& grid, int row) {
    // In the dialog's transposed grid, each field is a row and column 1 holds its value.
    const auto* combo = dynamic_cast<const CGridCellCombo*>(grid.GetCell(row, 1));
    return combo ? combo->GetOptions() : std::vector<std::wstring>{};
}

// The thread's dialog holding the record grid (found by its grid, whatever its title says).
BOOL CALLBACK FindEditDialog(HWND window, LPARAM found) {
    // Returning FALSE stops the enumeration at the first window holding the grid control.
    if (GetDlgItem(window, IDC_EDIT_DATA_GRID)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Fires on the thread timer while EditRecord runs the modal dialog. Until the dialog and its grid
// exist, it returns and fires again 50 ms later. Once found, it records the view and closes the
// dialog.
void CALLBACK LookIntoEditDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindEditDialog, reinterpret_cast<LPARAM>(&dialog));
    auto* grid = dialog ? dynamic_cast<SyncGridCtrl*>(
                              CWnd::FromHandle(GetDlgItem(dialog, IDC_EDIT_DATA_GRID)))
                        : nullptr;
    if (!grid) {
        return;
    }
    // Killed before anything else is read, so the view is recorded once per opening.
    KillTimer(nullptr, timer);
    // Rows of the transposed grid: the visible position of the field + 1.
    g_view = {true,
              GetWindowTextString(dialog),
              grid->GetItemText(kStartDateColumn, 1),
              grid->GetItemText(kRepeatColumn, 1),
              OptionsOf(*grid, kRepeatColumn),
              OptionsOf(*grid, kAlarmColumn)};
    // Posted rather than sent, so the dialog handles the cancel from its own message loop after
    // this callback returns, and EditRecord can then return.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

TEST(RecordGridFormats, TheEditDialogOfAGridShowsTheGridsOrderAndTheLanguagesOptions) {
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStorageCalendar);
    RecordList list{Meeting()};
    grid.SetFieldColumns(fields);
    grid.FillRowsFromList(list);
    // The owner changes the grid's format after it was filled; the dialog opens with the change.
    for (const DateOrderCase& c : kDateOrders) {
        grid.SetDateTimeFormat(c.order, 0);
        // Cleared so a view captured by an earlier order cannot satisfy this one.
        g_view = {};
        SetTimer(nullptr, 0, 50, LookIntoEditDialog);
        // Null is expected, since the dialog is closed with cancel.
        EXPECT_EQ(grid.EditRecord(list, 1), nullptr);
        ASSERT_TRUE(g_view.seen);
        EXPECT_EQ(g_view.title, L"Edit Data");
        EXPECT_EQ(g_view.startDate, c.shown) << c.order;
        EXPECT_EQ(g_view.repeat, L"Daily");
        // The shipped calendar fields give five repeat options and eight alarm options, all named
        // through the English texts.
        ASSERT_EQ(g_view.repeatOptions.size(), 5u);
        EXPECT_EQ(g_view.repeatOptions[1], L"Daily");
        ASSERT_EQ(g_view.alarmOptions.size(), 8u);
        EXPECT_EQ(g_view.alarmOptions[2], L"5 mins before");
    }
    // After three openings, the record still holds its stored day-first date.
    EXPECT_EQ(list.front().GetValue(4), kStoredStartDate);
}
