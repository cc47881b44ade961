#include "ScriptedDialer.h"

#include "KeptConnection.h"
#include "TestMode.h"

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

// A name with a separator would lead out of the device namespace.
bool IsPortName(const std::wstring& port) {
    return port.find_first_of(L"\\/") == std::wstring::npos;
}

win32::UniqueHandle OpenPort(const std::wstring& port) {
    return win32::OwnFileHandle(CreateFileW((L"\\\\.\\" + port).c_str(),
                                            GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
}

// A connection of an earlier dialer lets go of the phone's line when it is hung up.
void ReleaseKeptLine(const KeptConnection& connection) {
    if (connection.port.empty() || !IsPortName(connection.port)) {
        return;
    }
    if (win32::UniqueHandle port = OpenPort(connection.port)) {
        WriteLine(port.get(), kDialReleasesLineMark);
    }
}

} // namespace

// A connection outlives the dialer, ended by the other side or not: its line stays held (kept),
// though the port's handle closes, as it does when the program ends.
CScriptedDialer::~CScriptedDialer() {
    StopPlaying();
    if (connected_ || dropped_) {
        port_.reset();
    } else {
        ReleasePort();
    }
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

// Without a dial of its own, the dialer hangs up a connection kept from an earlier one.
// A hang-up that the test makes fail leaves everything as it was, as a real one that failed.
long CScriptedDialer::HangUp(const std::wstring& entry) {
    Sleep(TestModeNumber(kTestHangUpMsValue));
    if (const DWORD error = TestModeNumber(kTestHangUpErrorValue)) {
        return static_cast<long>(error);
    }
    if (held_) {
        StopPlaying();
        ReleasePort();
        ForgetKeptConnection();
        held_ = false;
        connected_ = false;
        dropped_ = false;
        state_ = kStateDisconnected;
    } else if (const std::optional<KeptConnection> kept = ReadKeptConnection();
               kept && kept->entry == entry) {
        ReleaseKeptLine(*kept);
        ForgetKeptConnection();
    }
    return 0;
}

long CScriptedDialer::IsEntryConnected(const std::wstring& entry, long& state) {
    if (const DWORD error = TestModeNumber(kTestEntryQueryErrorValue)) {
        return static_cast<long>(error);
    }
    const std::optional<KeptConnection> kept = ReadKeptConnection();
    const bool own = entry == DialedEntry();
    if ((connected_ && own) || (kept && kept->entry == entry && !kept->dropped)) {
        state = kEntryConnected;
    } else if ((dropped_ && own) || (kept && kept->entry == entry)) {
        state = kEntryDropped;
    } else {
        state = kEntryNotConnected;
    }
    return 0;
}

std::wstring CScriptedDialer::DialedEntry() {
    std::lock_guard guard(entryLock_);
    return dialedEntry_;
}

long CScriptedDialer::TakePort(const std::wstring& port) {
    if (port.empty()) {
        return 0;
    }
    if (!IsPortName(port)) {
        return ERROR_INVALID_NAME;
    }
    win32::UniqueHandle opened = OpenPort(port);
    if (!opened) {
        return static_cast<long>(GetLastError());
    }
    port_ = std::move(opened);
    portName_ = port;
    WriteLine(port_.get(), kDialHoldsLineMark);
    return 0;
}

void CScriptedDialer::ReleasePort() {
    if (port_) {
        WriteLine(port_.get(), kDialReleasesLineMark);
        port_.reset();
    }
    portName_.clear();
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
        if (step.dropsConnection) {
            dropped_ = connected_.exchange(false);
            if (dropped_) {
                KeepConnection({DialedEntry(), portName_, true});
            }
            state_ = kStateDisconnected;
            continue;
        }
        state_ = step.state;
        connected_ = step.error == 0 && step.state == kStateConnected;
        if (connected_) {
            KeepConnection({DialedEntry(), portName_});
        } else if (step.state == kStateDisconnected) {
            ForgetKeptConnection();
        }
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
