// The I/O half of DeviComm: error clearing, the read thread, one overlapped read or write, and
// the XON/XOFF escaping around them.
#include "DeviComm.h"

#include <algorithm>

#include "QuorviCodes.h"

using namespace quorvi;

namespace {
// A read or write is waited for until the driver completes it (its time-outs end it) or the
// port closes.
constexpr DWORD kIoWaitMs = INFINITE;
constexpr int kErrorClearingAttempts = 10;
constexpr DWORD kErrorSettleMs = 10;
constexpr DWORD kCommEventWaitMs = 500;
constexpr DWORD kCommEventMask = EV_RXCHAR | EV_RXFLAG | EV_ERR;
// How often the read thread looks at a driver that cannot signal comm events.
constexpr DWORD kPollSliceMs = 1;
// The driver's input queue is 8192 bytes; a larger count is read in more than one round.
constexpr uint32_t kMaxReadBytes = 65536;
} // namespace

// With fAbortOnError set, a line error stops all I/O until it is cleared, so every read, write,
// wait, apply and modem-line change clears first.
bool DeviComm::ClearComError(COMSTAT* status) const {
    if (!port_) {
        return true;
    }
    DWORD errors = 0;
    for (int attempt = 0; attempt < kErrorClearingAttempts; ++attempt) {
        if (!ClearCommError(port_.get(), &errors, status)) {
            return false;
        }
        if (errors == 0) {
            return true;
        }
        Sleep(kErrorSettleMs);
    }
    ClearCommError(port_.get(), &errors, status); // clears once more; the line is still failing
    return false;
}

// Completes one overlapped operation. A system call that completed at once (Wine does that for
// most serial I/O) is a success, not a failure. The system writes the result back into the
// OVERLAPPED and the caller's buffer, both on the caller's stack, so no way out of here leaves the
// operation running: one that is given up is cancelled and drained first.
DeviComm::IoOutcome DeviComm::FinishOverlapped(BOOL completedAtOnce, OVERLAPPED& overlapped,
                                               HANDLE stopEvent, DWORD waitMs, DWORD& transferred) {
    if (!completedAtOnce) {
        if (GetLastError() != ERROR_IO_PENDING) {
            return IoOutcome::kFailed;
        }
        const HANDLE waits[] = {overlapped.hEvent, stopEvent};
        const DWORD waited = WaitForMultipleObjects(2, waits, FALSE, waitMs);
        if (waited != WAIT_OBJECT_0) {
            DrainOverlapped(overlapped);
            transferred = 0;
            return waited == WAIT_OBJECT_0 + 1 ? IoOutcome::kStopped : IoOutcome::kWaitFailed;
        }
    }
    if (GetOverlappedResult(port_.get(), &overlapped, &transferred, FALSE)) {
        return IoOutcome::kDone;
    }
    if (GetLastError() == ERROR_IO_INCOMPLETE) { // its event was set by something else
        DrainOverlapped(overlapped);
    }
    transferred = 0;
    return IoOutcome::kFailed;
}

// CancelIoEx reaches the operation from whichever thread; a signalled event alone does not prove
// the system is done with the OVERLAPPED, its status does.
void DeviComm::DrainOverlapped(OVERLAPPED& overlapped) {
    CancelIoEx(port_.get(), &overlapped);
    DWORD unused = 0;
    GetOverlappedResult(port_.get(), &overlapped, &unused, TRUE);
    while (!HasOverlappedIoCompleted(&overlapped)) {
        Sleep(kPollSliceMs);
    }
}

void DeviComm::AwaitCommEvent() {
    ResetEvent(commEvent_.get());
    SetCommMask(port_.get(), kCommEventMask);
    OVERLAPPED overlapped{};
    overlapped.hEvent = commEvent_.get();
    DWORD events = 0;
    DWORD unused = 0;
    const BOOL completed = WaitCommEvent(port_.get(), &events, &overlapped);
    // A driver that still refuses the wait is polled for the rest of this opening.
    if (FinishOverlapped(completed, overlapped, readStop_.get(), kCommEventWaitMs, unused) ==
        IoOutcome::kFailed) {
        commEventsWork_ = false;
    }
}

// True with count > 0 when the driver holds received bytes.
bool DeviComm::WaitComData(uint32_t& count) {
    count = 0;
    COMSTAT status{};
    bool cleared = ClearComError(&status);
    if (cleared && status.cbInQue == 0) {
        if (commEventsWork_) {
            AwaitCommEvent();
        } else {
            WaitForSingleObject(readStop_.get(), kPollSliceMs);
        }
        cleared = ClearComError(&status);
    }
    if (!cleared) {
        WaitForSingleObject(readStop_.get(), kPollSliceMs); // a failing line is not spun on
        return false;
    }
    count = status.cbInQue;
    return count > 0;
}

long DeviComm::ReadComData(std::span<uint8_t> bytes, uint32_t& done) {
    done = 0;
    if (!IsOpen()) {
        return kNotOpenInIo;
    }
    if (bytes.empty()) {
        return kOk;
    }
    ClearComError();
    ResetEvent(readEvent_.get());
    OVERLAPPED overlapped{};
    overlapped.hEvent = readEvent_.get();
    DWORD transferred = 0;
    const BOOL completed =
        ReadFile(port_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped);
    switch (FinishOverlapped(completed, overlapped, readStop_.get(), kIoWaitMs, transferred)) {
    case IoOutcome::kStopped:
        return kStopped;
    case IoOutcome::kWaitFailed:
        return kWaitFailed;
    case IoOutcome::kFailed:
        return kReadFailed;
    case IoOutcome::kDone:
        break;
    }
    done = transferred;
    ClearComError();
    return kOk;
}

long DeviComm::WriteComData(std::span<const uint8_t> bytes, uint32_t& done) {
    done = 0;
    if (!IsOpen()) {
        return kNotOpenInIo;
    }
    if (bytes.empty()) {
        FlushFileBuffers(port_.get());
        return kOk;
    }
    ClearComError();
    ResetEvent(writeEvent_.get());
    OVERLAPPED overlapped{};
    overlapped.hEvent = writeEvent_.get();
    DWORD transferred = 0;
    const BOOL completed = WriteFile(port_.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                     nullptr, &overlapped);
    switch (FinishOverlapped(completed, overlapped, writeStop_.get(), kIoWaitMs, transferred)) {
    case IoOutcome::kStopped:
        return kStopped;
    case IoOutcome::kWaitFailed:
        return kWaitFailed;
    case IoOutcome::kFailed:
        CloseDevice();
        return kWriteFailed;
    case IoOutcome::kDone:
        break;
    }
    done = transferred;
    if (transferred < bytes.size()) {
        return ReopenAfterShortWrite();
    }
    FlushFileBuffers(port_.get());
    return kOk;
}

// A write the driver cut short (its time-out passed) leaves the line in an unknown state; the
// port is opened afresh so the next command starts clean, and the caller learns of the loss.
long DeviComm::ReopenAfterShortWrite() {
    CloseDevice();
    if (OpenDevice() != kOk) {
        return kShortWriteReopenFailed;
    }
    FlushFileBuffers(port_.get());
    return kWriteFailed;
}

long DeviComm::ReadComDataEsc(std::span<uint8_t> bytes, uint32_t& done) {
    const long code = ReadComData(bytes, done);
    if (code == kOk && flowMode_ == kFlowXonXoff) {
        done = static_cast<uint32_t>(unescaper_.Decode(bytes.first(done)));
    }
    return code;
}

long DeviComm::WriteComDataEsc(std::span<const uint8_t> bytes, uint32_t& done) {
    if (flowMode_ != kFlowXonXoff) {
        return WriteComData(bytes, done);
    }
    done = 0;
    if (bytes.empty()) {
        return kOk;
    }
    uint32_t sent = 0;
    const long code = WriteComData(EscapeXonXoff(bytes), sent);
    if (code == kOk) {
        done = static_cast<uint32_t>(bytes.size());
    }
    return code;
}

long DeviComm::ReadData(std::span<uint8_t> bytes, uint32_t& taken) {
    if (!IsOpen()) {
        return kPortNotOpen;
    }
    if (ring_.GetCount() >= bytes.size()) {
        taken = ring_.Get(bytes);
    }
    return kOk;
}

long DeviComm::WriteData(std::span<const uint8_t> bytes, uint32_t& written) {
    if (!IsOpen()) {
        return kPortNotOpen;
    }
    return WriteComDataEsc(bytes, written);
}

// Wine serves a comm-event wait from the line's modem status and, on a line that has none (a
// pseudo-terminal), fails it at once; the helper thread it starts for that wait leaves the process
// damaged, so that a library loaded after later threads have ended crashes in the loader. A line
// without modem status is therefore polled from the start, and never waited on.
bool DeviComm::CanWaitForCommEvents() const {
    DWORD modemStatus = 0;
    return GetCommModemStatus(port_.get(), &modemStatus) != FALSE;
}

bool DeviComm::StartReadThread() {
    ResetEvent(readStop_.get());
    ring_.Reset();
    commEventsWork_ = CanWaitForCommEvents();
    unescaper_.Reset();
    readThread_.reset(CreateThread(nullptr, 0, ReadThreadProc, this, 0, &readThreadId_));
    return readThread_ != nullptr;
}

void DeviComm::StopReadThread() {
    if (readThread_) {
        WaitForSingleObject(readThread_.get(), INFINITE);
    }
    readThread_.reset();
    readThreadId_ = 0;
}

DWORD WINAPI DeviComm::ReadThreadProc(void* self) {
    static_cast<DeviComm*>(self)->ReadProcess();
    return 0;
}

void DeviComm::ReadProcess() {
    while (WaitForSingleObject(readStop_.get(), 0) != WAIT_OBJECT_0) {
        uint32_t count = 0;
        if (!WaitComData(count)) {
            continue;
        }
        readBuffer_.resize(std::min(count, kMaxReadBytes));
        uint32_t received = 0;
        const long code = ReadComDataEsc(readBuffer_, received);
        if (code == kReadFailed) {
            readFailed_ = true; // the owner's thread closes the handle
            return;
        }
        if (code == kOk && received > 0) {
            ring_.Put(std::span(readBuffer_).first(received));
        }
    }
}
