#include "SimWireText.h"

#include "CodePageText.h"
#include "PhoneText.h"

namespace {

constexpr wchar_t kHighestPlainCharacter = 0xFF;

// A plain field's bytes are its characters, U+0000 to U+00FF.
std::wstring Widen(const std::string& bytes) {
    std::wstring wide;
    for (unsigned char c : bytes) {
        wide += static_cast<wchar_t>(c);
    }
    return wide;
}

std::string Narrow(const std::wstring& units) {
    std::string bytes;
    for (wchar_t c : units) {
        bytes += static_cast<char>(c);
    }
    return bytes;
}

} // namespace

std::string EncodeWireText(const std::wstring& text, bool quotedPrintable) {
    return Narrow(quotedPrintable ? EncodePhoneText(text) : text);
}

std::wstring DecodeWireText(const std::string& wire, bool quotedPrintable) {
    // The program's decoder takes the text its port server made of the bytes with the ANSI code
    // page, and goes back to the same bytes with it.
    return quotedPrintable ? DecodePhoneText(CodePageToText(wire, kAnsiCodePage)) : Widen(wire);
}

bool IsPlainWireText(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c > kHighestPlainCharacter || c == L'"' || c == L',' || c == L'\r' || c == L'\n') {
            return false;
        }
    }
    return true;
}
