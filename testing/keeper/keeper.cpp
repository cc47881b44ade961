// Keeps Wine's desktop process alive for a whole test session. Without it every test that touches
// the window system starts the desktop anew, and the desktop inherits the test runner's pipes.
// The same holds for the desktop of the UI driver on which tests use real input and menus
// (uidriver::UseOwnDesktop): its shell is started here, once, for the session.
#include "UiDriver.h"

#include <windows.h>

#include <thread>

namespace {

// A window on the calling thread's desktop keeps that desktop in use; returns when told to quit.
int HoldDesktop() {
    HWND window = CreateWindowExW(0, L"STATIC", L"Tavik test keeper", 0, 0, 0, 1, 1, nullptr,
                                  nullptr, nullptr, nullptr);
    if (!window) {
        return 1;
    }
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return 0;
            }
            DispatchMessageW(&msg);
        }
        Sleep(500);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::thread([] {
        if (uidriver::UseOwnDesktop()) {
            HoldDesktop();
        }
    }).detach();
    return HoldDesktop();
}
