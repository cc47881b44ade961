// The test mode's dialer: plays a script of states and errors to the owner window, one step
// every few milliseconds on a thread of its own, as a real dial would report them.
#pragma once

#include "DialScript.h"
#include "Dialer.h"
#include "HobrineCodes.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CScriptedDialer : public CDialer {
public:
    explicit CScriptedDialer(std::vector<DialStep> script) : script_(std::move(script)) {}
    ~CScriptedDialer() override { StopPlaying(); }

    long Dial(const DialSettings& settings) override;
    long HangUp(const std::wstring& entry) override;
    long IsEntryConnected(const std::wstring& entry, bool& connected) override;
    long ConnectState() override { return state_; }

private:
    void Play(std::stop_token stop, HWND owner);
    void StopPlaying();

    const std::vector<DialStep> script_;
    std::jthread player_;
    std::mutex entryLock_;
    std::wstring dialedEntry_;
    std::atomic<long> state_ = kStateDisconnected;
    std::atomic<bool> connected_ = false;
    std::atomic<bool> dialing_ = false;
};
