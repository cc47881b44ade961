/*
 * Tests the window helpers on real popup STATIC windows. BringWindowToFront must raise a window
 * above the others without moving it or changing whether it is topmost. GetWindowTextString must
 * return the whole caption, and an empty caption or a null window gives an empty text.
 * UniqueWindow destroys each window when the test ends.
 */
#include "WindowUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// A visible 50 by 50 popup with no owner. EXPECT rather than ASSERT lets a failed creation still
// return, holding null.
UniqueWindow ShowPopup(const wchar_t* text, DWORD exStyle = 0) {
    HWND window = CreateWindowExW(exStyle, L"STATIC", text, WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    return UniqueWindow(window);
}

bool IsTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// True when first lies above second in the z-order.
bool IsAbove(HWND first, HWND second) {
    // Walks upward from second through GW_HWNDPREV. Reaching the top without meeting first means
    // first is not above it.
    for (HWND w = GetWindow(second, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == first) {
            return true;
        }
    }
    return false;
}

TEST(BringWindowToFront, OrdinaryWindowComesAboveTheOthersAndStaysOrdinary) {
    const UniqueWindow lower = ShowPopup(L"lower");
    const UniqueWindow upper = ShowPopup(L"upper");
    // Puts upper on top without activating it, so the starting order is known no matter how the
    // windows were created.
    SetWindowPos(upper.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(IsAbove(upper.get(), lower.get()));
    RECT before;
    GetWindowRect(lower.get(), &before);

    BringWindowToFront(lower.get());

    EXPECT_TRUE(IsAbove(lower.get(), upper.get()));
    EXPECT_FALSE(IsTopmost(lower.get()));
    RECT after;
    GetWindowRect(lower.get(), &after);
    // Equal rectangles show that the window was neither moved nor resized.
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST(BringWindowToFront, TopmostWindowStaysTopmost) {
    const UniqueWindow window = ShowPopup(L"topmost", WS_EX_TOPMOST);
    BringWindowToFront(window.get());
    EXPECT_TRUE(IsTopmost(window.get()));
}

TEST(GetWindowTextString, ReadsTheWholeText) {
    const UniqueWindow window = ShowPopup(L"Tavik \u00e9\u4f60");
    EXPECT_EQ(GetWindowTextString(window.get()), L"Tavik \u00e9\u4f60");
    SetWindowTextW(window.get(), L"");
    EXPECT_EQ(GetWindowTextString(window.get()), L"");
    EXPECT_EQ(GetWindowTextString(nullptr), L"");
}

} // namespace
