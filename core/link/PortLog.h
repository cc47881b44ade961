// The port log: what the link sent to the phone and what came back, one entry per command,
// appended to "Quorvi.log" in the program folder (or a file the caller names) while logging is
// on. Each entry is "[%.3f] " with the seconds since the log was last reset, then the entry text;
// every "\n" is written as CR LF. A file that cannot be opened loses the entry without a report.
#pragma once

#include <windows.h>

#include <string>

inline constexpr wchar_t kPortLogFileName[] = L"Quorvi.log";

class CPortLog {
public:
    CPortLog();

    // Logging on or off; an empty path selects the default file. Resets the log clock.
    void SetLog(int on, const std::wstring& path);
    // Restarts the clock and, unless the caller named a file, picks the default one again.
    void ResetLog();
    void Log(const std::wstring& text) const;

    bool IsOn() const { return on_ == 1; }
    const std::wstring& GetPath() const { return path_; }

private:
    std::wstring path_;
    ULONGLONG clockStart_ = 0;
    int on_ = 0;
    bool ownPath_ = false;
};
