/*
 * Drives the peer end of a serial line from a test. The constructor opens the port for exclusive
 * use and sets it to 115200 baud 8N1 without flow control; Send writes synchronously, and Receive
 * polls ReadAvailable until enough bytes arrive or the deadline passes. StartAnswering runs
 * Respond on its own thread, which reads into a pending buffer and either echoes each chunk or
 * answers each full request with the reply. The manual-reset stop event ends that thread, and
 * StopResponder joins it before a new responder starts or the object is destroyed.
 */
#include "SerialPeer.h"

#include <algorithm>

namespace {
constexpr DWORD kPollMs = 1;
constexpr size_t kReadChunk = 16384;
} // namespace

SerialPeer::SerialPeer(const std::wstring& portName)
    : port_(win32::OwnFileHandle(CreateFileW((L"\\\\.\\" + portName).c_str(),
                                           GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                           0, nullptr))),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!port_)
        return;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    GetCommState(port_.get(), &dcb);
    dcb.BaudRate = CBR_115200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fOutX = dcb.fInX = dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = FALSE;
    SetCommState(port_.get(), &dcb);
    // MAXDWORD as the read interval, with both read totals 0, makes ReadFile return at once with
    // whatever is queued, even nothing; writes give up after 5000 ms.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 5000};
    SetCommTimeouts(port_.get(), &timeouts);
}

SerialPeer::~SerialPeer() {
    StopResponder();
}

bool SerialPeer::Send(std::span<const uint8_t> bytes) {
    DWORD written = 0;
    return WriteFile(port_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

size_t SerialPeer::ReadAvailable(std::vector<uint8_t>& into) {
    uint8_t chunk[kReadChunk];
    DWORD read = 0;
    if (!ReadFile(port_.get(), chunk, sizeof chunk, &read, nullptr))
        return 0;
    into.insert(into.end(), chunk, chunk + read);
    return read;
}

std::vector<uint8_t> SerialPeer::Receive(size_t count, DWORD timeoutMs) {
    std::vector<uint8_t> received;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // Each read takes everything waiting, up to 16384 bytes, so the result can hold more than
    // count; the loop sleeps 1 ms only when a read brought nothing.
    while (received.size() < count && GetTickCount64() <= deadline) {
        if (ReadAvailable(received) == 0)
            Sleep(kPollMs);
    }
    return received;
}

void SerialPeer::StartEcho() {
    StartAnswering(0, {});
}

void SerialPeer::StartAnswering(size_t requestLength, std::vector<uint8_t> reply,
                                bool busyPolling) {
    // The settings are written only after any old responder has stopped and before the new thread
    // starts, so the thread never sees them change. The event is manual-reset and stays set after
    // a stop, hence ResetEvent.
    StopResponder();
    requestLength_ = requestLength;
    reply_ = std::move(reply);
    busyPolling_ = busyPolling;
    ResetEvent(stop_.get());
    responder_.reset(CreateThread(nullptr, 0, ResponderProc, this, 0, nullptr));
}

void SerialPeer::StopResponder() {
    if (!responder_)
        return;
    SetEvent(stop_.get());
    // Waits without limit, so a responder caught inside Send can hold this up for as long as the
    // 5000 ms write timeout.
    WaitForSingleObject(responder_.get(), INFINITE);
    responder_.reset();
}

DWORD WINAPI SerialPeer::ResponderProc(void* self) {
    static_cast<SerialPeer*>(self)->Respond();
    return 0;
}

void SerialPeer::Respond() {
    std::vector<uint8_t> pending;
    while (WaitForSingleObject(stop_.get(), 0) != WAIT_OBJECT_0) {
        if (ReadAvailable(pending) == 0) {
            if (busyPolling_)
                SwitchToThread();
            else
                WaitForSingleObject(stop_.get(), kPollMs);
            continue;
        }
        if (requestLength_ == 0) {
            Send(pending);
            pending.clear();
        }
        // Bytes beyond a whole request stay in pending for the next one: with requestLength 4, six
        // bytes in send one reply and keep two.
        while (requestLength_ > 0 && pending.size() >= requestLength_) {
            pending.erase(pending.begin(), pending.begin() + requestLength_);
            Send(reply_);
        }
    }
}
