/*
 * Keeps the process log. Start sets the file and the start tick under the write lock. Each Write
 * takes the same lock, stamps the text with seconds since that tick, converts it to UTF-8, and
 * appends it by opening the file anew.
 */
#include "ProcessLog.h"

#include "CodePageText.h"
#include "StringUtil.h"
#include "win32/Handles.h"

void CProcessLog::Start(const std::wstring& path, DWORD startTick) {
    std::lock_guard guard(writeLock_);
    path_ = path;
    startTick_ = startTick;
}

void CProcessLog::Write(const std::wstring& text) {
    std::lock_guard guard(writeLock_);
    if (path_.empty()) {
        return;
    }
    // The DWORD subtraction is unsigned, so a tick count that wrapped past zero still gives the
    // elapsed time; 1500 ticks gives "[1.500]".
    const double seconds = (GetTickCount() - startTick_) / 1000.0;
    const std::string line =
        TextToCodePage(FormatString(L"[%.3f] %s\r\n", seconds, text.c_str()), kUtf8CodePage);
    win32::UniqueHandle file =
        win32::OwnFileHandle(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_END)) {
        return;
    }
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
