#include "SimSerialPort.h"

namespace {

constexpr DWORD kReadChunk = 4096;

std::wstring DevicePath(const std::wstring& name) {
    if (name.rfind(L"COM", 0) == 0)
        return L"\\\\.\\" + name;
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
    timeoutMs_ = 0;
    return true;
}

bool CSimSerialPort::Read(std::string& bytes, DWORD timeoutMs) {
    bytes.clear();
    if (!handle_)
        return false;
    if (timeoutMs != timeoutMs_) {
        // Return as soon as one byte came, or after the time-out with none.
        COMMTIMEOUTS timeouts = {MAXDWORD, MAXDWORD, timeoutMs, 0, 0};
        if (!SetCommTimeouts(handle_.get(), &timeouts))
            return false;
        timeoutMs_ = timeoutMs;
    }
    char buffer[kReadChunk];
    DWORD read = 0;
    if (!ReadFile(handle_.get(), buffer, kReadChunk, &read, nullptr))
        return false;
    bytes.assign(buffer, read);
    return true;
}

bool CSimSerialPort::Write(const std::string& bytes) {
    if (!handle_)
        return false;
    DWORD written = 0;
    return WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}
