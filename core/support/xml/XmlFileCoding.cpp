/*
 * Converts between UTF-8 bytes and UTF-16 wide strings one code point at a time. ReadUtf8Sequence
 * and AppendUtf8 do the byte-level work, while these two functions handle surrogate pairs and put
 * "?" in place of input that cannot be carried over.
 */
#include "XmlFileCoding.h"

#include "StringUtil.h"
#include "TextCodecs.h"

std::wstring XmlTextFromUtf8(std::span<const uint8_t> bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    // The loop ends at the first 0 byte as well as at the end of the span. i moves by the length
    // ReadUtf8Sequence reports, so after a malformed sequence the reading goes on past exactly the
    // bytes it consumed.
    for (size_t i = 0; i < bytes.size() && bytes[i] != 0;) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes, i);
        i += static_cast<size_t>(sequence.length);
        if (!sequence.valid) {
            text += L'?';
            if (sequence.cut) {
                break;
            }
        } else if (sequence.value > 0xFFFF) {
            // For example, U+1F600 gives offset 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D
            // and the low unit is 0xDC00 + 0x200 = 0xDE00.
            const char32_t offset = sequence.value - 0x10000;
            text += static_cast<wchar_t>(0xD800 + (offset >> 10));
            text += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
        } else {
            text += static_cast<wchar_t>(sequence.value);
        }
    }
    return text;
}

std::vector<uint8_t> XmlTextToUtf8(std::wstring_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        // Only a high surrogate directly followed by a low one is joined into one code point;
        // either half standing alone falls to the "?" branch.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                           (static_cast<char32_t>(text[i + 1]) - 0xDC00),
                       bytes);
            // Skips the low half that was just consumed with its high half.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            bytes.push_back('?');
        } else {
            AppendUtf8(static_cast<char16_t>(unit), bytes);
        }
    }
    return bytes;
}
