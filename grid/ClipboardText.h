// The text a grid exchanges through the clipboard: UTF-16, fields separated by tabs, rows by CR LF,
// and a field that holds a separator, a line break, a quote or white space at an end put in double
// quotes, as spreadsheets do, so that it comes back as one field. Pasted text is read more loosely:
// lines end at LF, fields end at a tab or a comma, and each unquoted field is trimmed of white space
// at both ends.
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

// A cell's text as it goes into copied text: as it is, or quoted with its quotes doubled where it
// would otherwise not come back whole.
std::wstring CopiedField(std::wstring_view text);

// The lines of pasted text, each split into its fields. An empty line has no fields; a trailing
// separator adds no empty field; two separators in a row give an empty field. A quoted field runs
// over separators and line breaks to its closing quote and keeps its white space; a quote that is
// never closed is read as an ordinary character.
std::vector<std::vector<std::wstring>> SplitPastedText(std::wstring_view text);
