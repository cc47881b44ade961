// The driver's own tests drive a small program of their own (DriverTarget.cpp): each test starts
// it, and what the tests share to drive it.
#pragma once

#include "DriverTargetIds.h"
#include "UiDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace uidriver;

inline constexpr DWORD kDeadlineMs = 10000;
// Starting a program takes longest of all where 32-bit code is emulated and the machine is busy.
inline constexpr DWORD kStartMs = 60000;
// The time the driver gives the program where a test provokes a failing step: the step waits it
// out before it fails.
inline constexpr DWORD kProvokedFailureMs = 1000;
// How long the user looks for a message that must not come.
inline constexpr DWORD kLookMs = 1000;

// A step the driver must refuse: it fails the test, naming the failure, and does nothing.
struct RefusedStep {
    const char* what;
    std::function<bool()> step;
    const char* failure;
};

inline void ExpectRefused(const RefusedStep& refused) {
    bool done = true;
    EXPECT_NONFATAL_FAILURE(done = refused.step(), refused.failure);
    EXPECT_FALSE(done);
}

class UiDriverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target_.Start(UIDRIVER_TARGET_EXE));
        window_ = WaitForTopWindow(target_.Id(), kTargetClass, kTargetTitle, kStartMs);
        ASSERT_NE(window_, nullptr);
    }

    CProgramProcess target_;
    HWND window_ = nullptr;
};
