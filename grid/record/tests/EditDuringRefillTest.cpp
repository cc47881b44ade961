// An in-place editor left open while the program changes the grid under it: whatever replaces,
// removes or moves the edited cell cancels the edit, so its text never lands in the record that
// row shows afterwards, and the owner hears no end of edit for it.
#include "RecordGridFixture.h"
#include "SpecialCells.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kNameColumn = 1; // phone book: field 1, the name

RecordList Records(int fieldId, std::initializer_list<const wchar_t*> values) {
    RecordList list;
    for (const wchar_t* value : values) {
        RecValue record;
        record.SetValue(fieldId, value);
        list.push_back(record);
    }
    return list;
}

struct Change {
    const char* what;
    std::function<void(SyncGridCtrl&, RecFieldList&, RecordList&, RecordList& other)> run;
};

// What a record list and a grid look like, to compare before and after.
std::vector<std::wstring> ValuesOf(const RecordList& list, int fieldId) {
    std::vector<std::wstring> values;
    for (const RecValue& record : list) {
        values.push_back(record.GetValue(fieldId));
    }
    return values;
}

std::vector<std::wstring> ColumnTexts(const SyncGridCtrl& grid, int col) {
    std::vector<std::wstring> texts;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        texts.push_back(grid.GetItemText(row, col));
    }
    return texts;
}

// A grid with the columns of a storage's fields, used for one change after the other.
struct ColumnsHost {
    RecordGridHost host;
    RecFieldList fields;
    explicit ColumnsHost(StorageIndex storage) : fields(ShippedFieldList(storage)) {
        host.Grid().SetFieldColumns(fields);
    }
};

// Fills the grid anew, opens an editor on row 2 whose end would change the cell, changes the
// grid, then takes the focus from wherever the editor was: nothing may be ended, stored or
// reported.
void ExpectChangeCancelsTheEdit(ColumnsHost& columns, int fieldId, int col,
                                std::initializer_list<const wchar_t*> values,
                                const std::function<void(HWND editor)>& alterEditor,
                                const Change& change) {
    SCOPED_TRACE(change.what);
    RecordGridHost& host = columns.host;
    RecFieldList& fields = columns.fields;
    SyncGridCtrl& grid = host.Grid();
    HWND gridWindow = grid.GetSafeHwnd();
    RecordList list = Records(fieldId, values);
    RecordList other = Records(fieldId, {L"01/02/03", L"04/05/06"});
    grid.FillRowsFromList(list);
    SetFocus(gridWindow);
    grid.SetFocusCell(2, col);
    SendMessageW(gridWindow, WM_KEYDOWN, VK_F2, 1);
    HWND editor = GetDlgItem(gridWindow, kInPlaceEditorId);
    ASSERT_NE(editor, nullptr);
    alterEditor(editor);
    host.notes.clear();

    change.run(grid, fields, list, other);
    const std::vector<std::wstring> listAfter = ValuesOf(list, fieldId);
    const std::vector<std::wstring> otherAfter = ValuesOf(other, fieldId);
    const std::vector<std::wstring> shown = ColumnTexts(grid, col);
    SetFocus(gridWindow);
    RecordGridHost::Pump();

    EXPECT_EQ(GetDlgItem(gridWindow, kInPlaceEditorId), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    for (const GridNote& note : host.notes) {
        EXPECT_NE(note.code, static_cast<UINT>(LVN_ENDLABELEDITW)) << note.row << "," << note.col;
    }
    EXPECT_EQ(ColumnTexts(grid, col), shown);
    EXPECT_EQ(ValuesOf(list, fieldId), listAfter);
    EXPECT_EQ(ValuesOf(other, fieldId), otherAfter);
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        EXPECT_FALSE(grid.IsItemEditing(row, col)) << row;
    }
}

const Change kChanges[] = {
    {"refilled from another list",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList&, RecordList& other) {
         grid.FillRowsFromList(other);
     }},
    {"refilled with fewer rows than the edited one",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList&) {
         list.pop_back();
         list.pop_back();
         grid.FillRowsFromList(list);
     }},
    {"refilled by box",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList&) {
         grid.FillRowsFromListByBox(list, kSmsBoxNone);
     }},
    {"columns built again",
     [](SyncGridCtrl& grid, RecFieldList& fields, RecordList& list, RecordList&) {
         grid.SetFieldColumns(fields);
         grid.FillRowsFromList(list);
     }},
    {"its row deleted",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList&) {
         grid.DeleteRecordRow(list, 2);
     }},
    {"a row above it deleted",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList&) {
         grid.DeleteRecordRow(list, 1);
     }},
    {"a record inserted above it",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList& other) {
         grid.InsertRecordAt(list, other.front(), 1);
     }},
    {"its row swapped with the next",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList& list, RecordList&) {
         grid.SwapRecordRows(list, 2, 3);
     }},
    {"sorted",
     [](SyncGridCtrl& grid, RecFieldList&, RecordList&, RecordList&) {
         grid.SortItems(0, false);
     }},
};

} // namespace

TEST(EditDuringRefill, ATextEditorIsCancelledByWhateverChangesItsCell) {
    ColumnsHost phoneBook(kStoragePbMe);
    for (const Change& change : kChanges) {
        ExpectChangeCancelsTheEdit(
            phoneBook, 1, kNameColumn, {L"Anna", L"Berta", L"Carl"},
            [](HWND editor) { SendMessageW(editor, WM_SETTEXT, 0, LPARAM(L"typed")); }, change);
    }
}

TEST(EditDuringRefill, ADatePickerIsCancelledByWhateverChangesItsCell) {
    ColumnsHost calendar(kStorageCalendar);
    for (const Change& change : kChanges) {
        ExpectChangeCancelsTheEdit(
            calendar, 4, kStartDateColumn, {L"10/10/10", L"20/10/10", L"30/10/10"},
            [](HWND picker) {
                SYSTEMTIME picked{2001, 1, 0, 1, 12, 0, 0, 0};
                SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID,
                             reinterpret_cast<LPARAM>(&picked));
            },
            change);
    }
}
