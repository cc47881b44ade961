// Keeps the time limit of each test case where ctest runs a whole test suite in one process
// (cmake/Tavik.cmake, tavik_test): ctest's own limit then covers the whole suite, so a case that
// hangs would hold the run for the time of every case of its suite and never be named. Where
// TAVIK_CASE_TIME_LIMIT gives a number of seconds, a case that runs longer ends the process with
// a line that names it; a test run by hand has no such variable and no limit.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr char kLimitVariable[] = "TAVIK_CASE_TIME_LIMIT";
constexpr int kExitCaseTooSlow = 1;

class CaseTimeLimit : public testing::EmptyTestEventListener {
public:
    explicit CaseTimeLimit(std::chrono::seconds limit) : limit_(limit) {
        watcher_ = std::thread([this] { Watch(); });
    }

    ~CaseTimeLimit() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        watcher_.join();
    }

    void OnTestStart(const testing::TestInfo& test) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = std::string(test.test_suite_name()) + "." + test.name();
            deadline_ = std::chrono::steady_clock::now() + limit_;
        }
        changed_.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_.clear();
        }
        changed_.notify_all();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!finished_) {
            if (running_.empty()) {
                changed_.wait(lock);
            } else if (std::chrono::steady_clock::now() < deadline_) {
                changed_.wait_until(lock, deadline_);
            } else {
                EndProcessOverSlowCase();
            }
        }
    }

    [[noreturn]] void EndProcessOverSlowCase() const {
        std::fflush(stdout);
        std::fprintf(stderr,
                      "\n%s still runs after its time limit of %lld seconds; the test process "
                      "ends here\n",
                      running_.c_str(), static_cast<long long>(limit_.count()));
        std::fflush(stderr);
        std::_Exit(kExitCaseTooSlow);
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;
    std::chrono::steady_clock::time_point deadline_;
    bool finished_ = false;
    std::thread watcher_;
};

// The limit in seconds, or 0 where none is set.
long LimitFromEnvironment() {
    const char* text = std::getenv(kLimitVariable);
    if (text == nullptr) {
        return 0;
    }
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && seconds > 0) ? seconds : 0;
}

// Installed before main runs, so GoogleTest's own main needs no change.
const bool kInstalled = [] {
    const long seconds = LimitFromEnvironment();
    if (seconds > 0) {
        testing::UnitTest::GetInstance()->listeners().Append(
            new CaseTimeLimit(std::chrono::seconds(seconds)));
    }
    return true;
}();

}  // namespace
