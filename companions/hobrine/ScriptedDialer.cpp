#include "ScriptedDialer.h"

#include <chrono>
#include <string>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kStepPause(10);
// How often a wait for the test looks whether the dial was hung up meanwhile.
constexpr DWORD kWaitLookMs = 20;

void WriteLine(HANDLE port, const char* text) {
    const std::string line = std::string(text) + "\r";
    DWORD written = 0;
    WriteFile(port, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace

CScriptedDialer::~CScriptedDialer() {
    StopPlaying();
    ReleasePort();
}

long CScriptedDialer::Dial(const DialSettings& settings) {
    if (held_) {
        return kHobrineDialRunning;
    }
    StopPlaying();
    if (long result = TakePort(settings.port)) {
        return result;
    }
    {
        std::lock_guard guard(entryLock_);
        dialedEntry_ = settings.entry;
    }
    held_ = true;
    player_ =
        std::jthread([this, owner = settings.owner](std::stop_token stop) { Play(stop, owner); });
    return 0;
}

long CScriptedDialer::HangUp(const std::wstring&) {
    StopPlaying();
    ReleasePort();
    held_ = false;
    connected_ = false;
    state_ = kStateDisconnected;
    return 0;
}

long CScriptedDialer::IsEntryConnected(const std::wstring& entry, bool& connected) {
    std::lock_guard guard(entryLock_);
    connected = connected_ && entry == dialedEntry_;
    return 0;
}

// A name with a separator would lead out of the device namespace.
long CScriptedDialer::TakePort(const std::wstring& port) {
    if (port.empty()) {
        return 0;
    }
    if (port.find_first_of(L"\\/") != std::wstring::npos) {
        return ERROR_INVALID_NAME;
    }
    win32::UniqueHandle opened = win32::OwnFileHandle(
        CreateFileW((L"\\\\.\\" + port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_EXISTING, 0, nullptr));
    if (!opened) {
        return static_cast<long>(GetLastError());
    }
    port_ = std::move(opened);
    WriteLine(port_.get(), kDialHoldsLineMark);
    return 0;
}

void CScriptedDialer::ReleasePort() {
    if (port_) {
        WriteLine(port_.get(), kDialReleasesLineMark);
        port_.reset();
    }
}

void CScriptedDialer::Play(std::stop_token stop, HWND owner) {
    for (const DialStep& step : script_) {
        std::this_thread::sleep_for(kStepPause);
        if (stop.stop_requested()) {
            break;
        }
        if (step.waitForTest) {
            WaitForTest(stop);
            continue;
        }
        state_ = step.state;
        connected_ = step.error == 0 && step.state == kStateConnected;
        PostMessageW(owner, kHobrineNotifyMessage, static_cast<WPARAM>(step.state),
                     static_cast<LPARAM>(step.error));
        if (step.error != 0) {
            break;
        }
    }
}

// The test sets the event, made by whichever side comes first; a hang-up ends the wait too.
void CScriptedDialer::WaitForTest(const std::stop_token& stop) {
    const win32::UniqueHandle go(CreateEventW(nullptr, FALSE, FALSE, kTestScriptGoEvent));
    while (go && !stop.stop_requested() &&
           WaitForSingleObject(go.get(), kWaitLookMs) == WAIT_TIMEOUT) {
    }
}

void CScriptedDialer::StopPlaying() {
    if (player_.joinable()) {
        player_.request_stop();
        player_.join();
    }
}
