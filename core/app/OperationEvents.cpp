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

void COperationEvents::ResetAnswer() {
    ResetIfExists(answer_);
}

void COperationEvents::SignalAnswer() {
    SetIfExists(answer_);
}

void COperationEvents::WaitForAnswerOrAbort() const {
    if (!answer_ || !abort_) {
        return;
    }
    const HANDLE events[] = {answer_.get(), abort_.get()};
    WaitForMultipleObjects(2, events, FALSE, INFINITE);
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
    return kResultSuccess;
}
