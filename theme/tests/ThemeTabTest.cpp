/*
 * Tests CThemeTabCtrl, subclassed onto a tab control in a TabHost dialog. The control holds one
 * page dialog per tab, shows only the selected page, draws its tabs from a theme fragment and
 * reports selection changes to its parent. AddPage gives each page a fixed slot and returns its
 * tab index, or -1 when the page is refused. Hidden slots drop out of the tab strip, so
 * GetSlotTabIndex maps a slot to its current tab or -1. Key presses go through
 * PreTranslateThreadMessage as in the program's loop, to show which keys the strip keeps and which
 * reach the dialog.
 */
#include "MyTabCtrl.h"
#include "ThemeDialog.h"
#include "ThemeTabCtrl.h"

#include "ThemeTestSupport.h"
#include "ThemeTestIds.h"
#include "ui/MessageBoxRecorder.h"
#include "ui/MessagePump.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Records the notifications that reach it from the tab control.
class TabHost : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    TabHost() : CThemeDialog(IDD_THEME_TABS) {}
    std::vector<UINT> notifications;
    // IDOK and IDCANCEL as they reached the dialog (which stays open).
    std::vector<int> endings;

protected:
    // Recording instead of ending keeps the host open across the key cases.
    void OnOK() override { endings.push_back(IDOK); }
    void OnCancel() override { endings.push_back(IDCANCEL); }

private:
    // The notifications of the selection; clicks and others are not counted.
    LRESULT OnNotify(WPARAM, LPARAM lParam) {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        // kTabPageChanged is the control's own code, counted alongside the two standard selection
        // codes.
        if (code == TCN_SELCHANGING || code == TCN_SELCHANGE || code == kTabPageChanged) {
            notifications.push_back(code);
        }
        return 0;
    }
};

BEGIN_MESSAGE_MAP(TabHost, CThemeDialog)
    on::Message(WM_NOTIFY, &TabHost::OnNotify),
END_MESSAGE_MAP()

class Page : public CDialog {
public:
    Page() : CDialog(IDD_THEME_PAGE) {}
};

// A tab control that refuses every new tab.
class RefusingTabs : public MyTabCtrl {
    DECLARE_MESSAGE_MAP()

private:
    // -1 is the answer a tab control gives when an insertion fails, so every new tab fails.
    LRESULT Refuse(WPARAM, LPARAM) { return -1; }
};

BEGIN_MESSAGE_MAP(RefusingTabs, MyTabCtrl)
    on::Message(TCM_INSERTITEMW, &RefusingTabs::Refuse),
END_MESSAGE_MAP()

const wchar_t kTabTheme[] =
    L"<ControlStyle OwnerDraw=\"1\"><TabSize X=\"90\" Y=\"24\"/>"
    L"<TabBGColour R=\"236\" G=\"240\" B=\"246\"/>"
    L"<SelFont R=\"20\" G=\"60\" B=\"120\" Name=\"DejaVu Sans\" Size=\"14\" Weight=\"700\"/>"
    L"<SelTabGradientColour FromR=\"255\" FromG=\"255\" FromB=\"255\" ToR=\"200\" ToG=\"220\" "
    L"ToB=\"245\"/>"
    L"<UnselFont R=\"60\" G=\"60\" B=\"60\" Name=\"DejaVu Sans\" Size=\"14\" Weight=\"400\"/>"
    L"<UnselTabGradientColour FromR=\"210\" FromG=\"215\" FromB=\"225\" ToR=\"245\" ToG=\"245\" "
    L"ToB=\"250\"/>"
    L"<Frame R=\"40\" G=\"80\" B=\"140\" Width=\"1\"/></ControlStyle>";

class ThemeTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr));
        ShowWindow(host.GetSafeHwnd(), SW_SHOW);
        // The tab control comes from the host's template. The theme is loaded before the pages are
        // added, and AddPage returns 0, 1 and 2 in turn.
        ASSERT_TRUE(tabs.SubclassDlgItem(IDC_THEME_TAB, host.GetSafeHwnd()));
        tabs.LoadTheme(kTabTheme);
        const wchar_t* titles[] = {L"Phone book", L"SMS", L"Calendar"};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(tabs.AddPage(pages[i], titles[i]), i);
        }
        PumpMessages(20);
    }

    bool Shown(int page) { return IsWindowVisible(pages[page].GetSafeHwnd()) != 0; }

    // Delivers a key press as the program's loop does, pre-translation first.
    void Press(HWND target, WPARAM key) {
        MSG msg = {};
        msg.hwnd = target;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // lParam 1 is a repeat count of one. A message kept by the pre-translation is neither
        // translated nor dispatched.
        msg.lParam = 1;
        if (!PreTranslateThreadMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        PumpMessages();
    }

    void ClickTab(int index) {
        RECT rect = {};
        SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        // The centre of the tab's item rectangle, in the tab control's client coordinates, gets a
        // button down and a button up sent straight to it.
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageW(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(tabs.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
        PumpMessages();
    }

    TabHost host;
    CThemeTabCtrl tabs;
    Page pages[3];
};

TEST_F(ThemeTabTest, AClickShowsItsPageAndTellsTheParentAfterwards) {
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    host.notifications.clear();
    ClickTab(2);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(0));
    // The tab control handles its own selection change; the parent hears of the change after.
    const std::vector<UINT> expected{static_cast<UINT>(TCN_SELCHANGING), kTabPageChanged};
    EXPECT_EQ(host.notifications, expected);
}

TEST_F(ThemeTabTest, HidingAPageRenumbersTheTabsAndTitlesComeBackOnRebuild) {
    tabs.SetPageHidden(1, true);
    // Hiding slot 1 leaves two tabs: slot 0 stays tab 0, slot 1 has none and slot 2 becomes tab 1.
    // Selecting tab 1 therefore shows page 2.
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetSlotTabIndex(0), 0);
    EXPECT_EQ(tabs.GetSlotTabIndex(1), -1);
    EXPECT_EQ(tabs.GetSlotTabIndex(2), 1);
    EXPECT_EQ(tabs.GetTabText(1), L"Calendar");
    tabs.SelectTab(1);
    EXPECT_TRUE(Shown(2));

    tabs.SetPageTitle(0, L"Contacts");
    EXPECT_EQ(tabs.GetTabText(0), L"Contacts");
    tabs.SetPageHidden(1, false);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    // Showing slot 1 again rebuilds the tabs from the titles given to AddPage, so the Contacts
    // title set in between is gone.
    EXPECT_EQ(tabs.GetTabText(0), L"Phone book");
    EXPECT_EQ(tabs.GetSlotTabIndex(2), 2);
}

TEST_F(ThemeTabTest, ArrowsSwitchTabsOnlyWhenSentToTheTabControl) {
    HWND edit = GetDlgItem(pages[0].GetSafeHwnd(), IDC_THEME_EDIT);
    SetWindowTextW(edit, L"0123");
    SendMessageW(edit, EM_SETSEL, 4, 4);
    // Arrows sent to the edit stay with it, moving its caret from 4 to 3, and leave the tab
    // selection alone.
    Press(edit, VK_LEFT);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    DWORD caret = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    EXPECT_EQ(caret, 3u); // the edit moved its caret
    Press(edit, VK_RIGHT);
    EXPECT_EQ(tabs.GetCurSel(), 0);

    // Sent to the tab control, arrows move the selection but stop at the first and last tab.
    Press(tabs.GetSafeHwnd(), VK_LEFT); // first tab: stays
    EXPECT_EQ(tabs.GetCurSel(), 0);
    Press(tabs.GetSafeHwnd(), VK_RIGHT);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_TRUE(Shown(1));
    Press(tabs.GetSafeHwnd(), VK_RIGHT);
    Press(tabs.GetSafeHwnd(), VK_RIGHT); // last tab: stays
    EXPECT_EQ(tabs.GetCurSel(), 2);
}

TEST_F(ThemeTabTest, ATwentyFirstPageIsRefused) {
    CMessageBoxRecorder boxes;
    // Seventeen more pages on top of the three from SetUp make twenty.
    std::deque<Page> more(17);
    for (Page& page : more) {
        ASSERT_GE(tabs.AddPage(page, L"More"), 0);
    }
    Page oneTooMany;
    EXPECT_EQ(tabs.AddPage(oneTooMany, L"Too many"), -1);
    EXPECT_EQ(tabs.GetItemCount(), 20);
    // boxes collects the text of each message box raised in the meantime, and exactly one is
    // expected.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], kTooManyPagesText);
    tabs.RemoveAllPages();
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetPageCount(), 0);
}

TEST_F(ThemeTabTest, OwnerDrawnTabsFrameTheSelectedTab) {
    ASSERT_TRUE(tabs.IsOwnerDrawn());
    ClickTab(1);
    RedrawWindow(tabs.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT selected = {};
    SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&selected));
    // 90 is the theme's TabSize X.
    EXPECT_EQ(selected.right - selected.left, 90);
    HDC dc = GetDC(tabs.GetSafeHwnd());
    // The frame line runs under the other tabs and is open under the selected one.
    const COLORREF frame = RGB(40, 80, 140);
    // This reads the row at the tab's bottom edge. 20 pixels left of the selected tab lies under
    // tab 0, where the frame colour 40,80,140 shows, but under the selected tab's centre it must
    // not.
    EXPECT_EQ(GetPixel(dc, selected.left - 20, selected.bottom), frame);
    EXPECT_NE(GetPixel(dc, (selected.left + selected.right) / 2, selected.bottom), frame);
    ReleaseDC(tabs.GetSafeHwnd(), dc);
}

TEST_F(ThemeTabTest, APageAddedAfterAHiddenOneGetsTheTabItWasGiven) {
    tabs.SetPageHidden(1, true);
    Page added;
    // The new page takes slot 3 and tab 2, after the tabs of slots 0 and 2. Clicking tab 2 shows
    // this page and not slot 2's page.
    ASSERT_EQ(tabs.AddPage(added, L"To-do"), 2);
    EXPECT_EQ(tabs.GetSlotTabIndex(3), 2);
    ClickTab(2);
    EXPECT_TRUE(IsWindowVisible(added.GetSafeHwnd()));
    EXPECT_FALSE(Shown(2));
}

// The dialog's own keys are not the tab strip's: the keyboard can leave it, and close or confirm
// the window from it.
TEST_F(ThemeTabTest, TabEscapeAndEnterOnTheTabStripReachTheDialog) {
    struct Case {
        const char* name;
        WPARAM key;
        std::vector<int> endings;
        bool movesFocusOn;
    };
    const Case cases[] = {
        {"Escape", VK_ESCAPE, {IDCANCEL}, false},
        {"Enter", VK_RETURN, {IDOK}, false},
        {"Tab", VK_TAB, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.endings.clear();
        // The focus moves only within an active window.
        ASSERT_TRUE(ActivateAndSettle(host.GetSafeHwnd()));
        SetFocus(tabs.GetSafeHwnd());
        ASSERT_EQ(GetFocus(), tabs.GetSafeHwnd());
        Press(tabs.GetSafeHwnd(), c.key);
        // Escape reaches OnCancel and Enter reaches OnOK. Tab ends nothing but moves the focus to
        // the OK button, and no key changes the selection.
        EXPECT_EQ(host.endings, c.endings);
        if (c.movesFocusOn) {
            EXPECT_EQ(GetFocus(), GetDlgItem(host.GetSafeHwnd(), IDOK));
        }
        EXPECT_EQ(tabs.GetCurSel(), 0);
    }
}

TEST(ThemeTabRefusal, ATabTheControlRefusesAddsNoPage) {
    TabHost host;
    ASSERT_TRUE(host.Create(nullptr));
    RefusingTabs tabs;
    ASSERT_TRUE(tabs.SubclassDlgItem(IDC_THEME_TAB, host.GetSafeHwnd()));
    Page page;
    // The refused tab leaves no page counted and no window attached to the page object.
    EXPECT_EQ(tabs.AddPage(page, L"Phone book"), -1);
    EXPECT_EQ(tabs.GetPageCount(), 0);
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
}

} // namespace
