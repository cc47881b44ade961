// The shipped phone database's field definitions: the columns they build and the cell class and
// limits each field's cells get.
#include "RecordGridFixture.h"
#include "SpecialCells.h"

#include <gtest/gtest.h>

namespace {

// One shipped field and the cell class its cells must get; entered and kept stay empty where the
// cell is not an edit cell.
struct FieldCell {
    StorageIndex storage;
    int fieldId;
    const wchar_t* cellClass;
    // What the cell keeps of an entered text (edit cells).
    std::wstring entered;
    std::wstring kept;
};

int ColumnOf(const RecFieldList& fields, int fieldId) {
    // Reads the column from the field found by id; a field with no column gives -1.
    return fields[fields.FindField(fieldId)].GridColumn;
}

} // namespace

TEST(RecordGridFields, ShippedDefinitionsGiveTheirCellsClassAndLimits) {
    // Thirty characters that need UCS-2, of which the name keeps 20 where plain letters keep 40.
    const std::wstring chinese(30, L'\u4E2D');
    const FieldCell cases[] = {
        {kStoragePbMe, 1, L"CGridCellTavikEdit", std::wstring(50, L'a'), std::wstring(40, L'a')},
        {kStoragePbMe, 1, L"CGridCellTavikEdit", chinese, chinese.substr(0, 20)},
        {kStoragePbMe, 2, L"CGridCellTavikEdit", L"+49 (30) 123-45", L"+493012345"},
        {kStoragePbMe, 8, L"CGridCellCombo", L"", L""},
        {kStoragePbMe, 15, L"CGridCellTavikEdit", std::wstring(70, L'm'), std::wstring(60, L'm')},
        {kStoragePbSim1, 1, L"CGridCellTavikEdit", std::wstring(20, L'a'), std::wstring(14, L'a')},
        {kStorageSmsMe, 2, L"CGridCellTavikDateTime", L"", L""},
        {kStorageSmsMe, 3, L"CGridCellTavikDateTime", L"", L""},
        {kStorageSmsMe, 4, L"CGridCellTavikEdit", std::wstring(700, L'x'), std::wstring(612, L'x')},
        {kStorageCalendar, 3, L"CGridCellCombo", L"", L""},
        {kStorageCalendar, 4, L"CGridCellTavikDateTime", L"", L""},
        {kStorageCalendar, 10, L"CGridCellCombo", L"", L""},
    };
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    // Year first, so the date cells can be checked to take the grid's order.
    grid.SetDateTimeFormat(kDateOrderYearMonthDay, 0);
    for (const FieldCell& c : cases) {
        SCOPED_TRACE(testing::Message() << "storage " << c.storage << " field " << c.fieldId);
        RecFieldList fields = ShippedFieldList(c.storage);
        grid.SetFieldColumns(fields);
        // One empty record gives row 1 real cells to inspect.
        RecordList records(1);
        grid.FillRowsFromList(records);
        const int col = ColumnOf(fields, c.fieldId);
        // A column must exist and lie right of column 0, which the row header holds.
        ASSERT_GT(col, 0);
        // The grid's own copy of the list, indexed here by field id, must give the same column.
        EXPECT_EQ(grid.GetFieldList()[c.fieldId].GridColumn, col);
        EXPECT_EQ(grid.GetCellClassName(1, col), c.cellClass);
        EXPECT_EQ(grid.FieldOfCell(1, col), c.fieldId);
        // Only the branch matching the cell's class runs, so each case checks what its class has.
        if (auto* edit = dynamic_cast<CGridCellTavikEdit*>(grid.GetCell(1, col))) {
            std::wstring text = c.entered;
            // CorrectText trims the text in place: 50 letters become 40, the phone text loses
            // spaces, brackets and dashes, the SMS text is cut to 612.
            edit->CorrectText(text);
            EXPECT_EQ(text, c.kept);
        }
        if (auto* date = dynamic_cast<CGridCellTavikDateTime*>(grid.GetCell(1, col))) {
            // One class serves DATE and TIME fields; IsDateCell tells them apart by the field's
            // control type.
            EXPECT_EQ(date->IsDateCell(), fields[c.fieldId].Control.ControlType == L"DATE");
            if (date->IsDateCell()) {
                EXPECT_EQ(date->GetDateOrder(), kDateOrderYearMonthDay);
            }
        }
        if (auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, col))) {
            // A drop-down list takes only its options, never free text, and its first option must
            // have text.
            EXPECT_EQ(combo->GetStyle(), static_cast<DWORD>(CBS_DROPDOWNLIST));
            EXPECT_FALSE(combo->GetOptions().empty());
            EXPECT_FALSE(combo->GetOptions().front().empty());
        }
    }
}

TEST(RecordGridFields, ColumnsFollowTheVisibleFields) {
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    // One column per visible field plus column 0; with no rows filled, the header row is the only
    // one.
    EXPECT_EQ(grid.GetColumnCount(), fields.GetVisibleCount() + 1);
    EXPECT_EQ(grid.GetRowCount(), 1);
    // Column 0 is 20 wide; field 1 takes its width from its definition.
    EXPECT_EQ(grid.GetColumnWidth(0), 20);
    EXPECT_EQ(grid.GetItemText(0, 1), L"Name");
    EXPECT_EQ(grid.GetColumnWidth(1), fields[1].FieldWidth);
    // The hidden index field has no column.
    EXPECT_EQ(fields[0].GridColumn, -1);
}

TEST(RecordGridFields, ReadOnlyByFieldAndByRecordFlag) {
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList records(2);
    // Flag 1 on the second record's mobile value makes that cell read-only while the first
    // record's stays editable.
    records.back().SetValue(2, L"+4930");
    records.back().SetValueFlag(2, 1);
    grid.FillRowsFromList(records);
    const int mobile = ColumnOf(fields, 2);
    EXPECT_TRUE(grid.IsCellEditable(1, mobile));
    EXPECT_FALSE(grid.IsCellEditable(2, mobile));
    // Mode 0 locks even the unflagged cell; mode 1 opens it again.
    grid.SetEditMode(0);
    EXPECT_FALSE(grid.IsCellEditable(1, mobile));
    grid.SetEditMode(1);
    EXPECT_TRUE(grid.IsCellEditable(1, mobile));
}

// A page sets the mode at every notice of the program's state: the grid is drawn again only
// when a cell's state changes.
TEST(RecordGridFields, AModeIsDrawnOnlyWhenItChangesACell) {
    struct Case {
        int from;
        int to;
        bool drawn;
    };
    // Only a switch between 0 and 1 changes what a cell allows, so only those two cases must
    // redraw.
    const Case cases[] = {{1, 1, false}, {0, 0, false}, {1, 0, true}, {0, 1, true}};
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList records(3);
    grid.FillRowsFromList(records);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.from << " then " << c.to);
        grid.SetEditMode(c.from);
        // Paints any pending update so the check after starts from an empty update region.
        UpdateWindow(grid.GetSafeHwnd());
        ASSERT_FALSE(GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE));
        grid.SetEditMode(c.to);
        // A nonzero update rectangle means the mode change invalidated part of the grid.
        EXPECT_EQ(GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE) != FALSE, c.drawn);
    }
}

TEST(RecordGridFields, AFormatChangeKeepsEmptyDatesAndTimesEmpty) {
    constexpr int kStartDate = 4;
    constexpr int kStartTime = 5;
    constexpr int kEndDate = 6;
    constexpr int kEndTime = 7;
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    RecFieldList fields = ShippedFieldList(kStorageCalendar);
    grid.SetFieldColumns(fields);
    RecordList records(2);
    records.front().SetValue(1, L"Dated");
    // Dates are stored day first; the shown date follows the order set below while the stored
    // value keeps this form.
    records.front().SetValue(kStartDate, L"31/12/05");
    records.front().SetValue(kStartTime, L"09:30");
    records.back().SetValue(1, L"Undated");
    grid.FillRowsFromList(records);
    struct Format {
        int dateOrder;
        int timeFormat;
        const wchar_t* shownDate;
    };
    const Format formats[] = {
        {kDateOrderMonthDayYear, 0, L"12/31/05"},
        {kDateOrderYearMonthDay, 1, L"05/12/31"},
        {kDateOrderDayMonthYear, 0, L"31/12/05"},
        {5, 1, L"31/12/05"}, // not an order: day/month/year
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(testing::Message() << "date order " << f.dateOrder);
        // Across both time formats the stored time 09:30 reads back the same.
        grid.SetDateTimeFormat(f.dateOrder, f.timeFormat);
        EXPECT_EQ(grid.GetItemText(1, kStartDate), f.shownDate);
        EXPECT_EQ(grid.GetCellValue(1, kStartDate), L"31/12/05");
        EXPECT_EQ(grid.GetItemText(1, kStartTime), L"09:30");
        EXPECT_EQ(grid.GetCellValue(1, kStartTime), L"09:30");
        // Cells with no value, the dated record's end and all four of the undated record's, must
        // stay empty rather than take a date or time.
        for (const CCellID& empty : {CCellID(1, kEndDate), CCellID(1, kEndTime),
                                     CCellID(2, kStartDate), CCellID(2, kStartTime),
                                     CCellID(2, kEndDate), CCellID(2, kEndTime)}) {
            EXPECT_EQ(grid.GetItemText(empty.row, empty.col), L"") << empty.row << "," << empty.col;
            EXPECT_EQ(grid.GetCellValue(empty.row, empty.col), L"") << empty.row << "," << empty.col;
        }
    }
}

TEST(RecordGridFields, DatesAndTimesAreEditedWithSpinButtons) {
    RecordGridHost host;
    SyncGridCtrl& grid = host.Grid();
    HWND gridWindow = grid.GetSafeHwnd();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStorageCalendar);
    grid.SetFieldColumns(fields);
    RecordList records(1);
    records.front().SetValue(1, L"Dentist");
    records.front().SetValue(4, L"31/12/05");
    records.front().SetValue(5, L"09:30");
    grid.FillRowsFromList(records);
    for (int fieldId : {4, 5}) {
        SCOPED_TRACE(testing::Message() << "field " << fieldId);
        SetFocus(gridWindow);
        grid.SetFocusCell(1, ColumnOf(fields, fieldId));
        SendMessageW(gridWindow, WM_KEYDOWN, VK_F2, 1);
        HWND picker = GetDlgItem(gridWindow, kInPlaceEditorId);
        ASSERT_NE(picker, nullptr);
        // The picker must carry the up-down style and have an up-down child window, not a
        // drop-down calendar.
        EXPECT_TRUE(GetWindowLongPtrW(picker, GWL_STYLE) & DTS_UPDOWN);
        EXPECT_NE(FindWindowExW(picker, nullptr, UPDOWN_CLASSW, nullptr), nullptr);
        // Only the date editor is pictured, after a full synchronous repaint.
        if (fieldId == 4) {
            RedrawWindow(host.Window(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            RecordGridHost::Pump();
            SaveWindowPicture(host.Window(), L"record-grid-date-editor.bmp");
        }
        // Takes the focus back from the picker before the next field opens its own editor.
        SetFocus(gridWindow);
        RecordGridHost::Pump();
    }
}
