#include "PortChoice.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {
constexpr std::wstring_view kComPrefix = L"COM";

// The number the text starts with, read the way the system's wide-to-integer conversion reads it
// (leading blanks, a sign, digits; 0 when there are none), held to the range of an int.
int LeadingNumber(std::wstring_view text) {
    std::wstring copy(text);
    const long long value = std::wcstoll(copy.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
} // namespace

PortChoice ChoosePort(std::wstring_view portName) {
    if (!portName.starts_with(kComPrefix)) {
        return {std::wstring(portName), 0};
    }
    if (portName.size() == kComPrefix.size()) {
        return {L"", 1};
    }
    return {L"", LeadingNumber(portName.substr(kComPrefix.size()))};
}
