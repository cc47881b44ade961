#include "SingleInstApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A name of this test alone, so tests running side by side never share a block.
std::wstring UniqueName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return L"TavikTest SingleInstance " + std::to_wstring(GetCurrentProcessId()) + L" " +
           std::wstring(test->name(), test->name() + strlen(test->name()));
}

class RecordingApp : public CSingleInstApp {
public:
    using CSingleInstApp::CSingleInstApp;
    std::vector<std::pair<WPARAM, LPARAM>> calls;

protected:
    void OnAnotherInstance(WPARAM wParam, LPARAM lParam) override {
        calls.emplace_back(wParam, lParam);
    }
};

// The first instance's main window: hands every message to the application as the program's
// main window does.
class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }

    // Dispatches what reached the window, as its message loop would.
    void Pump(RecordingApp& app) {
        MSG msg;
        while (PeekMessageW(&msg, window_, 0, 0, PM_REMOVE)) {
            app.HandleInstanceMessage(msg.message, msg.wParam, msg.lParam);
        }
    }

    HWND window_ = nullptr;
};

TEST_F(SingleInstanceTest, LaterStartTellsTheFirstThroughItsWindow) {
    const std::wstring name = UniqueName();
    RecordingApp first(name);
    ASSERT_EQ(first.IsFirstInstance(), 1);
    EXPECT_NE(first.GetInstanceMessage(), 0u);
    first.PublishWindow(window_);

    RecordingApp second(name);
    EXPECT_EQ(second.IsFirstInstance(), 0);
    EXPECT_EQ(second.GetInstanceMessage(), first.GetInstanceMessage());
    Pump(first);
    const std::vector<std::pair<WPARAM, LPARAM>> once = {{0, 0}};
    EXPECT_EQ(first.calls, once);
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(SingleInstanceTest, FirstStillStartingIsGivenUpAfterTheWait) {
    const std::wstring name = UniqueName();
    RecordingApp first(name);
    const ULONGLONG start = GetTickCount64();
    RecordingApp second(name, 100);
    EXPECT_EQ(second.IsFirstInstance(), 0);
    EXPECT_GE(GetTickCount64() - start, 90u);
    first.PublishWindow(window_);
    Pump(first);
    EXPECT_TRUE(first.calls.empty());
}

// The first instance may take seconds to end after its window has gone: a later start is told at
// once that it is ending, instead of waiting for a window that will not come.
TEST_F(SingleInstanceTest, LaterStartWhileTheFirstEndsIsToldSo) {
    const std::wstring name = UniqueName();
    RecordingApp first(name);
    first.PublishWindow(window_);
    RecordingApp running(name, 100);
    EXPECT_FALSE(running.IsFirstInstanceEnding());

    first.WithdrawWindow();
    const ULONGLONG start = GetTickCount64();
    RecordingApp second(name, 5000);
    EXPECT_EQ(second.IsFirstInstance(), 0);
    EXPECT_TRUE(second.IsFirstInstanceEnding());
    EXPECT_LT(GetTickCount64() - start, 5000u) << "told without waiting for a window";
    Pump(first);
    EXPECT_EQ(first.calls.size(), 1u) << "only the start before the end told the first";
}

TEST_F(SingleInstanceTest, StartAfterTheFirstEndedIsFirstAgain) {
    const std::wstring name = UniqueName();
    { RecordingApp first(name); }
    RecordingApp next(name);
    EXPECT_EQ(next.IsFirstInstance(), 1);
}

TEST_F(SingleInstanceTest, EmptyNameLetsEveryInstanceRun) {
    RecordingApp first(L"");
    RecordingApp second(L"");
    EXPECT_EQ(first.IsFirstInstance(), 1);
    EXPECT_EQ(second.IsFirstInstance(), 1);
    EXPECT_EQ(first.GetInstanceMessage(), 0u);
    EXPECT_FALSE(first.HandleInstanceMessage(0, 0, 0));
}

TEST_F(SingleInstanceTest, OtherMessagesAreNotTheInstanceMessage) {
    RecordingApp app(UniqueName());
    EXPECT_FALSE(app.HandleInstanceMessage(WM_USER + 44, 0, 0));
    EXPECT_TRUE(app.calls.empty());
}

} // namespace
