#pragma once
#include <windows.h>

#include <string>

#include "win32/Handles.h"

// A real serial line for one test: a pseudo-terminal pair that scripts/lib.sh
// (start_serial_pairs) sets up for the whole test session. Pair i links the Wine port COM(100+i),
// for the code under test, to COM(200+i), for the test's peer (SerialPeer); socat joins the two
// terminals, and a holder process keeps each end open so that socat lives on when a test closes
// its port. TAVIK_SERIAL_PAIRS tells the tests how many pairs there are.
//
// ctest runs tests in parallel, each test case in its own process. A named mutex per pair gives
// one process a pair at a time; the system releases it when that process ends, even by a crash.
// On taking a pair the lease drains what an earlier test left on the line, so each test starts
// on a quiet line.
class SerialPairLease {
public:
    SerialPairLease(); // waits up to a minute for a free pair
    ~SerialPairLease();
    SerialPairLease(const SerialPairLease&) = delete;
    SerialPairLease& operator=(const SerialPairLease&) = delete;

    bool IsHeld() const { return mutex_ != nullptr; }
    // Why no pair is held, for the test's failure message.
    const std::wstring& Problem() const { return problem_; }

    int PortNumber() const { return kPortBase + pair_; }
    std::wstring PortName() const { return L"COM" + std::to_wstring(PortNumber()); }
    std::wstring PeerPortName() const { return L"COM" + std::to_wstring(kPeerPortBase + pair_); }

private:
    static constexpr int kPortBase = 100;
    static constexpr int kPeerPortBase = 200;

    bool TryTake(int pair);
    void DrainLine() const;

    win32::UniqueHandle mutex_;
    int pair_ = 0;
    std::wstring problem_;
};
