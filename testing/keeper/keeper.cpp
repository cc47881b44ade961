// Keeps Wine's desktop process alive for a whole test session. Without it every test that touches
// the window system starts the desktop anew, and the desktop inherits the test runner's pipes.
//
// Given a file name, the keeper makes that file once it holds the desktop. The session hands its
// desks to the tests only then: a test that came first would start the desktop, and its shell
// would hold that test's output open.
#include <windows.h>

#include <cstdlib>

namespace {

// A window on the desktop keeps that desktop in use.
bool MakeHoldingWindow() {
    return CreateWindowExW(0, L"STATIC", L"Tavik test keeper", 0, 0, 0, 1, 1, nullptr, nullptr,
                           nullptr, nullptr) != nullptr;
}

int PumpUntilQuit() {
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

void LeaveMark(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (!MakeHoldingWindow()) {
        return 1;
    }
    if (__argc > 1) {
        LeaveMark(__wargv[1]);
    }
    return PumpUntilQuit();
}
