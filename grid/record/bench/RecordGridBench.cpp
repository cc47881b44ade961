// How long the record grid takes to show 2,000 phone-book records and to read them back into
// records, cell by cell, as the editors do; and, for a grid refreshed while its window must keep
// answering, how long the longest piece of the same work takes when it is done in steps.
#include "RecordGridFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kRecordCount = 2000;
// The step an editor page gives a refresh.
constexpr std::chrono::milliseconds kStep{10};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A page's refresh of a grid in steps: new columns and the rows begun in one piece of work, then
// the rows filled step by step. The longest piece, and how many there were.
struct Steps {
    double longest = 0;
    int count = 0;
};

Steps RefreshInSteps(CThemeGridCtrl& grid, RecFieldList& fields, RecordList& records) {
    Steps steps;
    auto start = Clock::now();
    {
        const SyncGridCtrl::CFillInSteps inSteps(grid);
        grid.SetFieldColumns(fields);
        grid.FillRowsFromList(records);
    }
    for (bool more = true; more;) {
        steps.longest = std::max(steps.longest, MillisecondsSince(start));
        ++steps.count;
        RecordGridHost::Pump();
        start = Clock::now();
        more = grid.FillSomeRows(kStep);
    }
    steps.longest = std::max(steps.longest, MillisecondsSince(start));
    return steps;
}

} // namespace

int wmain() {
    RecordGridHost host({900, 600});
    CThemeGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList records = ManyPhoneBookRecords(kRecordCount);

    auto start = Clock::now();
    grid.FillRowsFromList(records);
    RecordGridHost::Pump();
    const double fill = MillisecondsSince(start);

    start = Clock::now();
    RecordList readBack;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        RecValue record;
        for (int col = 1; col < grid.GetColumnCount(); ++col) {
            record.SetValue(grid.FieldOfCell(row, col), grid.GetCellValue(row, col));
        }
        readBack.push_back(record);
    }
    const double read = MillisecondsSince(start);

    int differing = 0;
    auto original = records.begin();
    for (const RecValue& record : readBack) {
        for (int col = 1; col < grid.GetColumnCount(); ++col) {
            const int field = grid.FieldOfCell(1, col);
            differing += record.GetValue(field) != original->GetValue(field) ? 1 : 0;
        }
        ++original;
    }

    // Once into the filled grid, as a second read refreshes it, and once more.
    const Steps refill = RefreshInSteps(grid, fields, records);
    const Steps again = RefreshInSteps(grid, fields, records);

    std::printf("record grid, %d phone-book records of %d columns\n", kRecordCount,
                grid.GetColumnCount() - 1);
    std::printf("  fill from records:  %8.1f ms\n", fill);
    std::printf("  read back records:  %8.1f ms\n", read);
    std::printf("  values differing after the round trip: %d\n", differing);
    std::printf("  refreshed in steps of %lld ms: longest piece %.1f ms of %d; again %.1f ms of %d\n",
                static_cast<long long>(kStep.count()), refill.longest, refill.count,
                again.longest, again.count);
    return differing == 0 ? 0 : 1;
}
