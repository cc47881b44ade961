/*
 * Checks that toolbar resources are parsed and loaded and that bars are laid out in the frame.
 * ParseToolBarResource turns a version-1 resource of 16-bit words into image size and command list
 * and rejects malformed data. LoadToolBar builds a CToolBarCtrl's buttons from a resource in the
 * module. LayoutBars stacks visible bars at the top and the status bar at the bottom and returns
 * the space left between them.
 */
#include "ui/CommonControls.h"
#include "ui/ToolBar.h"

#include "TestFrame.h"
#include "UiTestIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Data are little-endian 16-bit words: version, image width, image height, count, then the command
// ids. The first case is 1,16,15,3 with ids 100, 0 and 0x012C = 300. It is rejected for a count of
// 4 with three ids, a header under 8 bytes, version 2, a width of 0, or a first word of 16.
TEST(ToolBarResourceTest, ParsesTheClassicLayoutAndRejectsAnyOther) {
    struct Case {
        const char* what;
        std::vector<BYTE> data;
        bool valid;
    };
    const Case cases[] = {
        {"two buttons and a separator", {1, 0, 16, 0, 15, 0, 3, 0, 100, 0, 0, 0, 0x2C, 0x01}, true},
        {"no buttons", {1, 0, 16, 0, 15, 0, 0, 0}, true},
        {"count beyond the data", {1, 0, 16, 0, 15, 0, 4, 0, 100, 0, 0, 0, 0x2C, 0x01}, false},
        {"header cut short", {1, 0, 16, 0, 15, 0}, false},
        {"version 2", {2, 0, 16, 0, 15, 0, 0, 0}, false},
        {"no image width", {1, 0, 0, 0, 15, 0, 0, 0}, false},
        {"windres's 32-bit layout", {16, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseToolBarResource(c.data).has_value(), c.valid);
    }
    std::optional<ToolBarResource> bar = ParseToolBarResource(cases[0].data);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->imageWidth, 16);
    EXPECT_EQ(bar->imageHeight, 15);
    // An id of 0 in the data comes back as kToolBarSeparator.
    EXPECT_EQ(bar->commands, (std::vector<UINT>{100, kToolBarSeparator, 300}));
}

using ToolBarTest = TestFrameFixture;

TEST_F(ToolBarTest, BarTakesItsButtonsFromTheResource) {
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | TBSTYLE_FLAT, Frame(), 1));
    ASSERT_TRUE(bar.LoadToolBar(GetModuleHandleW(nullptr), IDR_TEST_TOOLBAR));
    ASSERT_EQ(bar.GetButtonCount(), 4);
    struct Expected {
        int command;
        bool separator;
        int image;
    };
    // Image indices go only to real buttons, in order. The separator takes none, so Save gets 1
    // and Help gets 2.
    const Expected expected[] = {{ID_TEST_OPEN, false, 0},
                                 {0, true, -1},
                                 {ID_TEST_SAVE, false, 1},
                                 {ID_TEST_HELP, false, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TBBUTTON button{};
        SendMessageW(bar.GetSafeHwnd(), TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.idCommand, expected[i].command);
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, expected[i].separator);
        if (!expected[i].separator) {
            EXPECT_EQ(button.iBitmap, expected[i].image);
        }
    }

    CToolBarCtrl broken;
    ASSERT_TRUE(broken.Create(0, Frame(), 2));
    // A malformed resource and an id with no resource (210) both fail and add no buttons.
    EXPECT_FALSE(broken.LoadToolBar(GetModuleHandleW(nullptr), IDR_BROKEN_TOOLBAR));
    EXPECT_FALSE(broken.LoadToolBar(GetModuleHandleW(nullptr), IDR_TEST_TOOLBAR + 100));
    EXPECT_EQ(broken.GetButtonCount(), 0);
}

TEST_F(ToolBarTest, BarsAreStackedAtTheTopAndTheStatusBarAtTheBottom) {
    CToolBarCtrl first;
    CToolBarCtrl second;
    CToolBarCtrl hidden;
    CStatusBarCtrl status;
    for (CToolBarCtrl* bar : {&first, &second, &hidden}) {
        // The hidden bar is created without WS_VISIBLE but loaded like the others.
        ASSERT_TRUE(bar->Create(bar == &hidden ? 0 : WS_VISIBLE, Frame(), 1));
        ASSERT_TRUE(bar->LoadToolBar(GetModuleHandleW(nullptr), IDR_TEST_TOOLBAR));
    }
    ASSERT_TRUE(status.Create(WS_VISIBLE, Frame(), 4));

    // A second round checks that laying out again over already placed bars gives the same
    // positions.
    for (int round = 0; round < 2; ++round) {
        // hidden sits between first and second in the list. second still directly follows first,
        // so a bar without WS_VISIBLE takes no space.
        const RECT view =
            LayoutBars(Frame(), {first.GetSafeHwnd(), hidden.GetSafeHwnd(), second.GetSafeHwnd()},
                       status.GetSafeHwnd());
        auto placed = [this](const CWnd& bar) {
            RECT rect;
            GetWindowRect(bar.GetSafeHwnd(), &rect);
            // Window rectangles are in screen coordinates, so they are mapped into the frame's
            // client coordinates before being compared with the frame's 400x300.
            MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&rect), 2);
            return rect;
        };
        const RECT firstRect = placed(first);
        const RECT secondRect = placed(second);
        const RECT statusRect = placed(status);
        EXPECT_EQ(firstRect.top, 0);
        EXPECT_GT(firstRect.bottom, 15) << "as high as its buttons";
        EXPECT_EQ(firstRect.right - firstRect.left, kTestFrameRect.right);
        EXPECT_EQ(secondRect.top, firstRect.bottom);
        EXPECT_EQ(view.top, secondRect.bottom);
        EXPECT_EQ(statusRect.bottom, kTestFrameRect.bottom);
        EXPECT_EQ(view.bottom, statusRect.top);
        EXPECT_EQ(view.right - view.left, kTestFrameRect.right);
    }
}

} // namespace
