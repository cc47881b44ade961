/*
 * String helpers for splitting, trimming, quoting, parsing numbers and filling placeholders in
 * wide strings. They keep no shared state. Out-of-range or unparsable input yields an empty
 * string, 0, -1 or a clamped value rather than an error.
 */
#include "StringUtil.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string_view>

namespace {

// "\r" is not among these, so a trailing carriage return survives trimming.
const wchar_t kSplitBlanks[] = L" \n\t";

std::wstring_view TrimmedView(std::wstring_view text) {
    const size_t first = text.find_first_not_of(kSplitBlanks);
    if (first == std::wstring_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kSplitBlanks);
    return text.substr(first, last - first + 1);
}

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    // Any other character counts as the digit 0, so L"1G" reads as 0x10.
    return 0;
}

} // namespace

std::wstring FormatString(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The count excludes the terminator. The list is started again below because this pass used it
    // up.
    const int length = _vscwprintf(format, args);
    va_end(args);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length), L'\0');
    va_start(args, format);
    // size()+1 lets the formatter write its terminator into the slot std::wstring keeps after its
    // characters.
    _vsnwprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

void SplitString(const std::wstring& text, std::vector<std::wstring>& out,
                 const std::wstring& separators) {
    out.clear();
    // Each piece is taken where it stands. Copying the rest of the text for every piece made a
    // line of many pieces (a file without line breaks read as one line) quadratic.
    const std::wstring_view whole = TrimmedView(text);
    size_t start = 0;
    for (size_t at = whole.find_first_of(separators); at != std::wstring_view::npos;
         at = whole.find_first_of(separators, start)) {
        out.emplace_back(TrimmedView(whole.substr(start, at - start)));
        // Blanks after a separator are skipped; when none follow, std::min turns npos into the end
        // and no piece follows. Example: L" a, b ,c " with L"," gives a, b, c, and L"a," gives
        // only a.
        start = std::min(whole.find_first_not_of(kSplitBlanks, at + 1), whole.size());
    }
    if (start < whole.size()) {
        out.emplace_back(whole.substr(start));
    }
}

std::wstring GetAtSafe(const std::vector<std::wstring>& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) {
        return {};
    }
    return array[static_cast<size_t>(index)];
}

int DivRoundUp(int a, int b) {
    if (b == 0) {
        return 0;
    }
    // Example: 7 and 2 give 3 + 1 = 4, and a divisor of 0 gives 0.
    return a / b + (a % b != 0 ? 1 : 0);
}

int FindLastOf(const std::wstring& text, const std::wstring& characters) {
    const size_t at = text.find_last_of(characters);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

std::wstring Unquote(const std::wstring& text) {
    // A lone L"\"" is kept, and doubled quotes inside are not undone.
    if (text.size() > 1 && text.front() == L'"' && text.back() == L'"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::wstring QuotedWithDoubledQuotes(std::wstring_view text) {
    std::wstring quoted = L"\"";
    for (wchar_t character : text) {
        quoted += character;
        if (character == L'"') {
            quoted += L'"';
        }
    }
    return quoted + L'"';
}

int HexToInt(const std::wstring& text) {
    // Only a lowercase "0x" prefix is skipped. Example: L"0x1F" gives 31.
    const size_t start = text.rfind(L"0x", 0) == 0 ? 2 : 0;
    unsigned int value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        value = value * 16u + static_cast<unsigned int>(HexDigitValue(text[i]));
    }
    return static_cast<int>(value);
}

int ParseDecimal(const std::wstring& text) {
    // wcstoll skips leading blanks and stops at the first non-digit, so L"" gives 0 and L"12a"
    // gives 12.
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::wstring WithNumber(std::wstring text, int number) {
    // Only the first "%d" is replaced.
    const size_t placeholder = text.find(L"%d");
    if (placeholder != std::wstring::npos) {
        text.replace(placeholder, 2, std::to_wstring(number));
    }
    return text;
}

std::wstring WithValues(const std::wstring& text, const std::vector<std::wstring>& values) {
    std::wstring filled;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // %d and %s both take the next value in order; placeholders beyond the last value stay as
        // written.
        const bool placeholder = text[i] == L'%' && i + 1 < text.size() &&
                                 (text[i + 1] == L'd' || text[i + 1] == L's');
        if (placeholder && next < values.size()) {
            filled += values[next++];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}
