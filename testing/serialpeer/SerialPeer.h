#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "win32/Handles.h"

// The far end of a leased serial line (SerialPairLease::PeerPortName), driven by a test: it
// sends, receives, or answers in the background. Raw 8N1 without flow control; its reads return
// at once with what the line holds, so it polls.
//
// The test thread and the responder thread never use the port at the same time: Send and
// Receive are for the test while no responder runs.
class SerialPeer {
public:
    explicit SerialPeer(const std::wstring& portName);
    ~SerialPeer();
    SerialPeer(const SerialPeer&) = delete;
    SerialPeer& operator=(const SerialPeer&) = delete;

    bool IsOpen() const { return port_ != nullptr; }

    bool Send(std::span<const uint8_t> bytes);
    // Collects bytes until count have come or the time is up; returns what came.
    std::vector<uint8_t> Receive(size_t count, DWORD timeoutMs);

    // Sends back everything it receives.
    void StartEcho();
    // Answers every requestLength bytes it receives with reply. Busy polling makes the answer
    // as immediate as the line allows, for benchmarks; tests leave it off.
    void StartAnswering(size_t requestLength, std::vector<uint8_t> reply, bool busyPolling = false);
    void StopResponder();

private:
    size_t ReadAvailable(std::vector<uint8_t>& into);
    void Respond();
    static DWORD WINAPI ResponderProc(void* self);

    win32::UniqueHandle port_;
    win32::UniqueHandle stop_;
    win32::UniqueHandle responder_;
    size_t requestLength_ = 0; // 0: echo
    std::vector<uint8_t> reply_;
    bool busyPolling_ = false;
};
