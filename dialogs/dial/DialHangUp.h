// CDialHangUp: the dial-up window's hang-up, on a thread of its own. A hang-up waits until Windows
// has released the connection, which takes seconds, and a dial-up component may not return at
// all; the program waits for it no longer than the bound below. The thread owns what it uses (the
// component, handed over by CHobrineClient::PrepareHangUp, and its result), so it may go on alone
// past the window, the wait and the program's end.
//
//     hangUp_.Start(dialer_.PrepareHangUp(), mainWindow);   // posts kWmWorkerEnded when done
//     ...
//     const int result = hangUp_.OnEnded();                  // in the handler of its end
//     hangUp_.WaitUntil(deadline);                           // at the program's end
#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <functional>
#include <memory>

// How long the program waits for a hang-up. Windows releases a connection within a few seconds of
// the hang-up, and the dial-up component waits up to ten seconds for the release before it says
// that it did not come; twice that is allowed. A hang-up still under way then has failed for the
// user, who may try again, and the program's end does not wait for it.
constexpr DWORD kHangUpBoundMs = 20000;
// For a test's program: the bound in milliseconds, shortened. Set for that process alone.
constexpr wchar_t kHangUpBoundVariable[] = L"TAVIK_HANG_UP_BOUND_MS";
// The bound in force: kHangUpBoundMs, or a positive number the variable gives.
DWORD HangUpBoundMs();

class CDialHangUp {
public:
    CDialHangUp() = default;
    // A thread still running goes on alone.
    ~CDialHangUp() = default;
    CDialHangUp(const CDialHangUp&) = delete;
    CDialHangUp& operator=(const CDialHangUp&) = delete;

    // Runs hangUp on a new thread that posts kWmWorkerEnded to reportTo when it has returned;
    // false, with nothing started, while one runs or when no thread could be made.
    bool Start(std::function<int()> hangUp, HWND reportTo);
    // True from Start until the handler of its end called OnEnded.
    bool IsRunning() const { return thread_ != nullptr; }
    // In the handler of kWmWorkerEnded: the hang-up's result; the thread has ended.
    int OnEnded();
    // Waits until the hang-up has returned or the deadline (GetTickCount64) has come, serving
    // the messages other threads send to this one meanwhile; true when it has returned.
    bool WaitUntil(ULONGLONG deadline) const;

private:
    static DWORD WINAPI ThreadProc(LPVOID argument);

    win32::UniqueHandle thread_;
    // Written by the thread as its last step but one, read once it has ended.
    std::shared_ptr<int> result_;
};
