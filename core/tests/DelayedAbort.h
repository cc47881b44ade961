// An abort event that another thread sets after a delay, as the user's Abort button would while
// the engine waits on the phone; it tells when it was set, so a test can measure how soon the
// wait ended.
#pragma once

#include "PortLink.h"

#include "com/Handles.h"

#include <windows.h>

#include <atomic>
#include <thread>

class DelayedAbort {
public:
    explicit DelayedAbort(DWORD delayMs)
        : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), setter_([this, delayMs] {
              Sleep(delayMs);
              setAt_ = GetTickCount64();
              SetEvent(event_.get());
          }) {}
    ~DelayedAbort() { setter_.join(); }
    DelayedAbort(const DelayedAbort&) = delete;
    DelayedAbort& operator=(const DelayedAbort&) = delete;

    HANDLE Event() const { return event_.get(); }
    // Milliseconds from the moment the event was set until now.
    ULONGLONG SinceSet() const { return GetTickCount64() - setAt_; }

private:
    com::UniqueHandle event_;
    std::atomic<ULONGLONG> setAt_{0};
    std::thread setter_;
};

// How long after an abort a waiting receive may still run: it looks at the event once per poll.
constexpr ULONGLONG kAbortLatencyLimitMs = 2 * CPortLink::kReceivePollMs + 30;
