// Field text as it crosses the line. Fields whose definition asks for it carry quoted-printable
// UTF-8 (the program's phone text coding); all others carry their characters byte for byte, so
// only characters up to U+00FF fit in them.
#pragma once

#include <string>

std::string EncodeWireText(const std::wstring& text, bool quotedPrintable);
std::wstring DecodeWireText(const std::string& wire, bool quotedPrintable);

// Whether a plain field can hold the text and give it back in a well-formed reply: no character
// above U+00FF, and no quote, comma or line end, which would split the reply's parameters.
bool IsPlainWireText(const std::wstring& text);
