// How long the record grid takes to show 2,000 phone-book records and to read them back into
// records, cell by cell, as the editors do.
#include "RecordGridFixture.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kRecordCount = 2000;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int wmain() {
    RecordGridHost host({900, 600});
    CThemeGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList records = ManyPhoneBookRecords(kRecordCount);

    auto start = std::chrono::steady_clock::now();
    grid.FillRowsFromList(records);
    RecordGridHost::Pump();
    const double fill = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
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
    std::printf("record grid, %d phone-book records of %d columns\n", kRecordCount,
                grid.GetColumnCount() - 1);
    std::printf("  fill from records:  %8.1f ms\n", fill);
    std::printf("  read back records:  %8.1f ms\n", read);
    std::printf("  values differing after the round trip: %d\n", differing);
    return differing == 0 ? 0 : 1;
}
