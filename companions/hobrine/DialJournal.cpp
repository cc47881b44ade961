/*
 * Appends journal lines to the test file as UTF-8, and shows passwords only as a match or a
 * mismatch.
 */
#include "DialJournal.h"

#include "win32/Handles.h"

#include <windows.h>

// Each line opens the file anew for appending, with read and write sharing, so a test can read it
// meanwhile. A failed open drops the line without notice.
void CDialJournal::Write(const std::wstring& line) const {
    if (path_.empty()) {
        return;
    }
    std::wstring text = line + L"\r\n";
    // The first conversion measures the UTF-8 byte count; the second fills a buffer of exactly
    // that size.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    win32::UniqueHandle file = win32::OwnFileHandle(
        CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file) {
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

std::wstring CDialJournal::ShowPassword(std::wstring_view password) const {
    // An exact comparison, so an empty password matches only an empty expected one.
    return password == expectedPassword_ ? L"<password matches>" : L"<password differs>";
}
