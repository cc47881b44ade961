/*
 * Checks reflection: notifications that Windows sends to a parent are first offered to the child
 * control's own map entries for WM_COMMAND clicks, WM_CTLCOLORSTATIC, WM_DRAWITEM, WM_MEASUREITEM
 * and WM_NOTIFY. A reflected handler that returns true keeps the message. One that returns false
 * lets the parent's map handle it as well. Parent and children append to one shared Trace, so each
 * test can compare the exact order in which both sides saw a message.
 */
#include "ui/Wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A class of its own, registered with double clicks and a white background brush.
constexpr wchar_t kTestClass[] = L"TavikUiReflectionTestWindow";
// Ids 1 to 3 fall in the parent's command range. Ids 1 and 2 are reused as the notify senders'
// ids.
constexpr UINT kKeepsClickId = 1;
constexpr UINT kPassesClickId = 2;
constexpr UINT kPlainButtonId = 3;
constexpr UINT kLabelId = 4;
constexpr UINT kOwnerDrawnId = 5;
constexpr UINT kListId = 6;
// A height unlikely to be any default, so reading it back proves the reflected measure ran.
constexpr UINT kReflectedItemHeight = 33;
constexpr COLORREF kLabelColour = RGB(200, 30, 40);
constexpr UINT kNotifyCode = 1234;

// Everything both sides saw, in order: "parent: ..." or "child N: ...".
using Trace = std::vector<std::wstring>;

// Handles the same messages as the children so that anything passed on shows up as a "parent:"
// line.
class ParentWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit ParentWnd(Trace& trace) : trace_(trace) {}

private:
    void OnClick(UINT id) { trace_.push_back(L"parent: click " + std::to_wstring(id)); }
    LRESULT OnColour(WPARAM, LPARAM) {
        trace_.push_back(L"parent: colour");
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    LRESULT OnDrawItem(WPARAM, LPARAM) {
        trace_.push_back(L"parent: draw item");
        return TRUE;
    }
    LRESULT OnNotify(WPARAM, LPARAM) {
        trace_.push_back(L"parent: notify");
        return 0;
    }

    Trace& trace_;
};

// clang-format off
BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
    on::CommandRange(kKeepsClickId, kPlainButtonId, &ParentWnd::OnClick),
    on::Message(WM_CTLCOLORSTATIC, &ParentWnd::OnColour),
    on::Message(WM_DRAWITEM, &ParentWnd::OnDrawItem),
    on::Message(WM_NOTIFY, &ParentWnd::OnNotify),
END_MESSAGE_MAP()
// clang-format on

// A control that handles its own notifications; keep says whether it stops them there.
class SelfContainedControl : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    SelfContainedControl(Trace& trace, bool keep) : trace_(trace), keep_(keep) {}

private:
    // Builds the trace prefix from the control's id, for example "child 1: ".
    std::wstring Name() const {
        return L"child " + std::to_wstring(GetDlgCtrlID(GetSafeHwnd())) + L": ";
    }
    bool OnClicked() {
        trace_.push_back(Name() + L"click");
        return keep_;
    }
    // Sets the background colour on the DC passed in wParam and returns a brush of the same
    // colour. The brush is held in brush_ because it must stay valid after the handler returns.
    // Replacing it deletes the previous one through BrushDeleter.
    bool OnColour(WPARAM wParam, LPARAM, LRESULT& result) {
        trace_.push_back(Name() + L"colour");
        SetBkColor(reinterpret_cast<HDC>(wParam), kLabelColour);
        brush_.reset(CreateSolidBrush(kLabelColour));
        result = reinterpret_cast<LRESULT>(brush_.get());
        return keep_;
    }
    // Fills the whole item black. The pixel check on the owner-drawn button relies on this.
    bool OnDrawItem(WPARAM, LPARAM lParam, LRESULT& result) {
        trace_.push_back(Name() + L"draw item");
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        result = TRUE;
        return keep_;
    }
    // Writes no trace line. The test reads the height back through LB_GETITEMHEIGHT instead.
    bool OnMeasureItem(WPARAM, LPARAM lParam, LRESULT& result) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kReflectedItemHeight;
        result = TRUE;
        return keep_;
    }
    // When the control keeps the notification, the 7 becomes the parent's SendMessageW result.
    bool OnNotified(NMHDR&, LRESULT& result) {
        trace_.push_back(Name() + L"notify");
        result = 7;
        return keep_;
    }

    struct BrushDeleter {
        void operator()(HBRUSH brush) const { DeleteObject(brush); }
    };
    Trace& trace_;
    bool keep_;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter> brush_;
};

// clang-format off
BEGIN_MESSAGE_MAP(SelfContainedControl, CWnd)
    on::ReflectedCommand(BN_CLICKED, &SelfContainedControl::OnClicked),
    on::Reflected(WM_CTLCOLORSTATIC, &SelfContainedControl::OnColour),
    on::Reflected(WM_DRAWITEM, &SelfContainedControl::OnDrawItem),
    on::Reflected(WM_MEASUREITEM, &SelfContainedControl::OnMeasureItem),
    on::ReflectedNotify(kNotifyCode, &SelfContainedControl::OnNotified),
END_MESSAGE_MAP()
// clang-format on

class ReflectionTest : public ::testing::Test {
protected:
    // The white background makes the parent's own painting differ from both the label's colour and
    // the button's black.
    void SetUp() override {
        ASSERT_TRUE(RegisterWindowClass(kTestClass, CS_DBLCLKS,
                                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
        ASSERT_TRUE(
            parent_.CreateEx(0, kTestClass, L"", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    HWND AddChild(CWnd& child, const wchar_t* className, DWORD style, UINT id, RECT rect) {
        EXPECT_TRUE(child.CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE | style, rect,
                                   parent_.GetSafeHwnd(), id));
        return child.GetSafeHwnd();
    }

    Trace trace_;
    // Declared after trace_ so the reference binds to an already constructed member.
    ParentWnd parent_{trace_};
};

// Button 1 keeps its click: only "child 1". Button 2 passes it: "child 2", then "parent: click 2".
// The plain CWnd has no reflected entry, so the parent alone logs click 3.
TEST_F(ReflectionTest, ControlHandlesItsClickFirstAndMayPassItOn) {
    SelfContainedControl keeps(trace_, true);
    SelfContainedControl passes(trace_, false);
    CWnd plain;
    const HWND buttons[] = {
        AddChild(keeps, L"BUTTON", BS_PUSHBUTTON, kKeepsClickId, {0, 0, 50, 20}),
        AddChild(passes, L"BUTTON", BS_PUSHBUTTON, kPassesClickId, {0, 30, 50, 50}),
        AddChild(plain, L"BUTTON", BS_PUSHBUTTON, kPlainButtonId, {0, 60, 50, 80}),
    };
    for (HWND button : buttons) {
        SendMessageW(button, BM_CLICK, 0, 0);
    }
    const Trace expected = {L"child 1: click", L"child 2: click", L"parent: click 2",
                            L"parent: click 3"};
    EXPECT_EQ(trace_, expected);
}

TEST_F(ReflectionTest, ControlPicksItsOwnColoursAndDrawsItself) {
    SelfContainedControl label(trace_, true);
    SelfContainedControl drawn(trace_, true);
    HWND labelWindow = AddChild(label, L"STATIC", SS_LEFT, kLabelId, {10, 10, 110, 40});
    HWND drawnWindow = AddChild(drawn, L"BUTTON", BS_OWNERDRAW, kOwnerDrawnId, {10, 50, 110, 80});
    // Invalidating with erase and calling UpdateWindow paints synchronously. The static asks its
    // parent for WM_CTLCOLORSTATIC and the owner-drawn button sends WM_DRAWITEM.
    for (HWND window : {labelWindow, drawnWindow}) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), L"child 4: colour"), trace_.end());
    EXPECT_NE(std::find(trace_.begin(), trace_.end(), L"child 5: draw item"), trace_.end());
    // Both children keep their messages, so the parent must log nothing.
    EXPECT_EQ(std::count_if(trace_.begin(), trace_.end(),
                            [](const std::wstring& line) { return line.starts_with(L"parent"); }),
              0);

    HDC screen = GetDC(parent_.GetSafeHwnd());
    // (100,35) lies inside the label's rectangle {10,10,110,40} and (100,75) inside the button's
    // {10,50,110,80}, both in parent client coordinates.
    EXPECT_EQ(GetPixel(screen, 100, 35), kLabelColour) << "the label's own background";
    EXPECT_EQ(GetPixel(screen, 100, 75), RGB(0, 0, 0)) << "the button's own drawing";
    ReleaseDC(parent_.GetSafeHwnd(), screen);
}

TEST_F(ReflectionTest, OwnerDrawnListMeasuresItsItemsWhileItIsCreated) {
    SelfContainedControl list(trace_, true);
    HWND listWindow =
        AddChild(list, L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, kListId, {0, 0, 100, 100});
    // The list box measures its fixed item height during CreateEx, so the child must already be
    // bound when WM_MEASUREITEM is reflected.
    EXPECT_EQ(SendMessageW(listWindow, LB_GETITEMHEIGHT, 0, 0), kReflectedItemHeight);
}

TEST_F(ReflectionTest, NotificationReachesTheParentWhenTheControlLetsItGo) {
    SelfContainedControl keeps(trace_, true);
    SelfContainedControl passes(trace_, false);
    AddChild(keeps, L"STATIC", 0, kKeepsClickId, {0, 0, 10, 10});
    AddChild(passes, L"STATIC", 0, kPassesClickId, {0, 20, 10, 30});
    // kept and passed carry kNotifyCode from the two children. otherCode carries a code that the
    // reflected entry does not match.
    NMHDR kept{keeps.GetSafeHwnd(), kKeepsClickId, kNotifyCode};
    NMHDR passed{passes.GetSafeHwnd(), kPassesClickId, kNotifyCode};
    NMHDR otherCode{keeps.GetSafeHwnd(), kKeepsClickId, kNotifyCode + 1};
    HWND parent = parent_.GetSafeHwnd();
    // Kept, so the child's 7 is the result and the parent logs nothing.
    EXPECT_EQ(SendMessageW(parent, WM_NOTIFY, kKeepsClickId, reinterpret_cast<LPARAM>(&kept)), 7);
    SendMessageW(parent, WM_NOTIFY, kPassesClickId, reinterpret_cast<LPARAM>(&passed));
    // kNotifyCode + 1 matches no reflected entry, so only the parent sees it. This adds the second
    // "parent: notify".
    SendMessageW(parent, WM_NOTIFY, kKeepsClickId, reinterpret_cast<LPARAM>(&otherCode));
    const Trace expected = {L"child 1: notify", L"child 2: notify", L"parent: notify",
                            L"parent: notify"};
    EXPECT_EQ(trace_, expected);
}

} // namespace
