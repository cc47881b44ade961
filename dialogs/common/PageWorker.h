// CPageWorker: the one worker thread on which a window (an editor page, the backup page, the
// synchrony page, the dial-up window) runs its long operations.
//
//     // UI thread: everything the work needs goes into the work itself, by value.
//     worker_.Start(GetSafeHwnd(), [&app, operation] { Run(app, operation); });
//     ...
//     // The window's handler of kWmWorkerEnded (PageMessages.h), on its thread again:
//     worker_.OnEnded();
//
// At most one worker runs per window: Start refuses a second while one runs (the command is
// dropped). The thread initialises COM apartment-threaded, runs the work, uninitialises COM and
// posts kWmWorkerEnded (or the message Start was given) to the window, also when the work threw
// (the exception goes no further); OnEnded then waits for the thread's last instructions and
// closes its handle, so IsRunning turns false on the window's thread only, after the work is done.
//
// A window must not be destroyed while its worker runs: the work sends messages to it and uses
// what it holds. Windows close after their worker (CDeferredClose). Should the object die first
// anyway, its destructor waits for the thread (abort the operation before), serving the messages
// that other threads send to this thread meanwhile, so a worker inside SendMessage to one of this
// thread's windows is not left waiting for a thread that waits for it.
#pragma once

#include "PageMessages.h"
#include "win32/Handles.h"

#include <windows.h>

#include <functional>

class CPageWorker {
public:
    CPageWorker() = default;
    ~CPageWorker();
    CPageWorker(const CPageWorker&) = delete;
    CPageWorker& operator=(const CPageWorker&) = delete;

    // Starts work on a new thread that reports its end to window by endedMessage (wParam and
    // lParam 0); false, with nothing started, while a worker runs or when no thread could be
    // created. A window with two workers tells their ends apart by their messages.
    bool Start(HWND window, std::function<void()> work, UINT endedMessage = kWmWorkerEnded);
    // From the window's kWmWorkerEnded handler: the thread is waited for and its handle closed.
    void OnEnded();
    bool IsRunning() const { return thread_ != nullptr; }
    // Waits until a running worker has ended, serving sent messages meanwhile; then as OnEnded.
    void WaitServingSentMessages();

private:
    static DWORD WINAPI ThreadProc(LPVOID argument);

    win32::UniqueHandle thread_;
};
