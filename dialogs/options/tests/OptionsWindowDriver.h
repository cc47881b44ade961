// The options window of Tavik.exe driven from outside as a user drives it: its pages chosen in
// the tree with real clicks, values picked in the shown page's combo boxes.
#pragma once

#include "ProgramFixture.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

inline constexpr wchar_t kOptionsTitle[] = L"Options";

// The tree's rows as they stand after the window opened: the synchronisation item expanded.
enum OptionsTreeRow {
    kRowLanguage,
    kRowFormat,
    kRowSync,
    kRowPhoneBook,
    kRowCalendar,
    kRowBackup,
    kRowDial
};

// A real click on the text of a row of the page tree, as the user chooses a page; the row then is
// the tree's selection and the page shows the control, or the test fails: the user clicks once.
// The two synchronisation pages have the same controls: only the selection tells which of them
// is shown. The row's item is the tree's (its items in order are its rows, the synchronisation
// item's two expanded), and its place is asked of the tree at the click: a click worked out from
// row heights could land beside a short tree, on the window's buttons.
inline void ChooseOptionsPage(HWND options, OptionsTreeRow row, int controlOfThePage) {
    using namespace uidriver;
    HWND tree = Control(Control(options, IDC_OPTIONS_TREE), 2);
    const std::vector<TreeItemState> rows = TreeItems(tree);
    ASSERT_GT(rows.size(), static_cast<size_t>(row)) << "the tree has no row " << row;
    const HTREEITEM item = rows[row].item;
    ASSERT_TRUE(ClickTreeItemLabel(tree, item));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return TreeSelection(tree) == item && ShownControl(options, controlOfThePage) != nullptr;
        },
        kWindowMs))
        << "one click on row " << row << " did not show its page";
}

// The entry picked in the combo box of the shown page. A page fills its lists as it first shows,
// which a slow machine may not have finished.
inline void ChooseInOptions(HWND options, int comboId, const std::wstring& entry) {
    using namespace uidriver;
    HWND combo = ShownControl(options, comboId);
    ASSERT_NE(combo, nullptr) << "the page shows no list " << comboId;
    EXPECT_TRUE(WaitUntil([&] { return ChooseComboBoxItem(combo, entry); }, kWindowMs)) << entry;
}
inline void ExpectChosenInOptions(HWND options, int comboId, const std::wstring& entry) {
    using namespace uidriver;
    EXPECT_TRUE(WaitUntil(
        [&] { return SelectedComboBoxItem(ShownControl(options, comboId)) == entry; }, kWindowMs))
        << SelectedComboBoxItem(ShownControl(options, comboId)) << " is chosen, not " << entry;
}

// An operator of the catalogue chosen on the shown dial-up page: the location, then the operator
// once the location's operators have come; the page shows the operator's APN.
inline void ChooseDialOperator(HWND options, const std::wstring& location,
                               const std::wstring& dialOperator, const std::wstring& apn) {
    using namespace uidriver;
    ChooseInOptions(options, IDC_OPDIAL_LOCATION, location);
    ChooseInOptions(options, IDC_OPDIAL_OPERATOR, dialOperator);
    HWND apnBox = ShownControl(options, IDC_OPDIAL_APN);
    ASSERT_NE(apnBox, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Text(apnBox) == apn; }, kWindowMs))
        << "the page shows the operator's values";
}
