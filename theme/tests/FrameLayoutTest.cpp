/*
 * Tests the pure frame geometry: ComputeFrameLayout turns window and theme metrics into title,
 * body, status and edge rectangles. PlaceTitleButton positions a caption button inside the title,
 * and SkinnedClientRect moves a client rectangle proposed for the system frame to the themed one.
 * Metrics supplies a 4-pixel system frame and an 18-pixel caption.
 */
#include "FrameLayout.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

::testing::AssertionResult RectIs(const RECT& actual, LONG l, LONG t, LONG r, LONG b) {
    const RECT expected{l, t, r, b};
    if (Same(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << ","
                                         << actual.right << "," << actual.bottom << ")";
}

FrameMetrics Metrics(int width, int height) {
    FrameMetrics m;
    m.window = SIZE{width, height};
    m.systemFrameX = 4;
    m.systemFrameY = 4;
    m.systemCaption = 18;
    return m;
}

TEST(FrameLayout, ThemeSizesOrTheSystemsWhenZero) {
    FrameMetrics themed = Metrics(400, 300);
    themed.themeFrameDepth = 3;
    themed.themeTitleHeight = 28;
    themed.statusBarHeight = 20;
    const FrameLayout a = ComputeFrameLayout(themed);
    // The title is 28 high below the 3-pixel edge (3 + 28 = 31). The status bar takes the last 20
    // pixels above the bottom edge: 297 - 20 = 277.
    EXPECT_TRUE(RectIs(a.title, 3, 3, 397, 31));
    EXPECT_TRUE(RectIs(a.body, 3, 31, 397, 277));
    EXPECT_TRUE(RectIs(a.status, 3, 277, 397, 297));
    EXPECT_TRUE(RectIs(a.topEdge, 0, 0, 400, 3));
    EXPECT_TRUE(RectIs(a.bottomEdge, 0, 297, 400, 300));
    EXPECT_TRUE(RectIs(a.leftEdge, 0, 3, 3, 297));
    EXPECT_TRUE(RectIs(a.rightEdge, 397, 3, 400, 297));
    // The system body uses the system sizes, 4 and 4 + 18 = 22, and still subtracts the status
    // bar: 300 - 4 - 20 = 276.
    EXPECT_TRUE(RectIs(a.systemBody, 4, 22, 396, 276));

    const FrameLayout b = ComputeFrameLayout(Metrics(400, 300)); // title and depth 0
    // With a theme depth and title of 0, the system frame and caption are used.
    EXPECT_TRUE(RectIs(b.title, 4, 4, 396, 22));
    EXPECT_TRUE(RectIs(b.body, 4, 22, 396, 296));
}

TEST(FrameLayout, CaptionButtonsCountNegativePositionsFromTheEnd) {
    struct Case {
        POINT start;
        SIZE size;
        RECT expected;
    };
    const RECT title{4, 4, 396, 32};
    // A negative x counts from the title's right: 396 - 60 = 336. A negative y counts from its
    // bottom: 32 - 16 = 16. A positive start is added to the title's corner, as in 4 + 5 = 9.
    const Case cases[] = {
        {{-60, 4}, {16, 14}, {336, 8, 352, 22}},
        {{5, 2}, {16, 14}, {9, 6, 25, 20}},
        {{0, -16}, {16, 14}, {4, 16, 20, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Same(PlaceTitleButton(title, c.start, c.size), c.expected))
            << c.start.x << "," << c.start.y;
    }
    FrameMetrics m = Metrics(400, 300);
    m.themeFrameDepth = 4;
    m.themeTitleHeight = 28;
    m.buttonPlaced[kButtonClose] = true;
    m.buttonStart[kButtonClose] = POINT{-60, 4};
    m.buttonSize[kButtonClose] = SIZE{16, 14};
    const FrameLayout layout = ComputeFrameLayout(m);
    EXPECT_TRUE(RectIs(layout.buttons[kButtonClose], 336, 8, 352, 22));
    EXPECT_TRUE(RectIs(layout.buttons[kButtonMin], 0, 0, 0, 0)); // no position: no rectangle
}

TEST(FrameLayout, TheProposedClientMovesFromTheSystemFrameToTheSkin) {
    FrameMetrics m = Metrics(400, 300);
    m.themeFrameDepth = 2;
    m.themeTitleHeight = 30;
    const FrameLayout layout = ComputeFrameLayout(m);
    // The system's own frame: 4 around, 18 + 4 on top.
    const RECT proposed{104, 122, 496, 396};
    const RECT skinned = SkinnedClientRect(proposed, layout);
    // The system frame places the window at 100, 100 (104 - 4, 122 - 22). The 2-pixel skin then
    // gives left 102, right 498 and bottom 398, and the top is window top plus depth and title
    // less one.
    EXPECT_TRUE(RectIs(skinned, 102, 100 + 32 - 1, 498, 398));
}

TEST(FrameLayout, APageWithoutCaptionKeepsItsClientWhereItIs) {
    FrameMetrics m;
    m.window = SIZE{300, 200};
    // With no caption line, the body is the whole window and the proposed client comes back
    // unchanged.
    m.systemCaptionLine = 0; // no frame, no caption
    const FrameLayout layout = ComputeFrameLayout(m);
    EXPECT_TRUE(RectIs(layout.body, 0, 0, 300, 200));
    const RECT skinned = SkinnedClientRect(RECT{10, 20, 310, 220}, layout);
    EXPECT_TRUE(RectIs(skinned, 10, 20, 310, 220));
}

} // namespace
