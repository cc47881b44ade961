// Runs with the rule of the shared display switched on (testing/shareddisplay/CMakeLists.txt), on
// a desk, where the windows it shows disturb no other test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

namespace {

// Destroys its window when the scope ends, so each case's window is gone before the next case
// runs; destroying a top-level window also destroys the child made inside it.
struct OwnedWindow {
    HWND handle;
    ~OwnedWindow() { DestroyWindow(handle); }
};

// Every probe window has the text "Probe", which is what the expected failure message quotes.
HWND MakeWindow(DWORD style, HWND parent = nullptr) {
    return CreateWindowExW(0, L"STATIC", L"Probe", style, 10, 10, 60, 40, parent, nullptr, nullptr,
                           nullptr);
}

TEST(SharedDisplayRule, EveryWayOfShowingATopLevelWindowFailsTheTest) {
    struct Case {
        const char* name;
        std::function<HWND()> show;
    };
    const Case cases[] = {
        {"made visible", [] { return MakeWindow(WS_POPUP | WS_VISIBLE); }},
        {"ShowWindow",
         [] {
             HWND window = MakeWindow(WS_POPUP);
             ShowWindow(window, SW_SHOWNOACTIVATE);
             return window;
         }},
        {"SetWindowPos",
         [] {
             HWND window = MakeWindow(WS_OVERLAPPEDWINDOW);
             SetWindowPos(window, nullptr, 0, 0, 0, 0,
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
             return window;
         }},
        // Named once: its children show within it.
        {"ShowWindow, then a child in it",
         [] {
             HWND window = MakeWindow(WS_POPUP);
             ShowWindow(window, SW_SHOWNOACTIVATE);
             ShowWindow(MakeWindow(WS_CHILD, window), SW_SHOW);
             return window;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND shown = nullptr;
        // EXPECT_NONFATAL_FAILURE needs exactly one nonfatal failure containing this text, so the
        // fourth case also proves that showing the child adds no second failure.
        EXPECT_NONFATAL_FAILURE(shown = c.show(),
                                "the window \"Probe\" (Static) is shown on the display that the "
                                "session's test programs share");
        const OwnedWindow owned{shown};
        // Confirms the window really reached the display, so the failure matched above came from
        // an actual showing.
        EXPECT_TRUE(IsWindowVisible(owned.handle));
    }
}

TEST(SharedDisplayRule, HiddenWindowsAndChildrenOfHiddenWindowsPass) {
    const OwnedWindow hidden{MakeWindow(WS_POPUP)};
    const OwnedWindow child{MakeWindow(WS_CHILD, hidden.handle)};
    ShowWindow(child.handle, SW_SHOW);
    // The child's own style says visible, so the show took place. IsWindowVisible is still false
    // because its parent is hidden, and the rule raises nothing for it.
    EXPECT_NE(GetWindowLongPtrW(child.handle, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_FALSE(IsWindowVisible(child.handle));
}

} // namespace
