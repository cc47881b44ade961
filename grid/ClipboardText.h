// The text a grid exchanges through the clipboard: UTF-16, fields separated by tabs, rows by CR LF.
// Pasted text is read more loosely: lines end at LF, fields end at a tab or a comma, and each field
// is trimmed of white space at both ends.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The text of a CF_UNICODETEXT block: up to its first zero character, and never past the end of
// the block, whatever it holds.
std::wstring TextOfUnicodeBlock(HGLOBAL block);

// A new movable block with the text and a terminating zero character; null when out of memory.
HGLOBAL NewUnicodeBlock(std::wstring_view text);

// The lines of pasted text, each split into its trimmed fields. An empty line has no fields; a
// trailing separator adds no empty field; two separators in a row give an empty field.
std::vector<std::vector<std::wstring>> SplitPastedText(std::wstring_view text);
