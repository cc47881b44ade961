// CProgressQueue: the engine's progress messages (EngineMessages.h) that a worker has reported
// and a progress window has not shown yet. The worker adds them without waiting for the window's
// thread; the window's thread takes them all at once and shows them in their order.
//
//     queue.Add({kWmProgressPosition, total, done});                // worker thread
//     for (const ProgressMessage& m : queue.Take()) { Show(m); }    // the window's, now and then
//
// A bar position that has not been shown yet gives way to the position after it, so a window
// that falls behind skips positions instead of making the worker wait: the bar and its counter
// "(done/total)" always show a position that was reported, the last one last. A position with
// done 0 (it sets the bar's range) and every other message (titles, steps, log lines, counts,
// the end) are kept, in their order.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

struct ProgressMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The text of a log line (kWmProgressLine), kept here until it is shown.
    std::wstring line = {};

    bool operator==(const ProgressMessage&) const = default;
};

class CProgressQueue {
public:
    // Any thread.
    void Add(const ProgressMessage& message);
    // The window's thread: everything added since the last take, in order.
    std::vector<ProgressMessage> Take();

private:
    std::mutex mutex_;
    std::vector<ProgressMessage> pending_;
};
