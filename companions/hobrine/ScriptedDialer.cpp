#include "ScriptedDialer.h"

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kStepPause(10);

} // namespace

long CScriptedDialer::Dial(const DialSettings& settings) {
    if (dialing_ || connected_) {
        return kHobrineDialRunning;
    }
    StopPlaying();
    {
        std::lock_guard guard(entryLock_);
        dialedEntry_ = settings.entry;
    }
    dialing_ = true;
    player_ =
        std::jthread([this, owner = settings.owner](std::stop_token stop) { Play(stop, owner); });
    return 0;
}

long CScriptedDialer::HangUp(const std::wstring&) {
    StopPlaying();
    connected_ = false;
    state_ = kStateDisconnected;
    return 0;
}

long CScriptedDialer::IsEntryConnected(const std::wstring& entry, bool& connected) {
    std::lock_guard guard(entryLock_);
    connected = connected_ && entry == dialedEntry_;
    return 0;
}

void CScriptedDialer::Play(std::stop_token stop, HWND owner) {
    for (const DialStep& step : script_) {
        std::this_thread::sleep_for(kStepPause);
        if (stop.stop_requested()) {
            break;
        }
        state_ = step.state;
        connected_ = step.error == 0 && step.state == kStateConnected;
        PostMessageW(owner, kHobrineNotifyMessage, static_cast<WPARAM>(step.state),
                     static_cast<LPARAM>(step.error));
        if (step.error != 0) {
            break;
        }
    }
    dialing_ = false;
}

void CScriptedDialer::StopPlaying() {
    if (player_.joinable()) {
        player_.request_stop();
        player_.join();
    }
    dialing_ = false;
}
