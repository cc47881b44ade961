/*
 * Checks that message-map entries send window messages to the right handlers. Cracked handlers get
 * decoded parameters, command and notification entries match on id and code, and a derived map is
 * searched before its base, with anything unmatched going to the default procedure. MapWnd derives
 * from BaseMapWnd and writes what each handler received into seen. The fixture creates one visible
 * popup per test, and Send clears seen before each synchronous SendMessageW so that an empty
 * string means no handler ran.
 */
#include "ui/Wnd.h"

#include "TestFrame.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Private message numbers above WM_APP. kAskOverridden is mapped in both classes so the answer
// shows which map won: 2 from the base, 3 from the derived class.
constexpr UINT kAskBase = WM_APP + 1;
constexpr UINT kAskOverridden = WM_APP + 2;
constexpr UINT kOkId = 5;
constexpr UINT kFirstViewId = 100;
constexpr UINT kLastViewId = 109;
constexpr UINT kTabsId = 7;
// Hit tests with y below 20 report the caption. The test uses y=12 for the caption and y=50 for
// the client area.
constexpr LONG kCaptionHeight = 20;

// Every format used here produces far fewer than 128 characters.
std::wstring Text(const wchar_t* format, auto... values) {
    wchar_t text[128];
    swprintf(text, 128, format, values...);
    return text;
}

// Its two handlers return fixed values so a test can tell from the result alone which entry
// answered.
class BaseMapWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::wstring seen;

private:
    LRESULT OnAskBase(WPARAM, LPARAM) { return 1; }
    LRESULT OnAskOverridden(WPARAM, LPARAM) { return 2; }
};

// clang-format off
BEGIN_MESSAGE_MAP(BaseMapWnd, CWnd)
    on::Message(kAskBase, &BaseMapWnd::OnAskBase),
    on::Message(kAskOverridden, &BaseMapWnd::OnAskOverridden),
END_MESSAGE_MAP()
// clang-format on

// Writes what each handler received into seen.
class MapWnd : public BaseMapWnd {
    DECLARE_MESSAGE_MAP()

    LRESULT OnAskOverridden(WPARAM, LPARAM) { return 3; }
    // BeginPaint and EndPaint validate the update region. Without them WM_PAINT would keep
    // arriving, and the GetUpdateRect check after painting would fail.
    void OnPaint() {
        PAINTSTRUCT paint;
        BeginPaint(GetSafeHwnd(), &paint);
        EndPaint(GetSafeHwnd(), &paint);
        seen = L"paint";
    }
    // type is wParam and cx and cy are the two words of lParam, so SIZE_MAXIMIZED with
    // MAKELPARAM(300, 200) gives "size 2 300x200".
    void OnSize(UINT type, int cx, int cy) { seen = Text(L"size %u %dx%d", type, cx, cy); }
    // The point's words are read as signed: MAKELPARAM(-5, 7) arrives as -5,7. For WM_LBUTTONDOWN,
    // flags is MK_LBUTTON|MK_SHIFT = 5. For WM_NCLBUTTONDOWN, the same slot carries the hit-test
    // code HTCAPTION = 2.
    void OnMouse(UINT flags, POINT point) {
        seen = Text(L"mouse %u at %ld,%ld", flags, point.x, point.y);
    }
    // repeat is the low word of lParam and flags the high word: 0x401C0003 gives repeat 3 and
    // flags 0x401c. For WM_CHAR, key is the character, so 'a' is 97.
    void OnKey(UINT key, UINT repeat, UINT flags) {
        seen = Text(L"key %u repeat %u flags %#x", key, repeat, flags);
    }
    // The returned code becomes the message result. (30,12) gives HTCAPTION and (30,50) gives
    // HTCLIENT.
    UINT OnNcHitTest(POINT point) {
        seen = Text(L"hit test at %ld,%ld", point.x, point.y);
        return point.y < kCaptionHeight ? HTCAPTION : HTCLIENT;
    }
    void OnOk() { seen = L"ok"; }
    void OnView(UINT id) { seen = Text(L"view %u", id); }
    // The 1 returned here becomes the WM_NOTIFY result that Send reports.
    LRESULT OnTabChanged(NMHDR& header) {
        seen = Text(L"tab changed from %u", static_cast<UINT>(header.idFrom));
        return 1;
    }
};

// clang-format off
BEGIN_MESSAGE_MAP(MapWnd, BaseMapWnd)
    on::Message(kAskOverridden, &MapWnd::OnAskOverridden),
    on::Paint(&MapWnd::OnPaint),
    on::Size(&MapWnd::OnSize),
    on::Mouse(WM_LBUTTONDOWN, &MapWnd::OnMouse),
    on::Mouse(WM_NCLBUTTONDOWN, &MapWnd::OnMouse),
    on::Key(WM_KEYDOWN, &MapWnd::OnKey),
    on::Key(WM_CHAR, &MapWnd::OnKey),
    on::NcHitTest(&MapWnd::OnNcHitTest),
    on::Command(kOkId, &MapWnd::OnOk),
    on::CommandRange(kFirstViewId, kLastViewId, &MapWnd::OnView),
    on::Notify(kTabsId, TCN_SELCHANGE, &MapWnd::OnTabChanged),
END_MESSAGE_MAP()
// clang-format on

class MessageMapTest : public ::testing::Test {
protected:
    // The window must be visible for the paint case, since UpdateWindow only paints a window that
    // has a non-empty update region.
    void SetUp() override {
        ASSERT_TRUE(RegisterWindowClass(kTestWindowClass));
        ASSERT_TRUE(window_.CreateEx(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE,
                                     {0, 0, 200, 100}, nullptr));
    }

    // The message as the window gets it: what the handler saw, and the result.
    std::pair<std::wstring, LRESULT> Send(UINT message, WPARAM wParam, LPARAM lParam) {
        // Cleared first so a message that reaches no handler leaves seen empty instead of keeping
        // the previous case's text.
        window_.seen.clear();
        LRESULT result = SendMessageW(window_.GetSafeHwnd(), message, wParam, lParam);
        return {window_.seen, result};
    }

    MapWnd window_;
};

TEST_F(MessageMapTest, CrackedHandlersGetTheirParameters) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* seen;
    };
    const Case cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), L"size 2 300x200"},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), L"mouse 5 at -5,7"},
        {WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(640, -3), L"mouse 2 at 640,-3"},
        {WM_KEYDOWN, VK_RETURN, 0x401C0003, L"key 13 repeat 3 flags 0x401c"},
        {WM_CHAR, L'a', 0x001E0001, L"key 97 repeat 1 flags 0x1e"},
        {WM_NCHITTEST, 0, MAKELPARAM(30, 12), L"hit test at 30,12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        EXPECT_EQ(Send(c.message, c.wParam, c.lParam).first, c.seen);
    }
    EXPECT_EQ(Send(WM_NCHITTEST, 0, MAKELPARAM(30, 12)).second, HTCAPTION);
    EXPECT_EQ(Send(WM_NCHITTEST, 0, MAKELPARAM(30, 50)).second, HTCLIENT);

    window_.seen.clear();
    // Invalidating without erase and then calling UpdateWindow delivers WM_PAINT synchronously.
    // The GetUpdateRect check after it confirms that OnPaint validated the region.
    InvalidateRect(window_.GetSafeHwnd(), nullptr, FALSE);
    UpdateWindow(window_.GetSafeHwnd());
    EXPECT_EQ(window_.seen, L"paint");
    EXPECT_FALSE(GetUpdateRect(window_.GetSafeHwnd(), nullptr, FALSE));
}

TEST_F(MessageMapTest, CommandsAndNotificationsMatchTheirIdAndCode) {
    HWND control = window_.GetSafeHwnd(); // any non-null handle marks a control's command
    // Fields in order: hwndFrom, idFrom, code. Only the code differs from tabChanging, and only
    // the id differs from otherChanged.
    NMHDR tabChanged{control, kTabsId, static_cast<UINT>(TCN_SELCHANGE)};
    NMHDR tabChanging{control, kTabsId, static_cast<UINT>(TCN_SELCHANGING)};
    NMHDR otherChanged{control, kTabsId + 1, static_cast<UINT>(TCN_SELCHANGE)};
    struct Case {
        const wchar_t* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* seen; // empty: no handler
    };
    // A high word of 0 with no control is a menu item, and 1 is an accelerator. Both reach OnOk,
    // as does a control's BN_CLICKED, but EN_CHANGE from a control does not. The range is
    // inclusive, so 100 and 109 match and 110 does not.
    const Case cases[] = {
        {L"button click", WM_COMMAND, MAKEWPARAM(kOkId, BN_CLICKED),
         reinterpret_cast<LPARAM>(control), L"ok"},
        {L"menu item", WM_COMMAND, MAKEWPARAM(kOkId, 0), 0, L"ok"},
        {L"accelerator", WM_COMMAND, MAKEWPARAM(kOkId, 1), 0, L"ok"},
        {L"other code", WM_COMMAND, MAKEWPARAM(kOkId, EN_CHANGE), reinterpret_cast<LPARAM>(control),
         L""},
        {L"other id", WM_COMMAND, MAKEWPARAM(kOkId + 1, BN_CLICKED), 0, L""},
        {L"range start", WM_COMMAND, MAKEWPARAM(kFirstViewId, 0), 0, L"view 100"},
        {L"range end", WM_COMMAND, MAKEWPARAM(kLastViewId, 0), 0, L"view 109"},
        {L"past the range", WM_COMMAND, MAKEWPARAM(kLastViewId + 1, 0), 0, L""},
        {L"notification", WM_NOTIFY, kTabsId, reinterpret_cast<LPARAM>(&tabChanged),
         L"tab changed from 7"},
        {L"other notification code", WM_NOTIFY, kTabsId, reinterpret_cast<LPARAM>(&tabChanging),
         L""},
        {L"other control", WM_NOTIFY, kTabsId + 1, reinterpret_cast<LPARAM>(&otherChanged), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Send(c.message, c.wParam, c.lParam).first, c.seen);
    }
    EXPECT_EQ(Send(WM_NOTIFY, kTabsId, reinterpret_cast<LPARAM>(&tabChanged)).second, 1);
}

// kAskBase is only in the base map (result 1). kAskOverridden resolves to the derived handler (3,
// not 2). WM_SETTEXT is in neither map, so the default procedure must set the title.
TEST_F(MessageMapTest, DerivedEntriesComeFirstThenTheBaseThenTheDefault) {
    EXPECT_EQ(Send(kAskBase, 0, 0).second, 1);
    EXPECT_EQ(Send(kAskOverridden, 0, 0).second, 3);
    SendMessageW(window_.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"default"));
    wchar_t title[16] = L"";
    GetWindowTextW(window_.GetSafeHwnd(), title, 16);
    EXPECT_STREQ(title, L"default");
}

} // namespace
