// The test mode's dialer: plays a script of states and errors to the owner window, one step
// every few milliseconds on a thread of its own, as a real dial would report them. Like a real
// dial it holds the phone's port, and it keeps its dial, whatever state the script ends in,
// until HangUp: a second Dial before then is refused.
//
// A real dial puts the phone's modem in data mode, and nothing else may talk to the phone until
// it has been hung up. The played dial marks on the phone's line where it takes the line and where
// it lets go of it (kDialHoldsLineMark, kDialReleasesLineMark in HobrineCodes.h), so that a
// phone's transcript shows whether anything else talked to the phone meanwhile.
//
// Like a real connection, a played one outlives the dialer and the program: it is kept
// (KeptConnection.h) from its connected state until it is hung up or dropped, and a dialer of a
// later run finds it by its entry and hangs it up, letting go of the line then.
#pragma once

#include "DialScript.h"
#include "Dialer.h"
#include "HobrineCodes.h"

#include "win32/Handles.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CScriptedDialer : public CDialer {
public:
    explicit CScriptedDialer(std::vector<DialStep> script) : script_(std::move(script)) {}
    ~CScriptedDialer() override;

    long Dial(const DialSettings& settings) override;
    long HangUp(const std::wstring& entry) override;
    long IsEntryConnected(const std::wstring& entry, long& state) override;
    long ConnectState() override { return state_; }

private:
    // Opens the port for this dial and marks the line; 0, holding nothing, when no port was
    // named.
    long TakePort(const std::wstring& port);
    void ReleasePort();
    void Play(std::stop_token stop, HWND owner);
    void WaitForTest(const std::stop_token& stop);
    void StopPlaying();
    std::wstring DialedEntry();

    const std::vector<DialStep> script_;
    std::jthread player_;
    std::mutex entryLock_;
    std::wstring dialedEntry_;
    std::wstring portName_;
    std::atomic<long> state_ = kStateDisconnected;
    std::atomic<bool> connected_ = false;
    // The other side ended the connection; it is kept until HangUp.
    std::atomic<bool> dropped_ = false;
    // From a Dial that started until HangUp; Dial and HangUp come one at a time.
    bool held_ = false;
    win32::UniqueHandle port_;
};
