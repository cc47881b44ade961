// A phonesim process for tests that need the console simulator on a leased serial line.
#pragma once

#include "SerialPairLease.h"
#include "win32/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

constexpr DWORD kStartMs = 20000;
constexpr DWORD kReplyMs = 5000;
// How long a reply that must not come is waited for.
constexpr DWORD kSilenceMs = 1000;

enum ExitCode : DWORD { kExitEnded, kExitUsage, kExitData, kExitPortOpen };

// One argument of a command line, in quotes, as the run-time's parser of the command line gives it
// back: a quote inside is escaped with a backslash, and backslashes are doubled where a quote
// follows them (command prefixes such as AT+WCUSTC="PB" hold quotes).
inline std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// A phonesim process started by the test; ended by it unless it ended by itself.
class CSimProcess {
public:
    explicit CSimProcess(const std::vector<std::wstring>& arguments) {
        std::wstring commandLine = Quoted(PHONESIM_EXE);
        for (const std::wstring& argument : arguments) {
            commandLine += L" " + Quoted(argument);
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process)) {
            process_.reset(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
    ~CSimProcess() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 0);
            WaitForSingleObject(process_.get(), kReplyMs);
        }
    }
    bool IsStarted() const { return process_ != nullptr; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD WaitForExit(DWORD timeoutMs) const {
        DWORD code = STILL_ACTIVE;
        WaitForSingleObject(process_.get(), timeoutMs);
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    win32::UniqueHandle process_;
};

// The simulator on the lease's peer end with the sample phone.
inline std::vector<std::wstring> ServeArguments(const SerialPairLease& lease) {
    return {lease.PeerPortName(), PHONESIM_DATABASE, PHONESIM_SAMPLE};
}
