// The rule that keeps the test programs of a session from disturbing each other: a window shown on
// the display that they share takes the front, the keyboard and the pointer's place from whatever
// test runs beside it. So a test program whose tests show windows runs each of them on a desk of
// its own (tavik_test ON_DESK, cmake/Tavik.cmake), and one that runs in the shared session, where
// ctest sets TAVIK_SHARED_DISPLAY, fails the test case that shows a window there, naming it.
// Windows shown by the test's main thread are watched, which is where tests make their windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char kSharedDisplayVariable[] = "TAVIK_SHARED_DISPLAY";

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// A child shows only inside its top-level window, which is watched itself.
bool IsTopLevelShown(const CWPSTRUCT& message) {
    if (message.message != WM_WINDOWPOSCHANGED) {
        return false;
    }
    const auto* position = reinterpret_cast<const WINDOWPOS*>(message.lParam);
    return (position->flags & SWP_SHOWWINDOW) != 0 &&
           (GetWindowLongPtrW(message.hwnd, GWL_STYLE) & WS_CHILD) == 0;
}

LRESULT CALLBACK RefuseShownWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && IsTopLevelShown(*reinterpret_cast<const CWPSTRUCT*>(lParam))) {
        const HWND window = reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd;
        ADD_FAILURE() << "the window \"" << WindowText(window) << "\" (" << WindowClass(window)
                      << ") is shown on the display that the session's test programs share; a "
                         "test program that shows windows runs on a desk of its own (tavik_test "
                         "ON_DESK; docs/ARCHITECTURE.md, Tests)";
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Installed before main runs, on the thread that runs the tests, for the process's life.
class ShownWindowWatch {
public:
    ShownWindowWatch() {
        if (std::getenv(kSharedDisplayVariable) != nullptr) {
            hook_ = SetWindowsHookExW(WH_CALLWNDPROC, RefuseShownWindows, nullptr,
                                      GetCurrentThreadId());
        }
    }
    ~ShownWindowWatch() {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
    }
    ShownWindowWatch(const ShownWindowWatch&) = delete;
    ShownWindowWatch& operator=(const ShownWindowWatch&) = delete;

private:
    HHOOK hook_ = nullptr;
};

const ShownWindowWatch kWatch;

} // namespace
