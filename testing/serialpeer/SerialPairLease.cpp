#include "SerialPairLease.h"

#include <cstdlib>

namespace {
constexpr DWORD kLeaseWaitMs = 60000;
constexpr DWORD kLeaseRetryMs = 20;
constexpr DWORD kQuietCheckMs = 20;
constexpr int kQuietChecksNeeded = 3;
constexpr DWORD kDrainLimitMs = 10000;

win32::UniqueHandle OpenRawPort(const std::wstring& name) {
    return win32::OwnFileHandle(CreateFileW((L"\\\\.\\" + name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          0, nullptr, OPEN_EXISTING, 0, nullptr));
}

int PairsInSession() {
    const char* pairs = std::getenv("TAVIK_SERIAL_PAIRS");
    return pairs ? std::atoi(pairs) : 0;
}

// Purges the driver's queues; true when nothing was waiting.
bool PurgeAndCheckQuiet(HANDLE port) {
    DWORD errors = 0;
    COMSTAT status{};
    ClearCommError(port, &errors, &status);
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    return status.cbInQue == 0;
}
} // namespace

SerialPairLease::SerialPairLease() {
    const int pairs = PairsInSession();
    if (pairs <= 0) {
        problem_ =
            L"no serial pairs in this session (TAVIK_SERIAL_PAIRS); run through scripts/test";
        return;
    }
    const ULONGLONG deadline = GetTickCount64() + kLeaseWaitMs;
    do {
        for (int pair = 1; pair <= pairs; ++pair) {
            if (TryTake(pair)) {
                DrainLine();
                return;
            }
        }
        Sleep(kLeaseRetryMs);
    } while (GetTickCount64() < deadline);
    problem_ = L"every serial pair stayed busy for a minute";
}

SerialPairLease::~SerialPairLease() {
    if (mutex_)
        ReleaseMutex(mutex_.get());
}

bool SerialPairLease::TryTake(int pair) {
    const std::wstring name = L"Local\\TavikSerialPair" + std::to_wstring(pair);
    win32::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    const DWORD taken = WaitForSingleObject(mutex.get(), 0);
    // An abandoned mutex is a pair whose last test died: it is free.
    if (taken != WAIT_OBJECT_0 && taken != WAIT_ABANDONED)
        return false;
    mutex_ = std::move(mutex);
    pair_ = pair;
    return true;
}

// Bytes an earlier test sent may still sit in socat and the terminals' queues: purge both ends
// until both stay empty for a few checks in a row.
void SerialPairLease::DrainLine() const {
    const win32::UniqueHandle port = OpenRawPort(PortName());
    const win32::UniqueHandle peer = OpenRawPort(PeerPortName());
    const ULONGLONG deadline = GetTickCount64() + kDrainLimitMs;
    int quietChecks = 0;
    while (quietChecks < kQuietChecksNeeded && GetTickCount64() < deadline) {
        const bool portQuiet = PurgeAndCheckQuiet(port.get());
        const bool peerQuiet = PurgeAndCheckQuiet(peer.get());
        quietChecks = portQuiet && peerQuiet ? quietChecks + 1 : 0;
        Sleep(kQuietCheckMs);
    }
}
