#include "OperationEvents.h"

#include "ResultCodes.h"

namespace {

win32::UniqueHandle CreateManualResetEvent() {
    return win32::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

bool IsSignalled(HANDLE event) {
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

void SetIfExists(const win32::UniqueHandle& event) {
    if (event) {
        SetEvent(event.get());
    }
}

void ResetIfExists(const win32::UniqueHandle& event) {
    if (event) {
        ResetEvent(event.get());
    }
}

} // namespace

bool COperationEvents::Create() {
    abort_ = CreateManualResetEvent();
    pause_ = CreateManualResetEvent();
    answer_ = CreateManualResetEvent();
    return abort_ && pause_ && answer_;
}

void COperationEvents::Close() {
    abort_.reset();
    pause_.reset();
    answer_.reset();
}

void COperationEvents::ResetForOperation() {
    ResetIfExists(abort_);
    ResetIfExists(pause_);
}

void COperationEvents::Pause() {
    SetIfExists(pause_);
}

void COperationEvents::Resume() {
    ResetIfExists(pause_);
}

void COperationEvents::Abort() {
    SetIfExists(abort_);
    ResetIfExists(pause_);
}

uint32_t COperationEvents::OpenQuestion() {
    std::lock_guard lock(questionLock_);
    ResetIfExists(answer_);
    // 0 stands for no question, also once the count has gone round.
    if (++lastQuestion_ == 0) {
        ++lastQuestion_;
    }
    openQuestion_ = lastQuestion_;
    return openQuestion_;
}

bool COperationEvents::IsQuestionOpen(uint32_t ticket) const {
    std::lock_guard lock(questionLock_);
    return ticket != 0 && ticket == openQuestion_;
}

bool COperationEvents::AnswerQuestion(uint32_t ticket, const std::function<void()>& store) {
    std::lock_guard lock(questionLock_);
    if (ticket == 0 || ticket != openQuestion_) {
        return false;
    }
    store();
    openQuestion_ = 0;
    SetIfExists(answer_);
    return true;
}

void COperationEvents::WaitForAnswerOrAbort() const {
    if (!answer_ || !abort_) {
        return;
    }
    const HANDLE events[] = {answer_.get(), abort_.get()};
    WaitForMultipleObjects(2, events, FALSE, INFINITE);
}

bool COperationEvents::CloseQuestion(uint32_t ticket) {
    std::lock_guard lock(questionLock_);
    const bool unanswered = ticket != 0 && ticket == openQuestion_;
    if (unanswered) {
        openQuestion_ = 0;
    }
    return unanswered;
}

int COperationEvents::CheckAbort() const {
    if (IsSignalled(abort_.get())) {
        return kResultAborted;
    }
    if (!pause_ || !abort_) {
        return kResultSuccess;
    }
    while (IsSignalled(pause_.get())) {
        // Waiting on abort instead of sleeping ends a paused operation as soon as it is aborted.
        if (WaitForSingleObject(abort_.get(), kPausePollMilliseconds) == WAIT_OBJECT_0) {
            return kResultAborted;
        }
    }
    // An abort ends the pause: one that came between the last wait and the look at the pause
    // is seen here, not only at the next record.
    return IsSignalled(abort_.get()) ? kResultAborted : kResultSuccess;
}
