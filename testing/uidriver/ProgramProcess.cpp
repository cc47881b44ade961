// The program a test starts, and the desktop of its own that a test of real input runs it on.
#include "UiDriver.h"

#include "EndsWithTest.h"

namespace uidriver {
namespace {

constexpr wchar_t kOwnDesktopName[] = L"TavikTestInput";
// Wine shows a desktop whose size is set here as a virtual desktop of its own; Windows reads
// nothing there.
constexpr wchar_t kWineDesktopSizesKey[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kOwnDesktopSize[] = L"1024x768";

// The desktop stays for the test process's life.
struct OwnDesktop {
    HDESK handle = nullptr;
    OwnDesktop() {
        RegSetKeyValueW(HKEY_CURRENT_USER, kWineDesktopSizesKey, kOwnDesktopName, REG_SZ,
                        kOwnDesktopSize, sizeof(kOwnDesktopSize));
        handle = CreateDesktopW(kOwnDesktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    }
    ~OwnDesktop() {
        if (handle != nullptr) {
            CloseDesktop(handle);
        }
    }
};

std::wstring ThreadDesktopName() {
    wchar_t name[256] = {};
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                              sizeof(name), nullptr);
    return name;
}

} // namespace

bool UseOwnDesktop() {
    static const OwnDesktop desktop;
    // The desktop's window comes with Wine's shell for it: asking for it waits until it is there,
    // so that its arrival cannot take the foreground from a program started afterwards.
    return desktop.handle != nullptr && SetThreadDesktop(desktop.handle) &&
           GetDesktopWindow() != nullptr;
}

// ---- CProgramProcess ----------------------------------------------------------------------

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
    std::wstring desktop = ThreadDesktopName();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = desktop.data();
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info_)) {
        return false;
    }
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

} // namespace uidriver
