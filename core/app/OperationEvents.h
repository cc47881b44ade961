// The three events by which the user pauses, resumes and aborts a worker's operation, and by
// which a worker waits for the answer to a question: abort, pause and answer, manual-reset and
// unnamed. The engine creates them at start and closes them at exit; every operation works
// while they do not exist, only without pause, abort or answers.
#pragma once

#include "win32/Handles.h"

#include <windows.h>

// How often a paused operation looks at the pause event again.
constexpr DWORD kPausePollMilliseconds = 100;

class COperationEvents {
public:
    // Creates abort, pause and answer (in this order), none signalled. False when one could not
    // be created; those that were are kept.
    bool Create();
    void Close();

    // Before a worker starts: abort and pause are reset.
    void ResetForOperation();
    void Pause();
    void Resume();
    // Sets abort and resets pause, so that a paused operation sees the abort at once.
    void Abort();

    void ResetAnswer();
    void SignalAnswer();
    // Blocks until the answer or the abort event is set; returns at once when they do not exist.
    void WaitForAnswerOrAbort() const;

    // The per-record check of every operation loop: 0x100 once abort is set; while pause is set
    // it waits, looking at pause again every kPausePollMilliseconds and returning as soon as
    // abort is set; 0 otherwise.
    int CheckAbort() const;

    // The abort event, for the port link to stop waiting for a reply; null before Create.
    HANDLE GetAbortEvent() const { return abort_.get(); }

private:
    win32::UniqueHandle abort_;
    win32::UniqueHandle pause_;
    win32::UniqueHandle answer_;
};
