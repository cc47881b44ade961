// A record grid filled in steps, with the window's other work between the steps, ends exactly as
// the same grid filled at once: every cell's class, text, state, format, bound record, options and
// date order, the row heights, the column widths and the scroll bars. Whatever the user or the
// program does to the rows meanwhile finds them filled.
#include "RecordGridFixture.h"
#include "ScrollBarShapes.h"
#include "SpecialCells.h"
#include "StringUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

constexpr std::chrono::milliseconds kOneRowAtATime{0};
constexpr SIZE kHostWindow{760, 420};

std::vector<std::wstring> Pieces(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t bar; (bar = text.find(L'|', start)) != std::wstring::npos; start = bar + 1) {
        pieces.push_back(text.substr(start, bar - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// count records with a value in every field that its cell shows and reads back, varying from
// record to record; every seventh has its first field locked by the record's flag, and the
// records take the SMS boxes in turn.
RecordList RecordsFor(const RecFieldList& fields, int count) {
    RecordList records;
    for (int k = 0; k < count; ++k) {
        RecValue record;
        for (int position = 0; position < fields.GetCount(); ++position) {
            const FieldControl_s& control = fields[position].Control;
            std::wstring value = FormatString(L"v%d-%d", position, k);
            if (IsControlType(control, L"COMBOBOX")) {
                const std::vector<std::wstring> data = Pieces(control.ListData);
                value = data[static_cast<size_t>(k) % data.size()];
            } else if (IsControlType(control, L"DATE")) {
                value = FormatString(L"%d/%d/%02d", 1 + k % 28, 1 + k % 12, k % 30);
            } else if (IsControlType(control, L"TIME")) {
                value = FormatString(L"%02d:%02d", k % 24, k % 60);
            }
            record.SetValue(position, value);
        }
        if (k % 7 == 0) {
            record.SetValueFlag(1, 1);
        }
        record.SetSmsBox(k % 3);
        records.push_back(record);
    }
    return records;
}

struct CellLook {
    std::wstring cellClass;
    std::wstring text;
    DWORD state;
    DWORD format;
    LPARAM data;
    std::vector<std::wstring> options;
    int dateOrder;
    bool operator==(const CellLook&) const = default;
};

// Whether a scroll bar is shown, and what it lets the user reach: its range, page and position.
struct ScrollLook {
    bool shown = false;
    int maximum = 0;
    UINT page = 0;
    int position = 0;
    bool operator==(const ScrollLook&) const = default;
};

ScrollLook ScrollOf(const SyncGridCtrl& grid, int bar) {
    const LONG_PTR style = GetWindowLongPtrW(grid.GetSafeHwnd(), GWL_STYLE);
    const bool shown = (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(grid.GetSafeHwnd(), bar, &info)) {
        return {shown};
    }
    return {shown, info.nMax, info.nPage, info.nPos};
}

struct GridLook {
    int fixedRows;
    int fixedCols;
    int clientWidth;
    int clientHeight;
    ScrollLook vertical;
    ScrollLook horizontal;
    std::vector<int> heights;
    std::vector<int> widths;
    std::vector<std::vector<CellLook>> rows;
    bool operator==(const GridLook&) const = default;
};

void PrintTo(const GridLook& look, std::ostream* out) {
    auto bar = [out](const ScrollLook& scroll, const char* way) {
        *out << (scroll.shown ? "" : "hidden ") << scroll.maximum << "/" << scroll.page << " at "
             << scroll.position << " " << way;
    };
    *out << look.rows.size() << " rows in " << look.clientWidth << "x" << look.clientHeight
         << ", scroll bars ";
    bar(look.vertical, "down, ");
    bar(look.horizontal, "across");
}

GridLook LookOf(const SyncGridCtrl& grid) {
    RECT client{};
    GetClientRect(grid.GetSafeHwnd(), &client);
    GridLook look{grid.GetFixedRowCount(),
                  grid.GetFixedColumnCount(),
                  client.right,
                  client.bottom,
                  ScrollOf(grid, SB_VERT),
                  ScrollOf(grid, SB_HORZ),
                  {},
                  {},
                  {}};
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        look.widths.push_back(grid.GetColumnWidth(col));
    }
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        look.heights.push_back(grid.GetRowHeight(row));
        std::vector<CellLook> cells;
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            const CGridCellBase* cell = grid.GetCell(row, col);
            const auto* combo = dynamic_cast<const CGridCellCombo*>(cell);
            const auto* date = dynamic_cast<const CGridCellTavikDateTime*>(cell);
            cells.push_back({grid.GetCellClassName(row, col), grid.GetItemText(row, col),
                             grid.GetItemState(row, col), cell ? cell->GetFormat() : 0,
                             grid.GetItemData(row, col),
                             combo ? combo->GetOptions() : std::vector<std::wstring>{},
                             date ? date->GetDateOrder() : -1});
        }
        look.rows.push_back(cells);
    }
    return look;
}

// One grid filled at once and one filled in steps, from the same list, each in its own window.
struct TwoGrids {
    RecordGridHost atOnceHost;
    RecordGridHost inStepsHost;
    RecFieldList atOnceFields;
    RecFieldList inStepsFields;
    RecordList list;
    std::optional<int> box;

    TwoGrids(StorageIndex storage, int records, std::optional<int> smsBox,
             SIZE window = kHostWindow)
        : atOnceHost(window), inStepsHost(window), atOnceFields(ShippedFieldList(storage)),
          inStepsFields(atOnceFields),
          list(RecordsFor(atOnceFields, records)), box(smsBox) {
        for (RecordGridHost* host : {&atOnceHost, &inStepsHost}) {
            host->Grid().SetTextLookup(EnglishTexts());
        }
        atOnceHost.Grid().SetFieldColumns(atOnceFields);
        inStepsHost.Grid().SetFieldColumns(inStepsFields);
    }
    SyncGridCtrl& AtOnce() { return atOnceHost.Grid(); }
    SyncGridCtrl& InSteps() { return inStepsHost.Grid(); }

    void Fill(SyncGridCtrl& grid) {
        if (box) {
            grid.FillRowsFromListByBox(list, *box);
        } else {
            grid.FillRowsFromList(list);
        }
    }
    void BeginInSteps() {
        const SyncGridCtrl::CFillInSteps steps(InSteps());
        Fill(InSteps());
    }
    // As a page refreshes a grid after a read: new columns, then the rows, in steps.
    void BeginRebuildInSteps() {
        const SyncGridCtrl::CFillInSteps steps(InSteps());
        InSteps().SetFieldColumns(inStepsFields);
        Fill(InSteps());
    }
    void FinishInSteps() {
        while (InSteps().FillSomeRows(kOneRowAtATime)) {
        }
    }
};

struct Storage {
    const char* name;
    StorageIndex storage;
    std::optional<int> box;
    int records;
};

const Storage kStoragesFilled[] = {
    {"phone book: texts, phone numbers, numbers, a combo", kStoragePbMe, std::nullopt, 40},
    {"calendar: dates and times", kStorageCalendar, std::nullopt, 25},
    {"SMS, one box of three", kStorageSmsMe, 1, 30},
    {"an empty list", kStorageTodo, std::nullopt, 0},
};

TEST(FillInSteps, EndsAsTheSameGridFilledAtOnceWhateverTheWindowDoesBetweenSteps) {
    struct Between {
        const char* name;
        std::function<void(SyncGridCtrl&)> act;
    };
    const Between betweens[] = {
        {"nothing", [](SyncGridCtrl&) {}},
        {"painting and scrolling",
         [](SyncGridCtrl& grid) {
             InvalidateRect(grid.GetSafeHwnd(), nullptr, FALSE);
             UpdateWindow(grid.GetSafeHwnd());
             SendMessageW(grid.GetSafeHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
             RecordGridHost::Pump();
         }},
    };
    for (const Storage& storage : kStoragesFilled) {
        for (const Between& between : betweens) {
            SCOPED_TRACE(std::string(storage.name) + ", between steps: " + between.name);
            TwoGrids grids(storage.storage, storage.records, storage.box);
            grids.Fill(grids.AtOnce());
            EXPECT_FALSE(grids.AtOnce().IsFilling());

            grids.BeginInSteps();
            const int rows = grids.AtOnce().GetRowCount();
            int steps = 0;
            while (grids.InSteps().FillSomeRows(kOneRowAtATime)) {
                between.act(grids.InSteps());
                ++steps;
            }
            EXPECT_EQ(steps, rows - 1) << "a row at a time, then the end";
            EXPECT_FALSE(grids.InSteps().IsFilling());
            EXPECT_EQ(LookOf(grids.InSteps()), LookOf(grids.AtOnce()));
        }
    }
}

// The columns made anew are drawn with the rows after them, the scroll bars set once for the
// filled grid; what the grid ends as is what new columns and a fill at once make, whatever it
// showed before.
TEST(FillInSteps, NewColumnsAndTheirRowsEndAsTheSameGridMadeAtOnce) {
    for (const Storage& storage : kStoragesFilled) {
        for (const bool filledBefore : {false, true}) {
            SCOPED_TRACE(std::string(storage.name) + (filledBefore ? ", rows before" : ""));
            TwoGrids grids(storage.storage, storage.records, storage.box);
            if (filledBefore) {
                grids.Fill(grids.AtOnce());
                grids.Fill(grids.InSteps());
            }
            grids.AtOnce().SetFieldColumns(grids.atOnceFields);
            grids.Fill(grids.AtOnce());

            grids.BeginRebuildInSteps();
            EXPECT_EQ(grids.InSteps().IsFilling(), storage.records > 0);
            grids.FinishInSteps();
            EXPECT_TRUE(grids.InSteps().IsDrawAllowed());
            EXPECT_EQ(LookOf(grids.InSteps()), LookOf(grids.AtOnce()));
        }
    }
    TwoGrids grids(kStoragePbMe, 5, std::nullopt);
    {
        const SyncGridCtrl::CFillInSteps steps(grids.InSteps());
        grids.InSteps().SetFieldColumns(grids.inStepsFields);
    }
    EXPECT_TRUE(grids.InSteps().IsDrawAllowed()) << "columns without a fill after them";
}

// Gives the grid window the size that leaves its client area width x height with no scroll bar.
void SizeGridClient(SyncGridCtrl& grid, int width, int height) {
    HWND window = grid.GetSafeHwnd();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, exStyle);
    MoveWindow(window, 0, 0, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// The end of a fill shows or hides the scroll bars the filled grid needs all in one: whichever
// bars it ends with, and whichever it had before, the grid ends as one filled at once in a window
// of the same size. The window's size is given against the rows' and columns' full size.
TEST(FillInSteps, EndsWithTheScrollBarsOfTheSameGridFilledAtOnce) {
    constexpr int kRecords = 30;
    for (const ScrollBarShape& window : ScrollBarShapes()) {
        for (const int recordsBefore : {0, 3, 3 * kRecords}) {
            SCOPED_TRACE(FormatString(L"%hs, %d records before", window.name, recordsBefore));
            TwoGrids before(kStoragePbMe, recordsBefore, std::nullopt);
            TwoGrids grids(kStoragePbMe, kRecords, std::nullopt);
            grids.Fill(grids.AtOnce());
            const int fullWidth = grids.AtOnce().GetVirtualWidth();
            const int fullHeight = grids.AtOnce().GetVirtualHeight();
            const int width = fullWidth + window.widthOver;
            const int height = fullHeight + window.heightOver;
            for (SyncGridCtrl* grid : {&grids.AtOnce(), &grids.InSteps()}) {
                SizeGridClient(*grid, width, height);
                grid->FillRowsFromList(before.list);
            }
            grids.Fill(grids.AtOnce());
            const GridLook atOnce = LookOf(grids.AtOnce());
            EXPECT_EQ(atOnce.vertical.shown, window.vertical);
            EXPECT_EQ(atOnce.horizontal.shown, window.horizontal);

            grids.BeginInSteps();
            grids.FinishInSteps();
            EXPECT_EQ(LookOf(grids.InSteps()), atOnce);

            // A size with room for everything takes the bars away: the end of the fill left
            // the bars to the window's sizes.
            for (SyncGridCtrl* grid : {&grids.AtOnce(), &grids.InSteps()}) {
                SizeGridClient(*grid, fullWidth + 20, fullHeight + 20);
            }
            const GridLook roomy = LookOf(grids.InSteps());
            EXPECT_FALSE(roomy.vertical.shown || roomy.horizontal.shown) << "resized";
            EXPECT_EQ(roomy, LookOf(grids.AtOnce())) << "resized";
        }
    }
}

TEST(FillInSteps, WhatActsOnTheRowsMeanwhileFinishesTheFillFirst) {
    struct Change {
        const char* name;
        std::function<void(SyncGridCtrl&)> act;
    };
    const Change changes[] = {
        {"a right click on a row",
         [](SyncGridCtrl& grid) {
             const int y = grid.GetRowHeight(0) + grid.GetRowHeight(1) + 2;
             SendMessageW(grid.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON,
                          MAKELPARAM(grid.GetColumnWidth(0) + 4, y));
             SendMessageW(grid.GetSafeHwnd(), WM_RBUTTONUP, 0,
                          MAKELPARAM(grid.GetColumnWidth(0) + 4, y));
         }},
        {"a key", [](SyncGridCtrl& grid) { SendMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, VK_END, 1); }},
        {"cells made read-only", [](SyncGridCtrl& grid) { grid.SetEditMode(0); }},
        {"another date order", [](SyncGridCtrl& grid) { grid.SetDateTimeFormat(2, 1); }},
        {"the rows numbered again", [](SyncGridCtrl& grid) { grid.RenumberRows(3); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TwoGrids grids(kStorageCalendar, 30, std::nullopt);
        grids.Fill(grids.AtOnce());
        change.act(grids.AtOnce());

        grids.BeginInSteps();
        ASSERT_TRUE(grids.InSteps().FillSomeRows(kOneRowAtATime));
        change.act(grids.InSteps());
        EXPECT_FALSE(grids.InSteps().IsFilling());
        EXPECT_EQ(LookOf(grids.InSteps()), LookOf(grids.AtOnce()));
    }
}

TEST(FillInSteps, ANewLayoutOrFillDropsOrFinishesTheOneUnderWay) {
    TwoGrids grids(kStoragePbMe, 20, std::nullopt);
    grids.BeginInSteps();
    ASSERT_TRUE(grids.InSteps().IsFilling());
    grids.InSteps().SetFieldColumns(grids.inStepsFields);
    EXPECT_FALSE(grids.InSteps().IsFilling()) << "new columns: the rows are gone";
    EXPECT_EQ(grids.InSteps().GetRowCount(), 1);

    // A second fill on top of a half-made one shows what a second fill at once shows.
    grids.Fill(grids.AtOnce());
    grids.Fill(grids.AtOnce());
    grids.BeginInSteps();
    ASSERT_TRUE(grids.InSteps().FillSomeRows(kOneRowAtATime));
    grids.Fill(grids.InSteps());
    EXPECT_FALSE(grids.InSteps().IsFilling());
    EXPECT_EQ(LookOf(grids.InSteps()), LookOf(grids.AtOnce()));
}

} // namespace
