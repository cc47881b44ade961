// The record edit dialog: add-mode defaults, edits into its own copy of the record, OK and Cancel
// through the record grid, and the calendar's all-day locks.
#include "DlgEditData.h"
#include "RecordGridFixture.h"
#include "ThemeDatabase.h"
#include "UiDriver.h"
#include "WindowUtil.h"

#include <gtest/gtest.h>

namespace {

// A field with ValidField set and the given control type; all share name text 1001, so only the
// control settings tell the rows apart.
RecField_s Field(int id, const wchar_t* type) {
    RecField_s field;
    field.FieldID = id;
    field.NameID = 1001;
    field.ValidField = 1;
    field.Control.ControlType = type;
    return field;
}

RecFieldList DefaultsList() {
    RecFieldList list;
    // Text id 5 names a default text, which the add-mode test expects to win over the DefaultValue
    // "ignored".
    RecField_s name = Field(0, L"EDIT");
    name.Control.DefaultTextId = 5;
    name.Control.DefaultValue = L"ignored";
    RecField_s date = Field(1, L"DATE");
    // The test expects "NOW" to store today's date, formatted day-month-year.
    date.Control.DefaultValue = L"NOW";
    RecField_s lost = Field(2, L"COMBOBOX");
    lost.Control.ListText = L"Off|On";
    lost.Control.ListData = L"0|1";
    // "9" is not among the list's codes "0|1", so add mode stores an empty value; the copy below
    // with "1" keeps it and shows "On".
    lost.Control.DefaultValue = L"9";
    RecField_s kept = lost;
    kept.FieldID = 3;
    kept.Control.DefaultValue = L"1";
    for (const RecField_s& field : {name, date, lost, kept}) {
        list.Add(field);
    }
    return list;
}

RecordTextLookup Texts() {
    // Id 5 gets its own text; every other id falls back to the English texts.
    return [](int id) { return id == 5 ? std::wstring(L"Default name") : EnglishTexts()(id); };
}

// A modeless dialog for the test to look into.
struct OpenDialog {
    DlgEditData dialog{nullptr};
    OpenDialog(const RecValue& record, const RecFieldList& fields, int addMode,
               const RecordTextLookup& texts = Texts()) {
        dialog.SetTextLookup(texts);
        dialog.SetRecord(record, fields, addMode);
        EXPECT_TRUE(dialog.Create(nullptr));
        // Runs pending messages so the dialog has filled its grid before the test reads it.
        RecordGridHost::Pump();
    }
    ~OpenDialog() { dialog.DestroyWindow(); }
    SyncGridCtrl& Grid() { return dialog.GetGrid(); }
};

int RowOf(const RecFieldList& fields, int position) {
    // The edit grid puts one field per row below header row 0, so visible place 0 is row 1. The
    // cast is there because FieldToVisible takes a non-const list.
    return const_cast<RecFieldList&>(fields).FieldToVisible(position) + 1;
}

} // namespace

TEST(DlgEditData, AddModeTakesDefaultsInStoredForm) {
    const RecFieldList fields = DefaultsList();
    OpenDialog open(RecValue(), fields, 1);
    const RecValue& record = open.dialog.GetRecord();
    EXPECT_EQ(record.GetValue(0), L"Default name");
    EXPECT_EQ(record.GetValue(1), CDateTimeValue().FormatDate(kDateOrderDayMonthYear));
    EXPECT_EQ(record.GetValue(2), L"");
    EXPECT_EQ(record.GetValue(3), L"1");
    // Rows follow field order below the header: field 0 in row 1, field 3 in row 4, where code "1"
    // reads as "On".
    EXPECT_EQ(open.Grid().GetItemText(1, 1), L"Default name");
    EXPECT_EQ(open.Grid().GetItemText(4, 1), L"On");
    EXPECT_EQ(open.Grid().GetItemText(0, 0), L"Field");
    EXPECT_EQ(open.Grid().GetItemText(0, 1), L"Value");
    EXPECT_EQ(open.Grid().GetCellClassName(2, 1), L"CGridCellTavikDateTime");
}

TEST(DlgEditData, EditingShowsTheRecordAndKeepsWhatItCannotShow) {
    const RecFieldList fields = DefaultsList();
    RecValue record;
    record.SetValue(0, L"Anna");
    record.SetValue(2, L"7"); // no option of its own
    OpenDialog open(record, fields, 0);
    EXPECT_EQ(open.Grid().GetItemText(1, 1), L"Anna");
    // The unmatched code shows as an empty cell, yet an edit of another row leaves "7" in the
    // record.
    EXPECT_EQ(open.Grid().GetItemText(2, 1), L"");
    open.Grid().ValidateAndModifyCellContents(1, 1, L"Berta");
    EXPECT_EQ(open.dialog.GetRecord().GetValue(0), L"Berta");
    EXPECT_EQ(open.dialog.GetRecord().GetValue(2), L"7");
    // The record passed in still reads "Anna" after the edit to "Berta".
    EXPECT_EQ(record.GetValue(0), L"Anna");
}

namespace {

UINT g_answer = IDCANCEL;

void CALLBACK AnswerEditDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    // Only this process's dialog: a program beside the test on the display may show its own.
    if (HWND dialog = uidriver::FindTopWindow(GetCurrentProcessId(), L"", L"Edit Data")) {
        // The timer is killed only once the dialog is found, so a callback firing before it opens
        // simply tries again 50 ms later.
        KillTimer(nullptr, timer);
        PostMessageW(dialog, WM_COMMAND, g_answer, 0);
    }
}

} // namespace

TEST(DlgEditData, OkAndCancelThroughTheRecordGrid) {
    RecordGridHost host;
    CThemeGridCtrl& grid = host.Grid();
    grid.SetTextLookup(EnglishTexts());
    RecFieldList fields = ShippedFieldList(kStoragePbMe);
    grid.SetFieldColumns(fields);
    RecordList list = SamplePhoneBook();
    grid.FillRowsFromList(list);
    const RecordList before = list;

    g_answer = IDCANCEL;
    // The thread timer is set before the call because EditRecord blocks until its dialog closes;
    // the dialog's own message loop dispatches the timer.
    SetTimer(nullptr, 0, 50, AnswerEditDialog);
    // Cancel yields nullptr from both calls, and AddRecord leaves the list length unchanged.
    EXPECT_EQ(grid.EditRecord(list, 2), nullptr);
    SetTimer(nullptr, 0, 50, AnswerEditDialog);
    EXPECT_EQ(grid.AddRecord(list, 2), nullptr);
    EXPECT_EQ(list.size(), before.size());

    g_answer = IDOK;
    SetTimer(nullptr, 0, 50, AnswerEditDialog);
    RecValue* edited = grid.EditRecord(list, 2);
    ASSERT_NE(edited, nullptr);
    // OK with nothing edited returns the record behind row 2, the list's second, with its values
    // as before.
    EXPECT_EQ(edited->GetValue(1), std::next(before.begin())->GetValue(1));
    EXPECT_EQ(edited->GetValue(8), std::next(before.begin())->GetValue(8));
    SetTimer(nullptr, 0, 50, AnswerEditDialog);
    RecValue* added = grid.AddRecord(list, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.size(), before.size() + 1);
    // The new record is placed at row 2, and the grid maps that row to it.
    EXPECT_EQ(grid.GetRowRecord(2), added);
    // The group's default "0" is taken as its stored form.
    EXPECT_EQ(added->GetValue(8), L"0");
}

TEST(DlgEditData, CalendarAllDayLocksTheTimes) {
    const RecFieldList fields = ShippedFieldList(kStorageCalendar);
    RecValue record;
    record.SetValue(1, L"Holiday");
    // Field 3 is the repeat, 4 to 7 the start and end dates and times, 10 the event kind; at "1"
    // the times stay editable.
    record.SetValue(3, L"0");
    record.SetValue(4, L"01/06/07");
    record.SetValue(5, L"09:00");
    record.SetValue(6, L"01/06/07");
    record.SetValue(7, L"10:00");
    record.SetValue(10, L"1");
    OpenDialog open(record, fields, 0);
    SyncGridCtrl& grid = open.Grid();
    const auto editable = [&](int position) { return grid.IsCellEditable(RowOf(fields, position), 1); };
    EXPECT_TRUE(editable(5));
    EXPECT_TRUE(editable(6));
    EXPECT_TRUE(editable(7));

    // Choosing the option by its text stores its code "10"; the start date stays open while both
    // times and the end date lock.
    grid.ValidateAndModifyCellContents(RowOf(fields, 10), 1, L"All Day Event");
    EXPECT_EQ(open.dialog.GetRecord().GetValue(10), L"10");
    EXPECT_TRUE(editable(4));
    EXPECT_FALSE(editable(5));
    EXPECT_FALSE(editable(6));
    EXPECT_FALSE(editable(7));

    // A repeating all-day entry keeps its end date open.
    grid.ValidateAndModifyCellContents(RowOf(fields, 3), 1, grid.GetItemText(RowOf(fields, 3), 1) == L"Daily" ? L"Weekly" : L"Daily");
    EXPECT_TRUE(editable(6));
    EXPECT_FALSE(editable(7));

    grid.ValidateAndModifyCellContents(RowOf(fields, 10), 1, L"Timed Event");
    EXPECT_TRUE(editable(5));
    EXPECT_TRUE(editable(7));

    // A start moved past the end takes the end along.
    grid.ValidateAndModifyCellContents(RowOf(fields, 4), 1, L"05/06/07");
    // Day first, 05/06/07 is later than the end 01/06/07, so the end date follows in both the
    // record and its cell.
    EXPECT_EQ(open.dialog.GetRecord().GetValue(6), L"05/06/07");
    EXPECT_EQ(grid.GetItemText(RowOf(fields, 6), 1), L"05/06/07");
}

// A list field shows its stored code as the choice in the user's language, and keeps the code.
TEST(DlgEditData, ListChoicesReadInTheUsersLanguage) {
    struct Case {
        StorageIndex storage;
        int field;
        const wchar_t* stored;
        const wchar_t* shown;
    };
    // Each case pairs a stored code with the German text its option shows.
    const Case cases[] = {
        {kStoragePbMe, 8, L"4", L"Klassenkameraden"}, {kStorageCalendar, 3, L"4", L"Jährlich"},
        {kStorageCalendar, 10, L"10", L"Ganztägig"},  {kStorageTodo, 4, L"1", L"Hoch"},
        {kStorageTodo, 5, L"0", L"Nicht erledigt"},
    };
    const RecordTextLookup german = LanguageTexts(L"German.dll");
    ASSERT_TRUE(TheThemeDatabase().Load(TAVIK_THEME_DB_XML, L""));
    for (const Case& test : cases) {
        const RecFieldList fields = ShippedFieldList(test.storage);
        RecValue record;
        record.SetValue(test.field, test.stored);
        OpenDialog open(record, fields, 0, german);
        EXPECT_EQ(open.Grid().GetItemText(RowOf(fields, test.field), 1), test.shown)
            << test.storage << "/" << test.field;
        // Only the display is translated; the record still holds the code.
        EXPECT_EQ(open.dialog.GetRecord().GetValue(test.field), test.stored);
        HWND window = open.dialog.GetSafeHwnd();
        ShowWindow(window, SW_SHOW);
        RecordGridHost::Pump();
        SaveWindowPicture(window, L"german-record-edit-dialog-" +
                                      std::to_wstring(test.storage) + L".bmp");
    }
    // Unloads the database loaded above, so later tests start without the theme.
    TheThemeDatabase().Unload();
}

TEST(DlgEditData, NewCalendarEntryInTheShippedTheme) {
    ASSERT_TRUE(TheThemeDatabase().Load(TAVIK_THEME_DB_XML, L""));
    const RecFieldList fields = ShippedFieldList(kStorageCalendar);
    OpenDialog open(RecValue(), fields, 1);
    // With the shipped theme loaded, the dialog's grid receives an owner-draw theme.
    EXPECT_EQ(open.Grid().GetTheme().OwnerDraw, 1);
    // A new calendar entry starts with event kind "1", which the test above showed as timed.
    EXPECT_EQ(open.dialog.GetRecord().GetValue(10), L"1");
    HWND window = open.dialog.GetSafeHwnd();
    EXPECT_EQ(GetWindowTextString(window), L"Edit Data");
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // Forces a full synchronous repaint of the dialog and its children so the saved picture shows
    // the drawn grid.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RecordGridHost::Pump();
    SaveWindowPicture(window, L"record-edit-dialog.bmp");
    TheThemeDatabase().Unload();
}
