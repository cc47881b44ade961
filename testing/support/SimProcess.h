// A phonesim process for tests that need the console simulator on a leased serial line.
#pragma once

#include "EndsWithTest.h"
#include "FileText.h"
#include "RetryRecord.h"
#include "SerialPairLease.h"
#include "SystemErrorText.h"
#include "TextCodecs.h"
#include "win32/Handles.h"

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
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

// A phonesim process started by the test; ended by it unless it ended by itself. What it writes
// (its error messages) goes to a file of its own, so that a test failing over it can say why.
//
// Wine now and then fails to start a process on a busy machine: the new process dies before any
// of its own code has run, and CreateProcess fails with ERROR_INTERNAL_ERROR. That is no fault
// of the simulator's or of the test's, so such a start is made again, a few times at most, each
// time said in the test's output and kept in the list of retries that scripts/test prints last.
class CSimProcess {
public:
    explicit CSimProcess(const std::vector<std::wstring>& arguments) {
        std::wstring commandLine = Quoted(PHONESIM_EXE);
        for (const std::wstring& argument : arguments) {
            commandLine += L" " + Quoted(argument);
        }
        win32::UniqueHandle output = CreateOutputFile();
        for (int start = 1; start <= kWineStartTries; ++start) {
            const bool started = Start(commandLine, output.get());
            if (start > 1) {
                RecordRetry("phonesim",
                            "start " + std::to_string(start - 1) + " of " +
                                std::to_string(kWineStartTries) +
                                " failed: Wine could not start the process (error 1359)",
                            started ? "passed" : "FAILED");
            }
            if (started || startError_ != ERROR_INTERNAL_ERROR) {
                break;
            }
            std::fprintf(stderr, "phonesim: Wine could not start the process (start %d of %d)\n",
                         start, kWineStartTries);
        }
    }
    ~CSimProcess() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 0);
            WaitForSingleObject(process_.get(), kReplyMs);
        }
        if (!outputPath_.empty()) {
            DeleteFileW(outputPath_.c_str());
        }
    }
    CSimProcess(const CSimProcess&) = delete;
    CSimProcess& operator=(const CSimProcess&) = delete;

    bool IsStarted() const { return process_ != nullptr; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD WaitForExit(DWORD timeoutMs) const {
        DWORD code = STILL_ACTIVE;
        WaitForSingleObject(process_.get(), timeoutMs);
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    // For a failure message: why the process could not be started, or that it still runs, or
    // its exit code; and what it wrote (Wine's own complaints about a start too).
    std::string Problem() const {
        if (!process_) {
            std::vector<uint8_t> text;
            Ucs2ToUtf8(GetSystemErrorText(startError_), text);
            while (!text.empty() && std::isspace(text.back())) {
                text.pop_back();
            }
            return "phonesim could not be started (error " + std::to_string(startError_) + ": " +
                   std::string(text.begin(), text.end()) + ")" + WhatItWrote();
        }
        const DWORD code = WaitForExit(0);
        if (code == STILL_ACTIVE) {
            return "phonesim runs" + WhatItWrote();
        }
        return "phonesim ended with exit code " + std::to_string(code) + WhatItWrote();
    }

private:
    static constexpr int kWineStartTries = 3;

    bool Start(std::wstring commandLine, HANDLE output) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (output) {
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = output;
            startup.hStdError = output;
        }
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr,
                            CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
            startError_ = GetLastError();
            return false;
        }
        RunInTestProcessJob(process);
        process_.reset(process.hProcess);
        CloseHandle(process.hThread);
        return true;
    }
    std::string WhatItWrote() const {
        const std::string text = ReadFileText(outputPath_);
        return text.empty() ? ", having written nothing" : ", having written: " + text;
    }
    // The file that the process writes to, open for it to inherit.
    win32::UniqueHandle CreateOutputFile() {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH + 1] = {};
        if (GetTempPathW(MAX_PATH + 1, folder) == 0 ||
            GetTempFileNameW(folder, L"sim", 0, name) == 0) {
            return nullptr;
        }
        outputPath_ = name;
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        return win32::OwnFileHandle(CreateFileW(name, GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    win32::UniqueHandle process_;
    DWORD startError_ = ERROR_SUCCESS;
    std::wstring outputPath_;
};

// The simulator on the lease's peer end with the sample phone.
inline std::vector<std::wstring> ServeArguments(const SerialPairLease& lease) {
    return {lease.PeerPortName(), PHONESIM_DATABASE, PHONESIM_SAMPLE};
}
