/*
 * Checks that the control wrappers create their system controls as children of the test frame
 * (Frame() from the fixture) and give back what they are given: texts, selections, limits, item
 * data, ranges, status parts, tools, tab, header and tree items, and dates. Most checks read the
 * state back through the wrapper, and some send the control's own message directly, so that the
 * control itself, not only the wrapper, is shown to hold the value. The control objects live on
 * each test's stack, and each one destroys its window when it goes out of scope. The last test
 * makes no windows: it only creates each wrapper class from its runtime name.
 */
#include "ui/CommonControls.h"
#include "ui/Controls.h"
#include "ui/RichEdit.h"

#include "TestFrame.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

constexpr RECT kControlRect{10, 10, 210, 110};
constexpr DWORD kShown = WS_VISIBLE;

// Reads at most 63 characters into a buffer that starts empty, so a window with no text, or a
// failed call, gives an empty string.
std::wstring WindowText(HWND window) {
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    return text;
}

// Gives the system class name, which shows which window class a wrapper really created.
std::wstring ClassOf(const CWnd& control) {
    wchar_t name[64] = L"";
    GetClassNameW(control.GetSafeHwnd(), name, 64);
    return name;
}

using ControlsTest = TestFrameFixture;

TEST_F(ControlsTest, SystemControlsKeepTheirTextsAndStates) {
    CButton check;
    ASSERT_TRUE(check.Create(L"Keep", kShown | BS_AUTOCHECKBOX, kControlRect, Frame(), 1));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(GetDlgCtrlID(check.GetSafeHwnd()), 1);

    CStatic label;
    ASSERT_TRUE(label.Create(L"Name:", kShown, kControlRect, Frame(), 2));
    EXPECT_EQ(WindowText(label.GetSafeHwnd()), L"Name:");

    CEdit edit;
    ASSERT_TRUE(edit.Create(kShown | ES_AUTOHSCROLL, kControlRect, Frame(), 3));
    // The selection below is counted in characters, so the non-ASCII character does not shift it.
    SetWindowTextW(edit.GetSafeHwnd(), L"Zoë Ward");
    edit.SetSel(1, 3);
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL is sent directly because the check reads the control's own selection, with no
    // getter of the wrapper in between.
    SendMessageW(edit.GetSafeHwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    edit.SetLimitText(3);
    EXPECT_EQ(SendMessageW(edit.GetSafeHwnd(), EM_GETLIMITTEXT, 0, 0), 3);

    CRichEditCtrl log;
    ASSERT_TRUE(log.Create(kShown | ES_MULTILINE, kControlRect, Frame(), 4));
    EXPECT_EQ(ClassOf(log), L"RichEdit20W");
}

TEST_F(ControlsTest, ListsGiveBackTheirItemsAndSelection) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(kShown | CBS_DROPDOWNLIST, kControlRect, Frame(), 1));
    CListBox list;
    ASSERT_TRUE(list.Create(kShown, kControlRect, Frame(), 2));
    // The second text has non-ASCII characters, so each list must keep wide text through adding
    // it, reading it back and searching for it.
    for (const wchar_t* text : {L"COM1", L"COM3 – Zürich"}) {
        combo.AddString(text);
        list.AddString(text);
    }
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetItemText(1), L"COM3 – Zürich");
    EXPECT_EQ(list.GetItemText(1), L"COM3 – Zürich");
    // An index past the end (5) or a negative one (-1) gives an empty string.
    EXPECT_EQ(combo.GetItemText(5), L"");
    EXPECT_EQ(list.GetItemText(-1), L"");
    combo.SetItemData(1, -1);
    list.SetItemData(0, 7);
    EXPECT_EQ(combo.GetItemData(1), -1);
    EXPECT_EQ(list.GetItemData(0), 7);
    // The start index -1 searches the whole list. The match ignores case, so the lower-case "com3"
    // still finds item 1.
    EXPECT_EQ(combo.FindStringExact(-1, L"com3 – Zürich"), 1);
    EXPECT_EQ(list.FindStringExact(-1, L"COM3"), LB_ERR) << "the whole text, not its start";
    combo.ResetContent();
    list.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    // Once the items are gone, nothing is selected, so the list box answers LB_ERR.
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

TEST_F(ControlsTest, BarsAndTipsKeepWhatTheyAreGiven) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(kShown, kControlRect, Frame(), 1));
    progress.SetRange(0, 100000);
    progress.SetPos(70000);
    EXPECT_EQ(progress.GetPos(), 70000) << "the range is not cut to 16 bits";

    CStatusBarCtrl status;
    ASSERT_TRUE(status.Create(kShown, Frame(), 2));
    // The values are the right edges of the parts. The last one is -1, so that part stretches to
    // the bar's right edge, and SB_GETPARTS with a count of 0 returns the number of parts, 3.
    ASSERT_TRUE(status.SetParts({100, 200, -1}));
    EXPECT_EQ(SendMessageW(status.GetSafeHwnd(), SB_GETPARTS, 0, 0), 3);
    ASSERT_TRUE(status.SetText(1, L"COM3 – Zürich"));
    EXPECT_EQ(status.GetText(1), L"COM3 – Zürich");
    // Part 2 was never given any text, so it reads as empty.
    EXPECT_EQ(status.GetText(2), L"");

    CButton tool;
    ASSERT_TRUE(tool.Create(L"Read", kShown, kControlRect, Frame(), 3));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(Frame()));
    // A tooltip is a popup window, not a child, so Frame() appears as its owner (GW_OWNER) rather
    // than as its parent.
    EXPECT_EQ(GetWindow(tips.GetSafeHwnd(), GW_OWNER), Frame());
    ASSERT_TRUE(tips.AddTool(tool.GetSafeHwnd(), L"Reads the phone"));
    EXPECT_EQ(SendMessageW(tips.GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(ControlsTest, TabsHeadersAndTreesKeepTheirItems) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(kShown, {0, 0, 300, 200}, Frame(), 1));
    EXPECT_EQ(tabs.InsertItem(0, L"Contacts"), 0);
    EXPECT_EQ(tabs.InsertItem(1, L"Messages"), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    // The first tab inserted was already selected, so setting the selection to 1 returns the
    // previous one, 0.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    RECT page{0, 0, 300, 200};
    // With false, AdjustRect turns the control's window rectangle into its display area, so the
    // page's top moves down past the row of tabs.
    tabs.AdjustRect(false, page);
    EXPECT_GT(page.top, 0) << "the pages lie below the tabs";

    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(kShown, {0, 0, 300, 20}, Frame(), 2));
    EXPECT_EQ(header.InsertItem(0, L"Name", 120), 0);
    EXPECT_EQ(header.InsertItem(1, L"Number", 80, HDF_RIGHT), 1);
    EXPECT_EQ(header.GetItemCount(), 2);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(kShown | TVS_HASLINES, kControlRect, Frame(), 3));
    HTREEITEM phone = tree.InsertItem(L"Phone");
    HTREEITEM sim = tree.InsertItem(L"SIM – Zürich", phone);
    ASSERT_TRUE(phone && sim);
    EXPECT_TRUE(tree.SelectItem(sim));
    EXPECT_EQ(tree.GetSelectedItem(), sim);
    EXPECT_EQ(tree.GetItemText(sim), L"SIM – Zürich");
    EXPECT_TRUE(tree.Expand(phone, TVE_EXPAND));
    EXPECT_TRUE(SendMessageW(tree.GetSafeHwnd(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(phone),
                             TVIS_EXPANDED) &
                TVIS_EXPANDED);
    // The tree is emptied before TVS_CHECKBOXES is added, so the next item is the first one made
    // with check boxes.
    EXPECT_TRUE(tree.DeleteAllItems());

    // Check boxes given after creation, before the items, as the system asks.
    SetWindowLongPtrW(tree.GetSafeHwnd(), GWL_STYLE,
                      GetWindowLongPtrW(tree.GetSafeHwnd(), GWL_STYLE) | TVS_CHECKBOXES);
    HTREEITEM contacts = tree.InsertItem(L"Contacts");
    EXPECT_FALSE(tree.GetCheck(contacts));
    tree.SetCheck(contacts, true);
    EXPECT_TRUE(tree.GetCheck(contacts));
    tree.SetCheck(contacts, false);
    EXPECT_FALSE(tree.GetCheck(contacts));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(SendMessageW(tree.GetSafeHwnd(), TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlsTest, TabsAreRenamedMeasuredAndDeleted) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(kShown, {0, 0, 300, 200}, Frame(), 1));
    tabs.InsertItem(0, L"Contacts");
    tabs.InsertItem(1, L"Messages");
    EXPECT_TRUE(tabs.SetItemText(1, L"SMS – Zürich"));
    EXPECT_EQ(tabs.GetItemText(1), L"SMS – Zürich");
    EXPECT_EQ(tabs.GetItemText(5), L"");
    // The tab is given 70 characters, but reading it back is expected to return the first 63, a
    // cut text rather than a read past the buffer.
    tabs.InsertItem(2, std::wstring(70, L'x'));
    EXPECT_EQ(tabs.GetItemText(2), std::wstring(63, L'x')) << "cut, not overrun";

    // TCS_FIXEDWIDTH makes every tab as wide as SetItemSize gives (90 here), so the first tab's
    // rectangle measures exactly 90.
    SetWindowLongPtrW(tabs.GetSafeHwnd(), GWL_STYLE,
                      GetWindowLongPtrW(tabs.GetSafeHwnd(), GWL_STYLE) | TCS_FIXEDWIDTH);
    tabs.SetItemSize(SIZE{90, 24});
    RECT first{};
    ASSERT_TRUE(tabs.GetItemRect(0, first));
    EXPECT_EQ(first.right - first.left, 90);
    RECT untouched{1, 2, 3, 4};
    // Index 7 does not exist: the call returns false and leaves the caller's rectangle as it was,
    // so its right edge is still 3.
    EXPECT_FALSE(tabs.GetItemRect(7, untouched));
    EXPECT_EQ(untouched.right, 3);

    // Deleting tab 0 shifts the others down, so the renamed tab moves from index 1 to index 0.
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemText(0), L"SMS – Zürich");
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}

TEST_F(ControlsTest, ATipsTextIsReplaced) {
    CButton tool;
    ASSERT_TRUE(tool.Create(L"Read", kShown, kControlRect, Frame(), 1));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(Frame()));
    ASSERT_TRUE(tips.AddTool(tool.GetSafeHwnd(), L"Reads the phone"));
    tips.UpdateTipText(tool.GetSafeHwnd(), L"Reads the SIM");
    wchar_t text[80] = {};
    // The tool is looked up by the frame's handle plus the button's handle as its id, the key
    // under which AddTool registered it. TTTOOLINFOW_V1_SIZE gives the smallest structure size
    // that TTM_GETTEXTW accepts.
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.hwnd = Frame();
    info.uId = reinterpret_cast<UINT_PTR>(tool.GetSafeHwnd());
    info.lpszText = text;
    SendMessageW(tips.GetSafeHwnd(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, L"Reads the SIM");
}

TEST_F(ControlsTest, DatePickerHoldsADateOrNone) {
    CDateTimeCtrl date;
    // DTS_SHOWNONE lets the control hold no date at all. Below, SetTime(nullptr) clears the date,
    // and GetTime then returns false.
    ASSERT_TRUE(date.Create(kShown | DTS_SHOWNONE, {0, 0, 200, 24}, Frame(), 1));
    SYSTEMTIME birthday{};
    // 29 February is a valid date only because 1984 is a leap year, so the control must keep the
    // day exactly as it was given.
    birthday.wYear = 1984;
    birthday.wMonth = 2;
    birthday.wDay = 29;
    ASSERT_TRUE(date.SetTime(&birthday));
    SYSTEMTIME read{};
    ASSERT_TRUE(date.GetTime(read));
    EXPECT_EQ(read.wYear, 1984);
    EXPECT_EQ(read.wMonth, 2);
    EXPECT_EQ(read.wDay, 29);
    ASSERT_TRUE(date.SetTime(nullptr));
    EXPECT_FALSE(date.GetTime(read));
}

// A plain test with no fixture: the objects are created from their names only, and no windows are
// made.
TEST(ControlClassesTest, ControlsAreCreatableByName) {
    for (const wchar_t* name :
         {L"CButton", L"CStatic", L"CEdit", L"CComboBox", L"CListBox", L"CRichEditCtrl",
          L"CProgressCtrl", L"CStatusBarCtrl", L"CToolTipCtrl", L"CTabCtrl", L"CHeaderCtrl",
          L"CTreeCtrl", L"CDateTimeCtrl", L"CToolBarCtrl"}) {
        SCOPED_TRACE(name);
        // Each name must resolve to a runtime class that creates a CWnd object whose class name
        // reads back exactly as the name.
        std::unique_ptr<CWnd> control = CreateObjectAs<CWnd>(CRuntimeClass::FromName(name));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->GetRuntimeClass()->className, name);
    }
}

} // namespace
