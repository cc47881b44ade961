// How a program the test started ends: where the test said it would, with the code it said, by a
// menu command or its caption's close box, or otherwise, which fails the test.
#include "DriverTargetFixture.h"

#include <cstdio>
#include <optional>

namespace {

// Quit is in the right-click menu's drop-down: the driver opens the menu and the drop-down, and
// clicks the item.
TEST_F(UiDriverTest, MenuCommandEndsTheProgramWithItsCode) {
    target_.ExpectEnd(kTargetQuitExitCode);
    EXPECT_TRUE(PickMenuItem(window_, kTargetQuitCommand));
    ASSERT_TRUE(target_.WaitForExit(kDeadlineMs));
    EXPECT_TRUE(target_.CheckEnd());
    EXPECT_FALSE(target_.IsRunning());
}

TEST_F(UiDriverTest, TheCloseBoxClosesTheWindow) {
    target_.ExpectEnd(0);
    EXPECT_TRUE(ClickCloseBox(window_));
    ASSERT_TRUE(target_.WaitForExit(kDeadlineMs));
    EXPECT_TRUE(target_.CheckEnd());
}

TEST_F(UiDriverTest, TheMinimiseBoxMinimisesTheWindow) {
    EXPECT_TRUE(ClickMinimiseBox(window_));
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(window_) != FALSE; }, kDeadlineMs));
}

// A program ends only where the test said it would, with the exit code said: any other end fails
// the test at the next step that waits, naming the exit code, once, however the test's own checks
// went; the wait ends there, since what it waits for will not come.
TEST_F(UiDriverTest, AProgramThatEndsOtherwiseThanAnnouncedFailsTheTest) {
    const struct {
        const char* what;
        std::optional<DWORD> announced;
        const char* failure; // none where the end is the one announced
    } cases[] = {
        {"not announced", std::nullopt,
         "uidriver_target.exe (process %u) ended by itself, with exit code 3"},
        {"another exit code announced", 0u,
         "uidriver_target.exe (process %u) ended with exit code 3, not with exit code 0 as the "
         "test expected"},
        {"announced", static_cast<DWORD>(kTargetEndExitCode), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramProcess ending;
        ASSERT_TRUE(ending.Start(UIDRIVER_TARGET_EXE));
        HWND window = WaitForTopWindow(ending.Id(), kTargetClass, kTargetTitle, kStartMs);
        ASSERT_NE(window, nullptr);
        if (c.announced) {
            ending.ExpectEnd(*c.announced);
        }
        ASSERT_TRUE(PostMessageW(window, WM_COMMAND, kTargetEndCommand, 0));
        ASSERT_TRUE(ending.WaitForExit(kDeadlineMs));
        const auto waitForAWindow = [] { return WaitUntil([] { return false; }, kDeadlineMs); };
        if (c.failure == nullptr) {
            EXPECT_FALSE(WaitUntil([] { return false; }, kPollMs));
            EXPECT_TRUE(ending.CheckEnd());
            continue;
        }
        char failure[160] = {};
        std::snprintf(failure, sizeof(failure), c.failure, static_cast<unsigned>(ending.Id()));
        EXPECT_NONFATAL_FAILURE(waitForAWindow(), failure);
        EXPECT_FALSE(ending.CheckEnd()) << "and fails the test no second time";
    }
}

TEST(UiDriverWaits, DeadlineEndsAWaitThatNeverHolds) {
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(WaitUntil([] { return false; }, 200));
    EXPECT_GE(GetTickCount64() - start, 190u);
    EXPECT_EQ(FindTopWindow(GetCurrentProcessId(), kTargetClass, L""), nullptr);
}

} // namespace
