// A paste or a cut changes a cell only by the rules its editor follows: the text a phone, number
// or limited cell keeps, and only an option, a real date or a real time where the editor offers
// nothing else. The owner hears of a change only with the text the cell kept.
#include "RecordGridFixture.h"

#include <gtest/gtest.h>

namespace {

struct EnteredFixture : testing::Test {
    RecordGridHost host;
    RecFieldList book = ShippedFieldList(kStoragePbMe);
    RecFieldList sms = ShippedFieldList(kStorageSmsMe);
    // One empty record, so the grid has a single data row, row 1.
    RecordList records{RecValue()};

    SyncGridCtrl& Grid() { return host.Grid(); }
    int Column(const RecFieldList& fields, int fieldId) {
        // Looks the field up in the given list but reads its column from the grid's own list, so
        // the two must order fields alike.
        return Grid().GetFieldList()[fields.FindField(fieldId)].GridColumn;
    }
    void Show(RecFieldList& fields) {
        Grid().SetTextLookup(EnglishTexts());
        Grid().SetFieldColumns(fields);
        // One set of values serves both lists: in the SMS list fields 2 and 3 are a date and a
        // time; in the phone book field 8 is the group, where code "1" shows Family.
        records.front().SetValue(8, L"1");
        records.front().SetValue(2, L"01/06/05");
        records.front().SetValue(3, L"10:00");
        Grid().FillRowsFromList(records);
    }
    static void PutOnClipboard(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // Counts the terminating null so the clipboard text ends.
        const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        // After SetClipboardData succeeds the system owns the block, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
};

struct Entered {
    const char* what;
    int fieldId;
    std::wstring before;
    std::wstring entered;
    std::wstring kept; // the text the cell shows afterwards
};

TEST_F(EnteredFixture, PhoneBookCellsKeepWhatTheirEditorsWould) {
    Show(book);
    const Entered cases[] = {
        {"phone characters only", 2, L"", L"+49 (30) 123-45", L"+493012345"},
        {"name cut to its limit", 1, L"", std::wstring(45, L'n'), std::wstring(40, L'n')},
        {"name needing UCS-2 cut shorter", 1, L"", std::wstring(25, L'\u738B'),
         std::wstring(20, L'\u738B')},
        {"an option", 8, L"Family", L"Friends", L"Friends"},
        {"no option refused", 8, L"Family", L"Nobody", L"Family"},
        {"a cut of an option refused", 8, L"Family", L"", L"Family"},
        {"a cut of a text", 11, L"Firm", L"", L""},
    };
    for (const Entered& c : cases) {
        SCOPED_TRACE(c.what);
        const int col = Column(book, c.fieldId);
        Grid().SetItemText(1, col, c.before);
        host.notes.clear();
        Grid().ValidateAndModifyCellContents(1, col, c.entered);
        EXPECT_EQ(Grid().GetItemText(1, col), c.kept);
        EXPECT_EQ(Grid().GetCellValue(1, col),
                  c.fieldId == 8 ? (c.kept == L"Friends" ? L"2" : L"1") : c.kept);
    }
}

TEST_F(EnteredFixture, DatesAndTimesMustBeRealAndInRange) {
    Show(sms);
    // Month first, so "12/31/06" is a real date and "02/30/07" is a day February lacks.
    Grid().SetDateTimeFormat(kDateOrderMonthDayYear, 0);
    const Entered cases[] = {
        {"a date in the user's order", 2, L"06/01/05", L"12/31/06", L"12/31/06"},
        {"one-digit parts written out", 2, L"06/01/05", L"2/3/07", L"02/03/07"},
        {"no such day", 2, L"06/01/05", L"02/30/07", L"06/01/05"},
        {"before the field's first date", 2, L"06/01/05", L"12/31/75", L"06/01/05"},
        {"not a date", 2, L"06/01/05", L"tomorrow", L"06/01/05"},
        {"a cut of a date refused", 2, L"06/01/05", L"", L"06/01/05"},
        {"a time", 3, L"10:00", L"7:5", L"07:05"},
        {"no such time", 3, L"10:00", L"24:30", L"10:00"},
    };
    for (const Entered& c : cases) {
        SCOPED_TRACE(c.what);
        const int col = Column(sms, c.fieldId);
        Grid().SetItemText(1, col, c.before);
        Grid().ValidateAndModifyCellContents(1, col, c.entered);
        EXPECT_EQ(Grid().GetItemText(1, col), c.kept);
    }
}

TEST_F(EnteredFixture, PasteThroughTheClipboardPassesTheRules) {
    Show(book);
    const int mobile = Column(book, 2);
    const int group = Column(book, 8);
    Grid().SetFocusCell(1, mobile);
    // The paste goes to the selected range, here the focus cell alone.
    Grid().SetSelectedRange(1, mobile, 1, mobile);
    PutOnClipboard(L"+44 (20) 7946-0018");
    Grid().OnEditPaste();
    // Spaces, brackets and dashes are dropped, leaving only the plus and the digits.
    EXPECT_EQ(Grid().GetItemText(1, mobile), L"+442079460018");
    bool ownerHeard = false;
    for (const GridNote& note : host.notes) {
        ownerHeard = ownerHeard || (note.code == LVN_ENDLABELEDITW && note.col == mobile);
    }
    // The owner is told of the mobile cell's change by an end-of-label-edit notice.
    EXPECT_TRUE(ownerHeard);

    Grid().SetFocusCell(1, group);
    Grid().SetSelectedRange(1, group, 1, group);
    PutOnClipboard(L"Nobody");
    Grid().OnEditPaste();
    // A paste that is no group option leaves "Family" in place.
    EXPECT_EQ(Grid().GetItemText(1, group), L"Family");
}

} // namespace
