// The worker of a window and the start of a window's operation: one at a time, the operation it
// was given and no other, the user interface off from the start to the end, the window's thread
// told of the end, and a wait for the worker that cannot deadlock with it.
#include "DeferredClose.h"
#include "EngineTestWindows.h"
#include "PageMessages.h"
#include "PageOperation.h"
#include "PageWorker.h"
#include "PumpMessages.h"
#include "WindowTextIds.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr DWORD kDeadlineMs = 10000;
constexpr UINT kWmFromWorker = WM_APP + 1;

// A window of the test's thread that counts the worker's end and answers the worker's messages.
class CTestWindow {
public:
    CTestWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PageWorkerTestWindow";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, nullptr, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CTestWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }

    bool PumpUntil(const std::function<bool()>& condition) {
        return PumpMessagesUntil(condition, kDeadlineMs);
    }

    int endedMessages_ = 0;
    int workerMessages_ = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CTestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == kWmWorkerEnded) {
            ++self->endedMessages_;
            return 0;
        }
        if (self && message == kWmFromWorker) {
            ++self->workerMessages_;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

TEST(PageWorker, RunsTheWorkOnAnApartmentThreadAndTellsTheWindowItsEnd) {
    CTestWindow window;
    CPageWorker worker;
    std::atomic<DWORD> workerThread{0};
    std::atomic<int> apartment{-1};
    ASSERT_TRUE(worker.Start(window.Handle(), [&] {
        workerThread = GetCurrentThreadId();
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        if (SUCCEEDED(CoGetApartmentType(&type, &qualifier))) {
            apartment = type;
        }
    }));
    EXPECT_TRUE(worker.IsRunning());
    ASSERT_TRUE(window.PumpUntil([&] { return window.endedMessages_ == 1; }));
    EXPECT_TRUE(worker.IsRunning()) << "until the window's thread has ended it";
    worker.OnEnded();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_NE(workerThread.load(), GetCurrentThreadId());
    // The first apartment-threaded apartment of a process is its main one.
    EXPECT_TRUE(apartment == APTTYPE_STA || apartment == APTTYPE_MAINSTA) << apartment;
}

TEST(PageWorker, RefusesASecondStartWhileOneRuns) {
    CTestWindow window;
    CPageWorker worker;
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> runs{0};
    ASSERT_TRUE(worker.Start(window.Handle(), [&] {
        ++runs;
        WaitForSingleObject(release, kDeadlineMs);
    }));
    EXPECT_FALSE(worker.Start(window.Handle(), [&] { runs += 100; }));
    SetEvent(release);
    ASSERT_TRUE(window.PumpUntil([&] { return window.endedMessages_ == 1; }));
    worker.OnEnded();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(worker.Start(window.Handle(), [&] { ++runs; })) << "free again";
    ASSERT_TRUE(window.PumpUntil([&] { return window.endedMessages_ == 2; }));
    worker.OnEnded();
    EXPECT_EQ(runs.load(), 2);
    CloseHandle(release);
}

// The fault this guards against: a window thread that waits for its worker while the worker
// waits inside SendMessage to that thread's window never wakes.
TEST(PageWorker, WaitingForTheWorkerServesWhatItSends) {
    CTestWindow window;
    std::atomic<bool> sent{false};
    {
        CPageWorker worker;
        ASSERT_TRUE(worker.Start(window.Handle(), [&] {
            Sleep(50);
            SendMessageW(window.Handle(), kWmFromWorker, 0, 0);
            sent = true;
        }));
        worker.WaitServingSentMessages();
        EXPECT_FALSE(worker.IsRunning());
    }
    EXPECT_TRUE(sent);
    EXPECT_EQ(window.workerMessages_, 1);
}

TEST(PageWorker, DestroyedWhileRunningWaitsForTheWork) {
    CTestWindow window;
    std::atomic<bool> finished{false};
    {
        CPageWorker worker;
        ASSERT_TRUE(worker.Start(window.Handle(), [&] {
            Sleep(100);
            SendMessageW(window.Handle(), kWmFromWorker, 0, 0);
            finished = true;
        }));
    }
    EXPECT_TRUE(finished) << "the work ended before its worker object went";
}

class PageOperationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_.CreateOperationEvents());
        app_.ResetForStart();
    }

    CTavikApp app_;
    CTestWindow window_;
    CPageWorker worker_;
};

// An operation is handed to the worker as it was when the command came: a second command while
// it runs is dropped, so a quick second click cannot turn one operation into another.
TEST_F(PageOperationTest, ASecondCommandWhileOneRunsIsDropped) {
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<int> ran;
    std::atomic<int> uiDuringWork{-1};
    int operation = 1;
    ASSERT_TRUE(StartPageOperation(app_, worker_, window_.Handle(), [&, operation] {
        uiDuringWork = app_.IsUiEnabled();
        WaitForSingleObject(release, kDeadlineMs);
        ran.push_back(operation);
        return 0;
    }));
    EXPECT_EQ(app_.IsUiEnabled(), 0) << "off from the command on";
    operation = 2;
    EXPECT_FALSE(StartPageOperation(app_, worker_, window_.Handle(), [&, operation] {
        ran.push_back(operation);
        return 0;
    }));
    SetEvent(release);
    ASSERT_TRUE(window_.PumpUntil([&] { return window_.endedMessages_ == 1; }));
    worker_.OnEnded();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(uiDuringWork.load(), 0);
    EXPECT_EQ(app_.IsUiEnabled(), 1) << "the finish enables the user interface again";
    CloseHandle(release);
}

// A close while the operation runs changes nothing: the operation goes on to its end unless the
// progress window's Abort (which asks first) aborts it, and the abort reaches the work. Once the
// operation has finished, a close waits only for the worker's end.
TEST_F(PageOperationTest, ACloseWhileTheOperationRunsNeitherAbortsNorCloses) {
    HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> result{-1};
    ASSERT_TRUE(StartPageOperation(app_, worker_, window_.Handle(), [&] {
        WaitForSingleObject(closed, kDeadlineMs);
        result = app_.CheckAbort();
        // Until the progress window's Abort.
        while (app_.CheckAbort() == 0) {
            Sleep(10);
        }
        return app_.CheckAbort();
    }));
    CDeferredClose close;
    EXPECT_FALSE(close.Request(app_, worker_.IsRunning())) << "the window stays";
    SetEvent(closed);
    ASSERT_TRUE(window_.PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result.load(), 0) << "the close aborted nothing";
    app_.AbortOperation(); // as the progress window's Abort does after its question
    ASSERT_TRUE(window_.PumpUntil([&] { return window_.endedMessages_ == 1; }));
    EXPECT_FALSE(close.TakePending()) << "the dropped close does not come back";
    EXPECT_FALSE(close.Request(app_, worker_.IsRunning()))
        << "finished, its worker still ending: the close waits for it";
    worker_.OnEnded();
    EXPECT_TRUE(close.TakePending());
    EXPECT_FALSE(close.TakePending()) << "once";
    EXPECT_TRUE(close.Request(app_, worker_.IsRunning())) << "nothing runs: close at once";
    CloseHandle(closed);
}

// Work that throws (memory running out on a hostile file, any other exception) ends its
// operation as a failure with its message; the process and the user interface go on, and the
// window hears that its worker has ended.
TEST_F(PageOperationTest, WorkThatThrowsEndsItsOperationAsAFailure) {
    std::vector<JournalEntry> journal;
    app_.SetProgressWindowFactory(
        [&](HWND) { return std::make_unique<RecordingProgressWindow>(journal); });
    const struct {
        const char* name;
        PageWork work;
    } cases[] = {
        {"out of memory", []() -> int { throw std::bad_alloc(); }},
        {"a standard exception", []() -> int { throw std::runtime_error("odd file"); }},
        {"anything else", []() -> int { throw 42; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        const int ended = window_.endedMessages_;
        ASSERT_TRUE(StartPageOperation(app_, worker_, window_.Handle(), c.work));
        ASSERT_TRUE(window_.PumpUntil([&] { return window_.endedMessages_ == ended + 1; }));
        worker_.OnEnded();
        EXPECT_EQ(app_.IsUiEnabled(), 1);
        const std::vector<JournalEntry> reports = {
            ToProgress(kWmProgressMessage, kStrOperationFailedUnexpectedly),
            ToProgress(kWmProgressFinish, 1, kResultOperationFailed)};
        std::vector<JournalEntry> toProgress;
        for (const JournalEntry& entry : journal) {
            if (entry.to == Receiver::ProgressWindow &&
                (entry.message == kWmProgressMessage || entry.message == kWmProgressFinish)) {
                toProgress.push_back(entry);
            }
        }
        EXPECT_EQ(toProgress, reports);
    }
}

} // namespace
