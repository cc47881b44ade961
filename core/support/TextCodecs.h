// Byte codecs of phone text: UTF-8 and quoted-printable. Field values cross the phone link as
// UTF-8, quoted-printable where the field definition asks for it. They know nothing of records.
//
//   to the phone:   text -> Ucs2ToUtf8 -> QpEncode (line length 10240)
//   from the phone: QpDecode -> Utf8ToUcs2 -> text
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Quoted-printable encoding of src into dst, terminated by a 0 byte: every byte but "!", "#",
// "&", "'", digits, ":", ";", "@", letters, "_", "`" and "~" is written "=%02X", and a soft line
// break "=\r\n" follows each byte that brings the line to lineLength - 3. Returns the number of
// bytes written before the 0, or -1 (dst untouched beyond its size) when dst is too small;
// 6 * src.size() + 1 bytes always suffice.
int QpEncode(std::span<const uint8_t> src, std::span<uint8_t> dst, int lineLength);

// Quoted-printable decoding of src into dst, terminated by a 0 byte: "=\r\n" is dropped, "=XX"
// (hexadecimal, either case) becomes one byte, an "=" without two hexadecimal digits after it is
// copied as it stands. Returns the number of decoded bytes, or -1 when dst is too small;
// src.size() + 1 bytes always suffice.
int QpDecode(std::span<const uint8_t> src, std::span<uint8_t> dst);

// Appends the 16-bit units of UTF-8 bytes to out. Sequences of up to three bytes give one unit
// each (also an encoded surrogate, so text written by Ucs2ToUtf8 reads back unit for unit); a
// four-byte sequence gives a surrogate pair. A malformed or cut sequence gives U+FFFD and the
// reading goes on at the first byte that does not belong to it.
void Utf8ToUcs2(std::span<const uint8_t> bytes, std::wstring& out);

// Appends the UTF-8 bytes of 16-bit units to out, each unit on its own (one to three bytes; a
// surrogate unit too, as the phone stores text in 16-bit units).
void Ucs2ToUtf8(std::wstring_view units, std::vector<uint8_t>& out);

// ---- UTF-8 building blocks, shared with the XML file coding ----

struct Utf8Sequence {
    char32_t value = 0;
    int length = 0;     // bytes taken; a malformed sequence takes those that belong to it
    bool valid = false; // false for a malformed, overlong, cut or out-of-range sequence
    bool cut = false;   // the bytes ended inside the sequence
};

// The sequence starting at bytes[at] (at < bytes.size()).
Utf8Sequence ReadUtf8Sequence(std::span<const uint8_t> bytes, size_t at);

// Appends the one to four UTF-8 bytes of a code point.
void AppendUtf8(char32_t value, std::vector<uint8_t>& out);
