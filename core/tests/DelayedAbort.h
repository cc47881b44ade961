// An abort event that another thread sets after a delay, as the user's Abort button would while
// the engine waits on the phone; it tells when it was set, so a test can measure how soon the
// wait ended. It times with the steady clock: under Wine the tick count is refreshed by the Wine
// server, which a machine busy with parallel tests can hold up for hundreds of milliseconds.
#pragma once

#include "PortLink.h"

#include "win32/Handles.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

class DelayedAbort {
public:
    explicit DelayedAbort(DWORD delayMs)
        : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), setter_([this, delayMs] {
              Sleep(delayMs);
              setAt_ = std::chrono::steady_clock::now();
              SetEvent(event_.get());
          }) {}
    ~DelayedAbort() { setter_.join(); }
    DelayedAbort(const DelayedAbort&) = delete;
    DelayedAbort& operator=(const DelayedAbort&) = delete;

    HANDLE Event() const { return event_.get(); }
    // Milliseconds from the moment the event was set until now.
    ULONGLONG SinceSet() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - setAt_.load())
            .count();
    }

private:
    win32::UniqueHandle event_;
    std::atomic<std::chrono::steady_clock::time_point> setAt_{};
    std::thread setter_;
};

// How long after an abort a waiting receive may still run. It looks at the event once per poll,
// but a test machine busy with parallel tests oversleeps single polls by tens of milliseconds;
// a receive that missed the abort would run on to its multi-second time-out instead.
constexpr ULONGLONG kAbortLatencyLimitMs = 30 * CPortLink::kReceivePollMs;
