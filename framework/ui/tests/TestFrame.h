// For the window layer's tests: a window class of our own and a visible frame window that
// controls under test are placed in.
#pragma once

#include "ui/Wnd.h"

#include <gtest/gtest.h>

inline constexpr wchar_t kTestWindowClass[] = L"TavikUiTestWindow";
inline constexpr RECT kTestFrameRect{0, 0, 400, 300};

class TestFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterWindowClass(kTestWindowClass));
        ASSERT_TRUE(frame_.CreateEx(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE, kTestFrameRect,
                                    nullptr));
    }
    HWND Frame() const { return frame_.GetSafeHwnd(); }

    CWnd frame_;
};
