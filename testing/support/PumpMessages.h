// For tests whose own thread runs windows: the thread's messages are pumped, as a window's
// message loop would, until a condition holds or a deadline passes.
#pragma once

#include <windows.h>

#include <functional>

// How long a test waits for what its windows are to do before it fails.
inline constexpr DWORD kPumpDeadlineMs = 10000;

// The condition's last answer.
inline bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= deadline) {
            return condition();
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}
