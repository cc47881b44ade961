// The engine's process log: one line "[seconds] text" per entry, appended to a file that is kept
// between runs, with the seconds counted from the engine's start.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

inline constexpr wchar_t kProcessLogFileName[] = L"TavikProcess.log";

class CProcessLog {
public:
    // The file to append to and the tick count (GetTickCount) from which seconds are counted.
    void Start(const std::wstring& path, DWORD startTick);
    const std::wstring& GetPath() const { return path_; }

    // Appends "[%.3f] text\r\n" as UTF-8, creating the file when missing and never truncating
    // it; a file that cannot be opened (none set, a bad folder, held by another program) is
    // skipped without a message.
    void Write(const std::wstring& text);

private:
    std::wstring path_;
    DWORD startTick_ = 0;
    // The user-interface thread and a worker may log at once; the file is opened by one of them
    // at a time, so neither loses its line to the other's sharing lock.
    std::mutex writeLock_;
};
