// The text coding of XML files: UTF-8 on disk without byte-order mark, UTF-16 in the document.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 bytes to UTF-16. A 0 byte ends the text; a malformed sequence gives "?" and the reading
// goes on at the first byte that does not belong to it; a sequence cut off by the end gives "?"
// and ends the text. Code points above 0xFFFF become surrogate pairs. A leading byte-order mark
// is not looked for and becomes U+FEFF.
std::wstring XmlTextFromUtf8(std::span<const uint8_t> bytes);

// UTF-16 to UTF-8 in one to four bytes per code point; a surrogate that is not part of a pair
// is written as "?", so that the next character is never swallowed.
std::vector<uint8_t> XmlTextToUtf8(std::wstring_view text);
