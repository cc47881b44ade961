// Keeps Wine's desktop process alive for a whole test session. Without it every test that touches
// the window system starts the desktop anew, and the desktop inherits the test runner's pipes.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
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
