/*
 * Implements the quoted-printable and UTF-8 codecs declared beside it. QpEncode and QpDecode write
 * into a caller's buffer only while it has room and report -1 instead of overrunning it.
 * ReadUtf8Sequence classifies the lead byte with ReadLead, gathers continuation bytes and rejects
 * overlong or out-of-range values. Utf8ToUcs2 steps through the bytes by the length each sequence
 * reports, and Ucs2ToUtf8 passes each 16-bit unit to AppendUtf8.
 */
#include "TextCodecs.h"

namespace {

// Counted against lineLength so that a line still fits with its break: with 10240, a break follows
// the byte that brings the column to 10237.
constexpr int kSoftBreakLength = 3; // "=\r\n"
constexpr wchar_t kReplacementCharacter = 0xFFFD;

// Bytes written as themselves; all others are written as "=XX".
bool IsQpPlain(uint8_t byte) {
    // Space, "=", ".", ",", control bytes and every byte from 0x80 up are missing from the list,
    // so they are always escaped.
    return byte == '!' || byte == '#' || byte == '&' || byte == '\'' ||
           (byte >= '0' && byte <= '9') || byte == ':' || byte == ';' || byte == '@' ||
           (byte >= 'A' && byte <= 'Z') || byte == '_' || byte == '`' ||
           (byte >= 'a' && byte <= 'z') || byte == '~';
}

// -1 marks a byte that is no hexadecimal digit; QpDecode uses it to decide whether "=" starts an
// escape.
int HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// What a lead byte says: the total length of its sequence, its payload bits, and the smallest
// value that length may encode.
struct LeadByte {
    int length;
    char32_t bits;
    char32_t minimum; // smaller values are overlong
};

// Accepts lead bytes 110xxxxx, 1110xxxx and 11110xxx; a stray continuation byte and 0xF8 and above
// are no lead.
bool ReadLead(uint8_t byte, LeadByte& lead) {
    if ((byte & 0xE0) == 0xC0) {
        // 0xC0 and 0xC1 pass here but can only give values below 0x80, which the minimum then
        // rejects as overlong.
        lead = {2, static_cast<char32_t>(byte & 0x1F), 0x80};
    } else if ((byte & 0xF0) == 0xE0) {
        lead = {3, static_cast<char32_t>(byte & 0x0F), 0x800};
    } else if ((byte & 0xF8) == 0xF0) {
        lead = {4, static_cast<char32_t>(byte & 0x07), 0x10000};
    } else {
        return false;
    }
    return true;
}

} // namespace

int QpEncode(std::span<const uint8_t> src, std::span<uint8_t> dst, int lineLength) {
    static const char kHexDigits[] = "0123456789ABCDEF";
    size_t total = 0;
    // The number of output characters since the last soft break; an escape adds 3.
    int column = 0;
    // Writes only while there is room but counts every byte, so the final check sees whether
    // everything fitted.
    auto put = [&](uint8_t byte) {
        if (total < dst.size()) {
            dst[total] = byte;
        }
        ++total;
    };
    for (uint8_t byte : src) {
        if (IsQpPlain(byte)) {
            put(byte);
            column += 1;
        } else {
            put('=');
            put(static_cast<uint8_t>(kHexDigits[byte >> 4]));
            put(static_cast<uint8_t>(kHexDigits[byte & 0x0F]));
            column += 3;
        }
        // Example: lineLength 10 gives a break once the column reaches 7, so "abcdefg" becomes
        // "abcdefg=\r\n".
        if (column >= lineLength - kSoftBreakLength) {
            put('=');
            put('\r');
            put('\n');
            column = 0;
        }
    }
    // The terminating 0 needs one byte more than total, hence >= rather than >.
    if (total >= dst.size()) {
        return -1;
    }
    dst[total] = 0;
    return static_cast<int>(total);
}

int QpDecode(std::span<const uint8_t> src, std::span<uint8_t> dst) {
    size_t written = 0;
    size_t i = 0;
    while (i < src.size()) {
        // Checked before each step, and every branch below writes at most one byte.
        if (written >= dst.size()) {
            return -1;
        }
        const size_t left = src.size() - i;
        // The soft line break is tested first, so an "=" followed by CR LF is never copied.
        if (src[i] == '=' && left >= 3 && src[i + 1] == '\r' && src[i + 2] == '\n') {
            i += 3;
            continue;
        }
        // Example: "=3D" gives the byte 0x3D; in "=G1" the test fails and the "=" is copied as a
        // plain byte.
        if (src[i] == '=' && left >= 3 && HexValue(src[i + 1]) >= 0 && HexValue(src[i + 2]) >= 0) {
            dst[written++] = static_cast<uint8_t>(HexValue(src[i + 1]) * 16 + HexValue(src[i + 2]));
            i += 3;
            continue;
        }
        dst[written++] = src[i++];
    }
    // The terminating 0 needs room as well.
    if (written >= dst.size()) {
        return -1;
    }
    dst[written] = 0;
    return static_cast<int>(written);
}

Utf8Sequence ReadUtf8Sequence(std::span<const uint8_t> bytes, size_t at) {
    const uint8_t first = bytes[at];
    if (first < 0x80) {
        return Utf8Sequence{first, 1, true, false};
    }
    LeadByte lead{};
    if (!ReadLead(first, lead)) {
        // A byte that cannot start a sequence takes only itself, so reading resumes at the next
        // byte.
        return Utf8Sequence{0, 1, false, false};
    }
    char32_t value = lead.bits;
    for (int k = 1; k < lead.length; ++k) {
        if (at + k >= bytes.size()) {
            // The bytes end inside the sequence: length k covers the lead and the continuation
            // bytes already seen.
            return Utf8Sequence{0, k, false, true};
        }
        if (!IsContinuation(bytes[at + k])) {
            // Length k stops before the offending byte, so that byte is read again as the start of
            // its own sequence.
            return Utf8Sequence{0, k, false, false};
        }
        value = (value << 6) | (bytes[at + k] & 0x3F);
    }
    // Example: C0 80 gives 0, below the minimum 0x80, so it is invalid as overlong; F4 90 80 80
    // gives 0x110000, above the Unicode range.
    const bool valid = value >= lead.minimum && value <= 0x10FFFF;
    return Utf8Sequence{value, lead.length, valid, false};
}

void AppendUtf8(char32_t value, std::vector<uint8_t>& out) {
    // The thresholds 0x80, 0x800 and 0x10000 are the first values that need two, three and four
    // bytes.
    if (value < 0x80) {
        out.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<uint8_t>(0xC0 | (value >> 6)));
        out.push_back(static_cast<uint8_t>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<uint8_t>(0xE0 | (value >> 12)));
        out.push_back(static_cast<uint8_t>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<uint8_t>(0xF0 | (value >> 18)));
        out.push_back(static_cast<uint8_t>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (value & 0x3F)));
    }
}

// The program's text is UTF-16: a character beyond the Basic Multilingual Plane (an emoji in a
// contact's name) needs both units of its surrogate pair, or it would be lost on the next write.
// A malformed sequence is phone or file input: it shows as U+FFFD, where dropping it would hide
// the damage and passing its bytes on would make text that is not UTF-16.
void Utf8ToUcs2(std::span<const uint8_t> bytes, std::wstring& out) {
    for (size_t i = 0; i < bytes.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes, i);
        // The reported length is at least 1 in every case, so the loop always moves on.
        i += static_cast<size_t>(sequence.length);
        if (!sequence.valid) {
            out += kReplacementCharacter;
        } else if (sequence.value > 0xFFFF) {
            // Example: U+1F600 gives offset 0xF600, high unit 0xD83D and low unit 0xDE00.
            const char32_t offset = sequence.value - 0x10000;
            out += static_cast<wchar_t>(0xD800 + (offset >> 10));
            out += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out += static_cast<wchar_t>(sequence.value);
        }
    }
}

void Ucs2ToUtf8(std::wstring_view units, std::vector<uint8_t>& out) {
    for (wchar_t unit : units) {
        // The cast through char16_t keeps each value within 0 to 0xFFFF, so AppendUtf8 writes at
        // most three bytes per unit.
        AppendUtf8(static_cast<char16_t>(unit), out);
    }
}
