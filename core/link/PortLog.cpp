/*
 * Writes the port log's timestamped entries. SetLog and ResetLog set the file and the clock start
 * that Log measures from. Log opens the file, appends one entry and closes it again, so no handle
 * stays open between entries.
 */
#include "PortLog.h"

#include "CodePageText.h"
#include "PathUtil.h"
#include "StringUtil.h"

#include "win32/Handles.h"

CPortLog::CPortLog() {
    ResetLog();
}

void CPortLog::SetLog(int on, const std::wstring& path) {
    on_ = on;
    ownPath_ = !path.empty();
    if (ownPath_) {
        path_ = path;
    }
    ResetLog();
}

void CPortLog::ResetLog() {
    clockStart_ = GetTickCount64();
    if (!ownPath_) {
        // Recomputed on every reset, so the default file follows GetAppDir at that moment; a path
        // the caller named is kept as it is.
        path_ = GetAppDir() + kPortLogFileName;
    }
}

void CPortLog::Log(const std::wstring& text) const {
    if (on_ != 1) {
        return;
    }
    // Milliseconds since the last reset, shown as seconds: 1234 ms gives "[1.234] ".
    const double seconds = static_cast<double>(GetTickCount64() - clockStart_) / 1000.0;
    std::wstring entry = FormatString(L"[%.3f] ", seconds);
    for (const wchar_t c : text) {
        if (c == L'\n') {
            entry += L'\r';
        }
        entry += c;
    }
    // Readers may look at the log while it grows; other writers must wait for their turn.
    const win32::UniqueHandle file =
        win32::OwnFileHandle(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return;
    }
    // The wide text is turned into bytes with TextToCodePage for kAnsiCodePage before it is
    // written.
    const std::string bytes = TextToCodePage(entry, kAnsiCodePage);
    DWORD written = 0;
    // OPEN_ALWAYS keeps the existing content, so the pointer moves to the end before each write;
    // if that move fails, the entry is dropped.
    if (SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_END)) {
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}
