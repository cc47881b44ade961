// The options window of Tavik.exe driven from outside as a user drives it: its pages chosen in
// the tree with real clicks (which need a desktop of the test's own: uidriver::UseOwnDesktop),
// values picked in the shown page's combo boxes.
#pragma once

#include "ProgramFixture.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

inline constexpr wchar_t kOptionsTitle[] = L"Options";
// How long a click is given to take effect before it is made again.
inline constexpr DWORD kOptionsClickMs = 2000;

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

// The item of a row of the tree, counted from its first item: where the tree is scrolled, the
// first row in sight is another.
inline LPARAM OptionsTreeRowItem(HWND tree, OptionsTreeRow row) {
    LPARAM item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (int i = 0; i < row && item != 0; ++i) {
        item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, item);
    }
    return item;
}

// A real click on the text of a row of the page tree, as the user chooses a page, until the row
// is the tree's selection and the page shows the control (a click can get lost on a busy
// machine; a second one does no harm). The two synchronisation pages have the same controls:
// only the selection tells which of them is shown. The row's place is asked of the tree each
// time: a window just opened may not have laid it out yet, and a click worked out from row
// heights could land beside a short tree, on the window's buttons.
inline void ChooseOptionsPage(HWND options, OptionsTreeRow row, int controlOfThePage) {
    using namespace uidriver;
    HWND tree = Control(Control(options, IDC_OPTIONS_TREE), 2);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const LPARAM item = OptionsTreeRowItem(tree, row);
            // A short tree is scrolled to the row first, as a user scrolls it.
            SendMessageW(tree, TVM_ENSUREVISIBLE, 0, item);
            return item != 0 && ClickTreeItemLabel(tree, reinterpret_cast<HTREEITEM>(item)) &&
                   WaitUntil(
                       [&] {
                           return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == item &&
                                  ShownControl(options, controlOfThePage) != nullptr;
                       },
                       kOptionsClickMs);
        },
        kWindowMs))
        << "the page did not come";
}

// The entry picked in the combo box of the shown page. A page fills its lists as it first shows,
// which a slow machine may not have finished.
inline void ChooseInOptions(HWND options, int comboId, const std::wstring& entry) {
    using namespace uidriver;
    EXPECT_TRUE(WaitUntil(
        [&] { return ChooseComboBoxItem(ShownControl(options, comboId), entry); }, kWindowMs))
        << entry;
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
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ChooseComboBoxItem(ShownControl(options, IDC_OPDIAL_OPERATOR), dialOperator);
        },
        kWindowMs));
    EXPECT_TRUE(
        WaitUntil([&] { return Text(ShownControl(options, IDC_OPDIAL_APN)) == apn; }, kWindowMs))
        << "the page shows the operator's values";
}
