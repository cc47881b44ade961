/*
 * Wraps the system's LCMapStringW, CharUpperBuffW and WideCharToMultiByte. The two Chinese
 * mappings share one helper that first asks for the size and then maps into a buffer of exactly
 * that size.
 */
#include "TextMapping.h"

#include <windows.h>

namespace {

// Simplified Chinese (PRC): the locale whose tables map between the two scripts.
const LCID kChineseMappingLocale = 2052;

std::wstring MapChinese(const std::wstring& text, DWORD mapping) {
    const int length = static_cast<int>(text.size());
    // Passing the length instead of -1 keeps embedded null characters and leaves no terminator in
    // the result.
    const int needed =
        LCMapStringW(kChineseMappingLocale, mapping, text.c_str(), length, nullptr, 0);
    if (needed <= 0) {
        return text;
    }
    std::wstring mapped(static_cast<size_t>(needed), L'\0');
    // A result of any other size falls back to the unchanged text, just as a failed measurement
    // does.
    if (LCMapStringW(kChineseMappingLocale, mapping, text.c_str(), length, mapped.data(), needed) !=
        needed) {
        return text;
    }
    return mapped;
}

} // namespace

std::wstring ToUpperCopy(const std::wstring& text) {
    std::wstring upper = text;
    if (!upper.empty()) {
        CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    }
    return upper;
}

std::wstring ToSimplifiedChinese(const std::wstring& text) {
    return MapChinese(text, LCMAP_SIMPLIFIED_CHINESE);
}

std::wstring ToTraditionalChinese(const std::wstring& text) {
    return MapChinese(text, LCMAP_TRADITIONAL_CHINESE);
}

int ToOemText(const std::wstring& text, char* buffer, int bufferSize) {
    // Length -1 makes the count include the terminator, which the size check below relies on.
    const int needed =
        WideCharToMultiByte(CP_OEMCP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The whole text and its terminator must fit with a byte to spare; otherwise buffer stays
    // untouched, and the caller can compare the returned size.
    if (needed > 0 && needed < bufferSize) {
        WideCharToMultiByte(CP_OEMCP, 0, text.c_str(), -1, buffer, bufferSize, nullptr, nullptr);
    }
    return needed;
}
