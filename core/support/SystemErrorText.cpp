/*
 * Fetches the system's message for an error code through FormatMessageW into a buffer the system
 * allocates. It also cuts the system's text, or the C run-time's text for errno, down to its first
 * line, for use inside a larger message.
 */
#include "SystemErrorText.h"

#include <cwchar>
#include <memory>

namespace {

std::wstring FirstLine(const std::wstring& text) {
    // find_first_of gives npos when there is no line break, and substr then keeps the whole text.
    return text.substr(0, text.find_first_of(L"\r\n"));
}

struct LocalFreer {
    void operator()(wchar_t* memory) const { LocalFree(memory); }
};

} // namespace

std::wstring GetSystemErrorText(DWORD errorCode) {
    wchar_t* buffer = nullptr;
    // Inserts are ignored: a message with "%1" in it must not read arguments nobody passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // unique_ptr calls its deleter only for a non-null pointer, so the buffer is freed on success
    // and nothing is freed when the call left it null.
    const std::unique_ptr<wchar_t, LocalFreer> owner(buffer);
    return length == 0 ? std::wstring() : std::wstring(buffer, length);
}

std::wstring GetSystemErrorLine(DWORD errorCode) {
    return FirstLine(GetSystemErrorText(errorCode));
}

std::wstring GetRuntimeErrorLine(int errorNumber) {
    return FirstLine(_wcserror(errorNumber));
}
