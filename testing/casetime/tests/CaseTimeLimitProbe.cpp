// Run only by the CaseTimeLimit test (testing/casetime/CMakeLists.txt) with a limit of one second:
// the first case ends in time, the second would hang the run without the limit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(CaseTimeLimitProbe, EndsInTime) {
    SUCCEED();
}

TEST(CaseTimeLimitProbe, Hangs) {
    std::this_thread::sleep_for(std::chrono::minutes(10));
}
