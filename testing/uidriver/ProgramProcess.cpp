// The programs a test starts, and the watch on how they end.
#include "UiDriver.h"

#include "EndsWithTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <mutex>
#include <vector>

namespace uidriver {
namespace {

// Exit codes from here up are the system's status codes (a crash, an abort by the runtime), read
// in hexadecimal.
constexpr DWORD kStatusCodesFrom = 0x10000;

// The programs of the test process that are watched: every started one that has not been
// terminated by the test or destroyed.
struct WatchedPrograms {
    std::mutex lock;
    std::vector<const CProgramProcess*> programs;
};

WatchedPrograms& Watched() {
    static WatchedPrograms watched;
    return watched;
}

void Watch(const CProgramProcess* program) {
    std::lock_guard<std::mutex> guard(Watched().lock);
    Watched().programs.push_back(program);
}

void Unwatch(const CProgramProcess* program) {
    std::lock_guard<std::mutex> guard(Watched().lock);
    auto& programs = Watched().programs;
    programs.erase(std::remove(programs.begin(), programs.end(), program), programs.end());
}

std::wstring ExitCodeText(DWORD code) {
    std::wstring text = L"exit code " + std::to_wstring(code);
    if (code >= kStatusCodesFrom) {
        wchar_t hex[16] = {};
        swprintf(hex, std::size(hex), L" (0x%08X)", static_cast<unsigned>(code));
        text += hex;
    }
    return text;
}

std::wstring FileNameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

} // namespace

CProgramProcess::CProgramProcess() = default;

CProgramProcess::~CProgramProcess() {
    Terminate();
}

bool CProgramProcess::Start(const std::wstring& exePath, const std::wstring& arguments) {
    Terminate();
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    const std::wstring folder = exePath.substr(0, exePath.find_last_of(L"\\/") + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info_)) {
        return false;
    }
    name_ = FileNameOf(exePath);
    expectedExitCode_.reset();
    endReported_ = false;
    Watch(this);
    RunInTestProcessJob(info_);
    return true;
}

bool CProgramProcess::IsRunning() const {
    return info_.hProcess != nullptr && ExitCode() == STILL_ACTIVE;
}

bool CProgramProcess::WaitForExit(DWORD timeoutMs) const {
    return info_.hProcess != nullptr &&
           WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD CProgramProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess != nullptr) {
        GetExitCodeProcess(info_.hProcess, &code);
    }
    return code;
}

void CProgramProcess::Terminate() {
    Unwatch(this);
    if (info_.hProcess == nullptr) {
        return;
    }
    if (IsRunning()) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = {};
}

void CProgramProcess::ExpectEnd(DWORD exitCode) {
    expectedExitCode_ = exitCode;
}

// The exit code is read once the process has ended for certain: a program may end with the code
// STILL_ACTIVE stands for, and only the handle's state tells that apart.
std::wstring CProgramProcess::UnexpectedEnd() const {
    if (info_.hProcess == nullptr || WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
        return {};
    }
    const DWORD code = ExitCode();
    const std::wstring program = name_ + L" (process " + std::to_wstring(info_.dwProcessId) + L")";
    if (!expectedExitCode_) {
        return program + L" ended by itself, with " + ExitCodeText(code);
    }
    if (code != *expectedExitCode_) {
        return program + L" ended with " + ExitCodeText(code) + L", not with " +
               ExitCodeText(*expectedExitCode_) + L" as the test expected";
    }
    return {};
}

bool CProgramProcess::CheckEnd(Where where) const {
    const std::wstring why = UnexpectedEnd();
    if (why.empty()) {
        return true;
    }
    if (!endReported_.exchange(true)) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << why;
    }
    return false;
}

bool CheckProgramEnds(Where where) {
    std::lock_guard<std::mutex> guard(Watched().lock);
    bool asExpected = true;
    for (const CProgramProcess* program : Watched().programs) {
        asExpected = program->CheckEnd(where) && asExpected;
    }
    return asExpected;
}

} // namespace uidriver
