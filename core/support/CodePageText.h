// Conversions between UTF-16 text and byte text in a code page, as the text file class writes
// and reads it. Code page -1 is the system's ANSI code page; 65001 is UTF-8.
#pragma once

#include <string>
#include <string_view>

constexpr int kAnsiCodePage = -1;
constexpr int kUtf8CodePage = 65001;

// A character the code page cannot hold becomes "#" (UTF-8 holds every one). Empty when the
// conversion fails.
std::string TextToCodePage(std::wstring_view text, int codePage);

// Bytes the code page cannot map become the system's replacement character. Empty when the
// conversion fails.
std::wstring CodePageToText(std::string_view bytes, int codePage);
