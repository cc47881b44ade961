#include "SimSerialPort.h"

#include <algorithm>

namespace {

constexpr DWORD kReadChunk = 4096;
// How often a read looks for bytes: often while the program is talking to the phone, so that a
// command is answered as soon as it is complete; seldom once the line has been quiet a while,
// for a simulator waits most of its time for the user, and every look costs a call into Wine
// (many times dearer where the tests run emulated).
constexpr DWORD kTalkingSliceMs = 1;
constexpr DWORD kQuietSliceMs = 10;
constexpr ULONGLONG kTalkingSpellMs = 250;

std::wstring DevicePath(const std::wstring& name) {
    if (name.rfind(L"COM", 0) == 0) {
        return L"\\\\.\\" + name;
    }
    return name;
}

} // namespace

bool CSimSerialPort::Open(const std::wstring& name, DWORD& error) {
    handle_ =
        win32::OwnFileHandle(CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    if (!handle_) {
        error = GetLastError();
        return false;
    }
    HANDLE handle = handle_.get();
    // Line settings mean nothing on a pseudo-terminal and a real cable's driver takes its own;
    // a port that refuses them still carries bytes.
    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(handle, &dcb)) {
        dcb.fBinary = TRUE;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        // No flow control: the phone's replies may hold any byte, XON and XOFF included.
        dcb.fOutX = dcb.fInX = dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = FALSE;
        SetCommState(handle, &dcb);
    }
    // A read returns at once with what is waiting.
    COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 0};
    if (!SetCommTimeouts(handle, &timeouts)) {
        error = GetLastError();
        handle_.reset();
        return false;
    }
    return true;
}

// The wait is made of short looks: under Wine a read with a total time-out came back late after
// the first byte, often enough that one command in five waited for a further poll of the
// program's link, and overlapped reads and waits for a byte hung this loop.
bool CSimSerialPort::Read(std::string& bytes, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (!TakeWaiting(bytes)) {
            return false;
        }
        const ULONGLONG now = GetTickCount64();
        if (!bytes.empty()) {
            lastTraffic_ = now;
            return true;
        }
        if (now >= deadline) {
            return true;
        }
        const DWORD slice = now - lastTraffic_ < kTalkingSpellMs ? kTalkingSliceMs : kQuietSliceMs;
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(slice, deadline - now)));
    }
}

bool CSimSerialPort::TakeWaiting(std::string& bytes) {
    bytes.clear();
    if (!handle_) {
        return false;
    }
    char buffer[kReadChunk];
    DWORD read = 0;
    if (!ReadFile(handle_.get(), buffer, kReadChunk, &read, nullptr)) {
        return false;
    }
    bytes.assign(buffer, read);
    return true;
}

bool CSimSerialPort::Write(const std::string& bytes) {
    if (!handle_) {
        return false;
    }
    lastTraffic_ = GetTickCount64();
    DWORD written = 0;
    return WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}
