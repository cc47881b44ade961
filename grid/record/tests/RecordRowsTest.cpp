// Row operations on the grid and the caller's record list together, against lists of 0, 1 and 5
// records: after each, the list order, the row numbers and the row-to-record links must agree.
#include "RecordGridFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// A record grid whose edit dialog answers from the test instead of a person, and whose new
// cells can be made to fail as when memory runs out.
class ScriptedGrid : public CThemeGridCtrl {
public:
    // When left empty, RunEditDialog answers false, the same answer a cancelled dialog gives, so
    // the grid's edit and add calls see a refusal.
    std::function<bool(RecValue&, bool)> dialog;
    // While true, every cell the grid asks CreateCell for throws std::bad_alloc; each test sets it
    // just around the one call meant to fail and clears it before Names() reads the grid.
    bool newCellsFail = false;

protected:
    // The record goes to the lambda by reference, so whatever the script writes lands in the
    // record object the grid handed over; whether the grid keeps it is what the tests check.
    bool RunEditDialog(RecValue& record, bool addMode) override {
        return dialog && dialog(record, addMode);
    }
    // The throw comes before the base call, so a failing request creates no cell at all.
    CGridCellBase* CreateCell(int row, int col) override {
        if (newCellsFail) {
            throw std::bad_alloc();
        }
        return CThemeGridCtrl::CreateCell(row, col);
    }
};

// Field 1 is the one the grid shows in column 1 and that Names() compares, so each record is told
// apart by this name alone.
RecValue Named(const std::wstring& name) {
    RecValue record;
    record.SetValue(1, name);
    return record;
}

// Names run R1 to Rcount, e.g. 3 gives R1, R2, R3; a count of 0 gives an empty list.
RecordList NamedRecords(int count) {
    RecordList list;
    for (int k = 1; k <= count; ++k) {
        list.push_back(Named(L"R" + std::to_wstring(k)));
    }
    return list;
}

// Each test gets a fresh grid; list is the caller's record list, and the rows point into it, which
// Names() checks by address.
struct RowsFixture : testing::Test {
    RecordGridHost host;
    ScriptedGrid grid;
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    RecordList list;

    void SetUp() override {
        RECT rect{0, 0, 700, 380};
        grid.Create(rect, host.Window(), 2);
        grid.SetFieldColumns(fields);
    }
    void TearDown() override { grid.DestroyWindow(); }

    // The list is replaced before the refill, so rows bound to the old records are rebuilt against
    // the new ones.
    void Fill(int count) {
        list = NamedRecords(count);
        grid.FillRowsFromList(list);
    }
    // The names in list order, and the names the rows show in row order; both must match, every
    // row must be numbered by its index and bound to a record of the list.
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> inList;
        for (const RecValue& record : list) {
            inList.push_back(record.GetValue(1));
        }
        std::vector<std::wstring> inRows;
        // Row 0 is the title row, so 5 records must give 6 rows and an empty list gives 1.
        EXPECT_EQ(grid.GetRowCount(), static_cast<int>(list.size()) + 1);
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            // Column 0 holds the row number as text, e.g. "3" on row 3.
            EXPECT_EQ(grid.GetItemText(row, 0), std::to_wstring(row));
            const RecValue* record = grid.GetRowRecord(row);
            EXPECT_NE(record, nullptr);
            // The EXPECT_NE above has already logged a null record; skipping avoids dereferencing
            // it.
            if (!record) {
                continue;
            }
            // Membership is by address, not by name, so a row bound to a copy of a record fails
            // even when the names agree.
            bool inTheList = false;
            for (const RecValue& item : list) {
                inTheList = inTheList || &item == record;
            }
            EXPECT_TRUE(inTheList) << "row " << row;
            EXPECT_EQ(grid.GetItemText(row, 1), record->GetValue(1));
            inRows.push_back(record->GetValue(1));
        }
        // Comparing whole vectors checks order as well as content.
        EXPECT_EQ(inRows, inList);
        return inList;
    }
    // The range runs from column 0 to the last column, so whole rows are selected.
    void SelectRows(int first, int last) {
        grid.SetSelectedRange(first, 0, last, grid.GetColumnCount() - 1);
    }
};

using NameList = std::vector<std::wstring>;

TEST_F(RowsFixture, FillingNumbersAndBindsEveryRow) {
    // One grid is refilled with 0, 1 and 5 records in turn, so each fill must drop the previous
    // rows.
    for (int count : {0, 1, 5}) {
        Fill(count);
        EXPECT_EQ(Names().size(), static_cast<size_t>(count));
    }
    EXPECT_EQ(grid.GetRowRecord(0), nullptr);
}

// k % 2 puts R1, R3 and R5 in box 0 and R2 and R4 in box 1; box 1 gives two rows plus the title
// row, renumbered so R4's row reads "2"; box 2 holds nothing and leaves only the title row.
TEST_F(RowsFixture, FillingByBoxShowsOnlyThatBox) {
    list = NamedRecords(5);
    int k = 0;
    for (RecValue& record : list) {
        record.SetSmsBox(k++ % 2);
    }
    grid.FillRowsFromListByBox(list, 1);
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetRowRecord(1)->GetValue(1), L"R2");
    EXPECT_EQ(grid.GetRowRecord(2)->GetValue(1), L"R4");
    EXPECT_EQ(grid.GetItemText(2, 0), L"2");
    grid.FillRowsFromListByBox(list, 2);
    EXPECT_EQ(grid.GetRowCount(), 1);
}

// The new record goes before the record shown on the given row; row 0, the row one past the last,
// and any larger row all append, e.g. 5 records and row 3 puts new between R2 and R3.
TEST_F(RowsFixture, InsertGoesWhereTheScreenShowsIt) {
    struct Case {
        int count;
        int row;
        NameList expected;
    };
    const Case cases[] = {
        {0, 1, {L"new"}},
        {0, 0, {L"new"}},
        {1, 1, {L"new", L"R1"}},
        {1, 0, {L"R1", L"new"}},
        {5, 3, {L"R1", L"R2", L"new", L"R3", L"R4", L"R5"}},
        {5, 5, {L"R1", L"R2", L"R3", L"R4", L"new", L"R5"}},
        {5, 6, {L"R1", L"R2", L"R3", L"R4", L"R5", L"new"}},
        {5, 99, {L"R1", L"R2", L"R3", L"R4", L"R5", L"new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, row " << c.row);
        Fill(c.count);
        // The returned pointer must be the record as stored in the list, since Names() later
        // checks its row's record by address.
        RecValue* added = grid.InsertRecordAt(list, Named(L"new"), c.row);
        EXPECT_EQ(added->GetValue(1), L"new");
        // Row numbers are renewed from row 1 before Names() checks column 0.
        grid.RenumberRows(1);
        EXPECT_EQ(Names(), c.expected);
    }
}

// With rows 2 and 3 selected, the pasted records go in order before R2, the record on the top
// selected row; with no selection they go after the last record.
TEST_F(RowsFixture, InsertRecordsAtTheSelectionOrAtTheEnd) {
    const std::vector<RecValue> pasted{Named(L"a"), Named(L"b")};
    Fill(5);
    SelectRows(2, 3);
    grid.InsertRecords(list, pasted);
    EXPECT_EQ(Names(), (NameList{L"R1", L"a", L"b", L"R2", L"R3", L"R4", L"R5"}));

    Fill(1);
    grid.ResetSelectedRange();
    grid.InsertRecords(list, pasted);
    EXPECT_EQ(Names(), (NameList{L"R1", L"a", L"b"}));

    // A whole column selected starts in the title row: the records go to the end, in order.
    Fill(1);
    grid.SetSelectedRange(0, 1, 1, 1);
    grid.InsertRecords(list, pasted);
    EXPECT_EQ(Names(), (NameList{L"R1", L"a", L"b"}));

    // An empty list with no selection still takes both records.
    Fill(0);
    grid.InsertRecords(list, pasted);
    EXPECT_EQ(Names(), (NameList{L"a", L"b"}));
}

// Row 0 holds no record, so deleting it changes nothing; deleting row 2 removes R2, then rows 2
// and 3 (R3, R4) go together, leaving R1 and R5.
TEST_F(RowsFixture, DeleteRowsAndSelections) {
    Fill(5);
    grid.DeleteRecordRow(list, 0);
    EXPECT_EQ(Names().size(), 5u);
    grid.DeleteRecordRow(list, 2);
    EXPECT_EQ(Names(), (NameList{L"R1", L"R3", L"R4", L"R5"}));
    SelectRows(2, 3);
    grid.DeleteSelectedRecords(list);
    EXPECT_EQ(Names(), (NameList{L"R1", L"R5"}));

    Fill(1);
    grid.DeleteRecordRow(list, 1);
    EXPECT_EQ(Names(), NameList{});
    // The title row survives the last record's deletion.
    EXPECT_EQ(grid.GetRowCount(), 1);

    // Select all on an empty list reaches only the title row and deletes nothing.
    Fill(0);
    grid.SelectAllCells();
    grid.DeleteSelectedRecords(list);
    EXPECT_EQ(Names(), NameList{});
}

// Each swap exchanges the records in the list as well as the rows: 2 and 3 swap R2 and R3, then 5
// and 1 swap the ends.
TEST_F(RowsFixture, SwapMovesAndCopies) {
    Fill(5);
    grid.SwapRecordRows(list, 2, 3);
    EXPECT_EQ(Names(), (NameList{L"R1", L"R3", L"R2", L"R4", L"R5"}));
    grid.SwapRecordRows(list, 5, 1);
    EXPECT_EQ(Names(), (NameList{L"R5", L"R3", L"R2", L"R4", L"R1"}));
    // A row without a record (the titles) swaps nothing.
    grid.SwapRecordRows(list, 0, 1);
    EXPECT_EQ(Names(), (NameList{L"R5", L"R3", L"R2", L"R4", L"R1"}));

    RecValueClipboard_s clipboard;
    SelectRows(2, 3);
    // The selected rows' records are copied in row order, so rows 2 and 3 give R3 then R2; the
    // list number passed in becomes SourceList.
    grid.GetSelectedRecords(list, 0, clipboard);
    ASSERT_EQ(clipboard.Records.size(), 2u);
    EXPECT_EQ(clipboard.Records[0].GetValue(1), L"R3");
    EXPECT_EQ(clipboard.Records[1].GetValue(1), L"R2");
    EXPECT_EQ(clipboard.SourceList, 0);

    Fill(1);
    grid.SwapRecordRows(list, 1, 1);
    EXPECT_EQ(Names(), (NameList{L"R1"}));
    Fill(0);
    grid.ResetSelectedRange();
    // With nothing to copy, Records stays empty and SourceList reads -1.
    grid.GetSelectedRecords(list, 0, clipboard);
    EXPECT_TRUE(clipboard.Records.empty());
    EXPECT_EQ(clipboard.SourceList, -1);
}

// A descending sort on column 1 puts R5 on row 1 while the list keeps its order, so Names() is not
// used here: row order and list order now differ on purpose.
TEST_F(RowsFixture, SortedRowsStayBoundToTheirRecords) {
    Fill(5);
    grid.SortItems(1, false);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(grid.GetItemText(row, 1), grid.GetRowRecord(row)->GetValue(1));
    }
    EXPECT_EQ(grid.GetRowRecord(1)->GetValue(1), L"R5");
    // Deleting row 1 removes R5, the list's last record, so R4 becomes last; the row's record, not
    // its position, picks what goes.
    grid.DeleteRecordRow(list, 1);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().GetValue(1), L"R4");
}

TEST_F(RowsFixture, EditAndAddThroughTheDialog) {
    Fill(5);
    grid.dialog = [](RecValue& record, bool addMode) {
        record.SetValue(1, addMode ? L"added" : L"edited");
        return true;
    };
    // Row 2's record R2 is edited in place, while row 0, the title row, gives nullptr.
    EXPECT_EQ(grid.EditRecord(list, 2)->GetValue(1), L"edited");
    EXPECT_EQ(grid.EditRecord(list, 0), nullptr);
    // The added record lands before row 4's record, R4, the same placement InsertRecordAt uses;
    // row 0 appends at the end.
    EXPECT_EQ(grid.AddRecord(list, 4)->GetValue(1), L"added");
    EXPECT_EQ(Names(), (NameList{L"R1", L"edited", L"R3", L"added", L"R4", L"R5"}));
    EXPECT_NE(grid.AddRecord(list, 0), nullptr);
    EXPECT_EQ(Names().back(), L"added");

    grid.dialog = [](RecValue& record, bool) {
        record.SetValue(1, L"cancelled");
        return false;
    };
    // A refusal returns nullptr, and although the script wrote "cancelled" into the record it was
    // given, the first name in the list stays R1.
    EXPECT_EQ(grid.EditRecord(list, 1), nullptr);
    EXPECT_EQ(grid.AddRecord(list, 1), nullptr);
    EXPECT_EQ(Names().front(), L"R1");

    Fill(0);
    grid.dialog = [](RecValue& record, bool) {
        record.SetValue(1, L"first");
        return true;
    };
    // Adding to an empty list at row 1 yields the single record.
    grid.AddRecord(list, 1);
    EXPECT_EQ(Names(), (NameList{L"first"}));
}

// Delete and then Ctrl+X reach the grid as key messages with row 2 focused and selected; neither
// may empty the cell or remove a record.
TEST_F(RowsFixture, DeleteAndCtrlXKeysDoNothing) {
    Fill(5);
    grid.SetFocusCell(2, 1);
    SelectRows(2, 2);
    SendMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit marks Ctrl as down for the grid's key handling; it is cleared again below so
    // later tests do not see Ctrl held.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, 'X', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(grid.GetItemText(2, 1), L"R2");
    EXPECT_EQ(Names().size(), 5u);
}

// For each row, including the append cases 6 and 0, a cell that cannot be made must make
// InsertRecordAt return nullptr with the list and the rows exactly as before.
TEST_F(RowsFixture, AnInsertWithoutRoomForItsRowLeavesListAndRowsAsTheyWere) {
    for (int row : {1, 3, 5, 6, 0}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        Fill(5);
        grid.newCellsFail = true;
        EXPECT_EQ(grid.InsertRecordAt(list, Named(L"new"), row), nullptr);
        grid.newCellsFail = false;
        EXPECT_EQ(Names(), (NameList{L"R1", L"R2", L"R3", L"R4", L"R5"}));
    }
    // The loop's last Fill(5) is still in place here.
    SelectRows(2, 2);
    grid.newCellsFail = true;
    EXPECT_FALSE(grid.InsertRecords(list, {Named(L"a"), Named(L"b")}));
    grid.newCellsFail = false;
    EXPECT_EQ(Names(), (NameList{L"R1", L"R2", L"R3", L"R4", L"R5"}));
    SelectRows(2, 2);
    // With cells working again the same paste succeeds, so the failed attempt left nothing half
    // done behind it.
    EXPECT_TRUE(grid.InsertRecords(list, {Named(L"a"), Named(L"b")}));
    EXPECT_EQ(Names(), (NameList{L"R1", L"a", L"b", L"R2", L"R3", L"R4", L"R5"}));
}

// splice moves the list nodes without destroying them, so in the last case the rows still point at
// live records that are no longer in the list, and none of them may be copied.
TEST_F(RowsFixture, CopyTakesOnlyRecordsStillInTheList) {
    struct Case {
        const char* what;
        std::function<void(RecordList&)> change;
        NameList copied;
    };
    RecordList elsewhere;
    const Case cases[] = {
        {"nothing changed", [](RecordList&) {}, {L"R1", L"R2", L"R3"}},
        {"the middle record removed",
         [](RecordList& records) { records.erase(std::next(records.begin())); },
         {L"R1", L"R3"}},
        {"every record moved to another list",
         [&elsewhere](RecordList& records) { elsewhere.splice(elsewhere.end(), records); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(3);
        SelectRows(1, 3);
        // The list changes behind the grid's back, as a worker's read does before the refill.
        c.change(list);
        RecValueClipboard_s clipboard;
        // The return value is the number of records copied.
        EXPECT_EQ(grid.GetSelectedRecords(list, 3, clipboard), static_cast<int>(c.copied.size()));
        NameList copied;
        for (const RecValue& record : clipboard.Records) {
            copied.push_back(record.GetValue(1));
        }
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(clipboard.SourceList, c.copied.empty() ? -1 : 3);
    }
}

} // namespace
