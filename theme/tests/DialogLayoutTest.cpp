/*
 * Tests dialog child anchoring, first through the pure PlaceOnAxis table and then with real
 * windows resized through CDialogLayout. The window tests attach a 300 x 200 popup with three
 * children, set anchors and resize several times, then read the children's rectangles back in
 * dialog coordinates.
 */
#include "DialogLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogLayout, AnchorTableOnOneAxis) {
    // A child at 100..160 in a dialog grown from 300 to 450.
    struct Case {
        int flags;
        int nearEdge;
        int farEdge;
    };
    // Unanchored edges scale by 450 / 300: 100 gives 150 and 160 gives 240. Near keeps the near
    // edge, and Size keeps the width 60 (150 + 60 = 210). Far keeps the 140 gap to the end (450 -
    // 140 = 310), and Far with Size gives 310 - 60 = 250. With Near and Far both set, Size changes
    // nothing.
    const Case cases[] = {
        {0, 150, 240},
        {kAnchorSize, 150, 210},
        {kAnchorNear, 100, 240},
        {kAnchorNear | kAnchorSize, 100, 160},
        {kAnchorFar, 150, 310},
        {kAnchorFar | kAnchorSize, 250, 310},
        {kAnchorNear | kAnchorFar, 100, 310},
        {kAnchorNear | kAnchorFar | kAnchorSize, 100, 310},
    };
    for (const Case& c : cases) {
        const AxisSpan span = PlaceOnAxis(100, 160, c.flags, 300, 450);
        EXPECT_EQ(span.nearEdge, c.nearEdge) << "flags " << c.flags;
        EXPECT_EQ(span.farEdge, c.farEdge) << "flags " << c.flags;
    }
    // Scaled edges are truncated toward zero.
    EXPECT_EQ(PlaceOnAxis(10, 20, 0, 300, 299).nearEdge, 9);
}

class DialogLayoutWindows : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
        scaled = Child(1, 100, 50);
        stretched = Child(2, 10, 10);
        pinned = Child(3, 200, 150);
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND Child(int id, int x, int y) {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, 60, 20, dialog,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                               nullptr);
    }

    RECT Placed(HWND child) {
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    void ResizeTo(int width, int height) {
        SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        // The window is resized before OnSize, so the layout reads the new size.
        layout.OnSize();
    }

    HWND dialog = nullptr;
    HWND scaled = nullptr;
    HWND stretched = nullptr;
    HWND pinned = nullptr;
    CDialogLayout layout;
};

TEST_F(DialogLayoutWindows, RepeatedResizesAlwaysComputeFromTheRecordedPlaces) {
    layout.Attach(dialog);
    ASSERT_TRUE(layout.SetAnchor(stretched, kAnchorNear | kAnchorFar, kAnchorNear | kAnchorSize));
    ASSERT_TRUE(layout.SetAnchorById(3, kAnchorFar | kAnchorSize, kAnchorFar | kAnchorSize));
    // An id with no child is refused.
    EXPECT_FALSE(layout.SetAnchorById(99, 1, 1));

    const SIZE sizes[] = {{450, 300}, {301, 199}, {613, 407}, {450, 300}};
    for (const SIZE& size : sizes) {
        ResizeTo(size.cx, size.cy);
    }
    // Ending at 450 x 300 gives the same places as one resize would, so the sizes in between leave
    // no rounding behind. The scaled child (100, 50)-(160, 70) becomes (150, 75)-(240, 105).
    const RECT s = Placed(scaled);
    EXPECT_EQ(s.left, 150);
    EXPECT_EQ(s.top, 75);
    EXPECT_EQ(s.right, 240);
    EXPECT_EQ(s.bottom, 105);
    const RECT t = Placed(stretched);
    EXPECT_EQ(t.left, 10);
    // The stretched child keeps its 230-pixel gap to the right edge: 450 - 230 = 220.
    EXPECT_EQ(t.right, 220);
    EXPECT_EQ(t.bottom - t.top, 20);
    const RECT p = Placed(pinned);
    // Pinned to the far sides with a fixed size, the child moves by the growth: 200 + 150 and 150
    // + 100.
    EXPECT_EQ(p.left, 350);
    EXPECT_EQ(p.top, 250);
    EXPECT_EQ(p.right - p.left, 60);
}

TEST_F(DialogLayoutWindows, ZeroSizesMinimisingAndLateChildrenAreLeftAlone) {
    layout.Attach(dialog);
    // A child created after Attach is not moved by later resizes.
    HWND late = Child(4, 30, 30);
    ResizeTo(600, 400);
    const RECT before = Placed(scaled);
    EXPECT_EQ(Placed(late).left, 30);

    ResizeTo(0, 0); // a size of nothing would put every child on one point
    RECT after = Placed(scaled);
    EXPECT_TRUE(EqualRect(&before, &after));

    ResizeTo(600, 400);
    // While the dialog is minimised, OnSize leaves the children where they were.
    ShowWindow(dialog, SW_SHOWMINNOACTIVE);
    layout.OnSize();
    after = Placed(scaled);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST(DialogLayout, NoWindowNoWork) {
    CDialogLayout layout;
    // A null window makes OnSize do nothing and anchors fail.
    layout.Attach(nullptr);
    layout.OnSize();
    EXPECT_FALSE(layout.SetAnchorById(1, 1, 1));
}

} // namespace
