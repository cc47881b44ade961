#include "PhoneText.h"

#include "CodePageText.h"
#include "TextCodecs.h"

#include <cstdint>
#include <span>
#include <vector>

std::wstring EncodePhoneText(const std::wstring& text) {
    // Each 16-bit unit on its own, surrogates included: the phone keeps text in 16-bit units
    // and reads at most three-byte sequences.
    std::vector<uint8_t> utf8;
    Ucs2ToUtf8(text, utf8);
    // A soft line break would put CR LF into the middle of the AT command, which ends it there;
    // a line longer than anything the value can encode to never breaks.
    const int unbrokenLineLength = static_cast<int>(3 * utf8.size() + 4);
    std::vector<uint8_t> wire(3 * utf8.size() + 1);
    const int length = QpEncode(utf8, wire, unbrokenLineLength);
    return std::wstring(wire.begin(), wire.begin() + length);
}

std::wstring DecodePhoneText(const std::wstring& wireText) {
    // The port server turned the received bytes into text with the ANSI code page; the same code
    // page gives them back, also when a phone sent raw UTF-8 where it should have escaped it.
    const std::string bytes = TextToCodePage(wireText, kAnsiCodePage);
    std::vector<uint8_t> decoded(bytes.size() + 1);
    const std::span<const uint8_t> wire(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    const int length = QpDecode(wire, decoded);
    std::wstring text;
    Utf8ToUcs2(std::span<const uint8_t>(decoded.data(), length), text);
    return text;
}
