// The three events by which the user pauses, resumes and aborts a worker's operation, and by
// which a worker waits for the answer to a question: abort, pause and answer, manual-reset and
// unnamed. The engine creates them at start and closes them at exit; every operation works
// while they do not exist, only without pause, abort or answers.
//
// A worker's question is open from OpenQuestion until the worker closes it (CloseQuestion),
// after an answer or an abort ended its wait. Each question has a ticket of its own that
// travels with the message that asks it, and an answer is taken only for the question that is
// open: an answer given late, after its operation ended, never reaches the next question.
//
//     worker:   ticket = OpenQuestion(); post the question with ticket; WaitForAnswerOrAbort();
//               if (CloseQuestion(ticket)) { no answer came: tell the asker it is withdrawn }
//     UI:       AnswerQuestion(ticket, [&] { store the answer in the question's record });
#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>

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

    // Worker: a new question is open, the answer event reset; its ticket, never 0.
    uint32_t OpenQuestion();
    bool IsQuestionOpen(uint32_t ticket) const;
    // UI thread: when the ticket's question is still open, store (which puts the answer into the
    // question's record) runs while the question cannot close, the question is answered and the
    // answer event set; otherwise nothing is stored and the result is false.
    bool AnswerQuestion(uint32_t ticket, const std::function<void()>& store);
    // Blocks until the answer or the abort event is set; returns at once when they do not exist.
    void WaitForAnswerOrAbort() const;
    // Worker, when its wait has ended: the question is closed; true when no answer had come.
    bool CloseQuestion(uint32_t ticket);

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
    // The open question's ticket (0: none) and the last one given out.
    mutable std::mutex questionLock_;
    uint32_t openQuestion_ = 0;
    uint32_t lastQuestion_ = 0;
};
