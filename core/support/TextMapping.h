// Text conversions that depend on the system's case and script tables and code pages.
#pragma once

#include <string>

// An upper-case copy by the system's Unicode case table (not only A-Z).
std::wstring ToUpperCopy(const std::wstring& text);

// The text mapped to simplified / traditional Chinese characters; unchanged when the system
// cannot map it.
std::wstring ToSimplifiedChinese(const std::wstring& text);
std::wstring ToTraditionalChinese(const std::wstring& text);

// Bytes the text needs in the OEM code page, terminator included. The text is converted into
// buffer (terminated) only when that size is below bufferSize; otherwise buffer is left alone.
int ToOemText(const std::wstring& text, char* buffer, int bufferSize);
