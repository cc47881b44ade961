// The console front end's serial port: the Win32 serial API on "\\.\COMn" (under Wine one end of
// a pseudo-terminal pair). A read returns the bytes waiting, or the first to come within a short
// time-out, so the caller can also deliver replies that fall due while the line is quiet.
#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <string>

class CSimSerialPort {
public:
    // Opens "COMn" as \\.\COMn, any other name as given. False with the system error code.
    bool Open(const std::wstring& name, DWORD& error);
    // Waits up to timeoutMs for bytes; false when the port failed (the line went away).
    bool Read(std::string& bytes, DWORD timeoutMs);
    // Writes all bytes; false on failure or a short write.
    bool Write(const std::string& bytes);
    void Close() { handle_.reset(); }

private:
    // The bytes the driver holds now, without waiting.
    bool TakeWaiting(std::string& bytes);

    win32::UniqueHandle handle_;
    // When bytes last went over the line, either way.
    ULONGLONG lastTraffic_ = 0;
};
