/*
 * Wraps the Windows code-page conversion calls, each called twice: once with no buffer to learn
 * the output size, then again to fill a buffer of that size.
 */
#include "CodePageText.h"

#include <windows.h>

namespace {

UINT SystemCodePage(int codePage) {
    // The marker -1 maps to CP_ACP; every other number passes through as the code page itself.
    return codePage == kAnsiCodePage ? CP_ACP : static_cast<UINT>(codePage);
}

} // namespace

std::string TextToCodePage(std::wstring_view text, int codePage) {
    if (text.empty()) {
        return {};
    }
    const bool utf8 = codePage == kUtf8CodePage;
    // The UTF-8 code page accepts neither these flags nor a default character, so both are dropped
    // for it.
    const DWORD flags = utf8 ? 0 : WC_COMPOSITECHECK | WC_SEPCHARS;
    const char* defaultChar = utf8 ? nullptr : "#";
    // Passing the length means no terminator is converted or written, and embedded zeros convert
    // like any other character.
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(SystemCodePage(codePage), flags, text.data(), length,
                                         nullptr, 0, defaultChar, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    const int written = WideCharToMultiByte(SystemCodePage(codePage), flags, text.data(), length,
                                            bytes.data(), size, defaultChar, nullptr);
    bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return bytes;
}

std::wstring CodePageToText(std::string_view bytes, int codePage) {
    if (bytes.empty()) {
        return {};
    }
    // MB_PRECOMPOSED is likewise passed only for code pages other than UTF-8.
    const DWORD flags = codePage == kUtf8CodePage ? 0 : MB_PRECOMPOSED;
    const int length = static_cast<int>(bytes.size());
    const int size =
        MultiByteToWideChar(SystemCodePage(codePage), flags, bytes.data(), length, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(size), L'\0');
    const int written = MultiByteToWideChar(SystemCodePage(codePage), flags, bytes.data(), length,
                                            text.data(), size);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}
