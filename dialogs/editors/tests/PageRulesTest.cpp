// The pages' enabling rules as tables: which record-menu items and which tool-bar commands a
// user is offered in each state.
#include "RecordMenu.h"
#include "RecordPageSpec.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a failing expected or actual menu state field by field instead of as raw bytes.
inline void PrintTo(const RecordMenuStates_s& s, std::ostream* out) {
    *out << "add " << s.add << " deleteRow " << s.deleteRow << " deleteSelection "
         << s.deleteSelection << " edit " << s.edit << " copy " << s.copy << " paste " << s.paste
         << " up " << s.moveUp << " down " << s.moveDown;
}

// Does the same for the tool-bar command states, so a failing row shows which of the five commands
// differs.
inline void PrintTo(const PageCommandStates_s& s, std::ostream* out) {
    *out << "read " << s.read << " write " << s.write << " export " << s.exportFile << " import "
         << s.importFile << " sync " << s.sync;
}

namespace {

// Short names for the two data kinds, used below as both the page kind and the clipboard kind.
constexpr int kPb = kDataKindPb;
constexpr int kCld = kDataKindCld;

// Add, delete one row, delete selection, edit, copy, paste, move up, move down.
struct MenuCase {
    // Streamed after a failed EXPECT_EQ so the message names the table row that broke.
    const char* name;
    RecordMenuInput input;
    // Example: top row 4, span 1 of 10 rows with one fixed row, and clipboard kind -1 give add,
    // delete row, edit, copy, up and down, but no paste.
    RecordMenuStates_s expected;
};

// input: ui enabled, own worker, top row, span, rows (with the title row), fixed rows, page kind,
// clipboard kind, clipboard records.
const MenuCase kMenuCases[] = {
    {"nothing selected: add and (same-kind) paste only",
     {true, false, -1, 0, 10, 1, kPb, kPb, 2},
     {true, false, false, false, false, true, false, false}},
    {"one row in the middle",
     {true, false, 4, 1, 10, 1, kPb, -1, 0},
     {true, true, false, true, true, false, true, true}},
    {"the title row and the first data row count as one row",
     {true, false, 0, 2, 10, 1, kPb, -1, 0},
     {true, true, false, true, true, false, false, true}},
    {"the title row alone is no selection",
     {true, false, 0, 1, 10, 1, kPb, -1, 0},
     {true, false, false, false, false, false, false, false}},
    {"the last row cannot move down",
     {true, false, 9, 1, 10, 1, kPb, -1, 0},
     {true, true, false, true, true, false, true, false}},
    {"several rows: delete selection and copy",
     {true, false, 2, 3, 10, 1, kPb, kPb, 1},
     {true, false, true, false, true, true, false, false}},
    {"the title row and two data rows are many",
     {true, false, 0, 3, 10, 1, kPb, -1, 0},
     {true, false, true, false, true, false, false, false}},
    {"phone-book records do not paste into the calendar",
     {true, false, 2, 1, 10, 1, kCld, kPb, 3},
     {true, true, false, true, true, false, true, true}},
    {"an empty clipboard of the same kind offers no paste",
     {true, false, 2, 1, 10, 1, kPb, kPb, 0},
     {true, true, false, true, true, false, true, true}},
    {"while an operation runs only copy",
     {false, false, 2, 1, 10, 1, kPb, kPb, 3},
     {false, false, false, false, true, false, false, false}},
    {"while the page's own worker runs not even copy",
     {false, true, 2, 1, 10, 1, kPb, kPb, 3},
     {false, false, false, false, false, false, false, false}},
};

// EXPECT_EQ does not stop the loop, so every mismatching row is reported in one run, each under
// its own name.
TEST(RecordMenu, ItemsFollowSelectionOperationAndClipboard) {
    for (const MenuCase& test : kMenuCases) {
        // Each row is checked on its own, so the rules hold for each input without depending on
        // earlier rows.
        EXPECT_EQ(RecordMenuStates(test.input), test.expected) << test.name;
    }
}

// Read, write, export, import, sync.
struct CommandCase {
    const char* name;
    // The six fields follow the order given above the table, for example idle, connected, 5
    // records, position 0, export needs records, no sync.
    PageCommandInput input;
    // Example: position 1 with sync available still leaves sync off, while position 0 turns it on.
    PageCommandStates_s expected;
};

// input: idle, connected, records shown, position shown, export needs records, sync available.
const CommandCase kCommandCases[] = {
    {"connected with records: all but an absent synchronisation",
     {true, true, 5, 0, true, false},
     {true, true, true, true, false}},
    {"no phone: import, and export of what is there",
     {true, false, 5, 0, true, true},
     {false, false, true, true, false}},
    {"nothing to export",
     {true, true, 0, 1, true, false},
     {true, true, false, true, false}},
    {"call history exports an empty list too",
     {true, false, 0, 2, false, false},
     {false, false, true, true, false}},
    {"synchronisation of the first storage only",
     {true, true, 3, 0, true, true},
     {true, true, true, true, true}},
    {"not for SIM1",
     {true, true, 3, 1, true, true},
     {true, true, true, true, false}},
    {"nothing while an operation runs",
     {false, true, 5, 0, true, true},
     {false, false, false, false, false}},
};

TEST(PageCommands, OfferedByConnectionRecordsAndStorage) {
    // Without a phone, read and write go off while export and import stay on, as long as there is
    // something to export or the page exports an empty list.
    for (const CommandCase& test : kCommandCases) {
        EXPECT_EQ(PageCommandStates(test.input), test.expected) << test.name;
    }
}

} // namespace
