#include "RecordPageFill.h"

#include "PageMessages.h"

#include <chrono>

namespace {

// How long one step fills rows before the page's thread answers other messages.
constexpr std::chrono::milliseconds kFillStep{10};

// A key or a mouse button waits for the thread. Asking by a wait, rather than by the queue's
// state, also takes in what the display has for the thread but has not yet queued (Wine queues
// the display's input only when the thread waits for messages, and posted steps never let it).
bool UserInputWaits() {
    return MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_KEY | QS_MOUSEBUTTON,
                                       MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
}

} // namespace

CRecordPageFill::CRecordPageFill() : ended_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

bool CRecordPageFill::Begin(HWND page, SyncGridCtrl& grid) {
    if (!grid.IsFilling()) {
        return false;
    }
    if (abandoned_ || !ended_) {
        grid.FinishFill();
        return false;
    }
    page_ = page;
    grid_ = &grid;
    ResetEvent(ended_.get());
    QueueStep();
    return true;
}

void CRecordPageFill::Step() {
    // A step queued before an abandoned fill's end finds nothing to do.
    if (!grid_) {
        return;
    }
    if (grid_->FillSomeRows(kFillStep)) {
        QueueStep();
    } else {
        End();
    }
}

void CRecordPageFill::QueueStep() {
    const bool queued = UserInputWaits()
                            ? SetTimer(page_, kStepTimer, USER_TIMER_MINIMUM, nullptr) != 0
                            : PostMessageW(page_, kWmFillGridStep, 0, 0) != FALSE;
    // Without a step to come the worker would wait for ever: the rest is filled now.
    if (!queued) {
        grid_->FinishFill();
        End();
    }
}

void CRecordPageFill::End() {
    grid_ = nullptr;
    SetEvent(ended_.get());
}

void CRecordPageFill::Abandon() {
    abandoned_ = true;
    if (grid_) {
        End();
    }
}

void CRecordPageFill::WaitUntilFilled() const {
    WaitForSingleObject(ended_.get(), INFINITE);
}
