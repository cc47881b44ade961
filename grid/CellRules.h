// The value rules of the special cells, apart from any window: what a record grid's text cell
// keeps of an edited text, and where a link cell finds its links.
#pragma once

#include <string>

// Text of a number-only cell outside its range becomes the bound it passed ("%d"); the text read
// as a decimal integer (empty reads as 0). True when it changed the text.
bool ClampNumberText(std::wstring& text, bool minimumOn, int minimum, bool maximumOn, int maximum);

// The field's length limits as the phone's writers apply them (LimitFieldText): text that codes
// as GSM 7-bit keeps at most limit characters, text that needs UCS-2 at most ucs2Limit, or half of
// limit when ucs2Limit is -1; a negative limit keeps all, and a surrogate pair is never split.
// True when it cut the text.
bool LimitCellText(std::wstring& text, int limit, int ucs2Limit);

// True when the text holds one of the link prefixes ("www.", "http:", "mailto:", ...) anywhere.
bool TextHasLink(const std::wstring& text);

// The blank-separated word around character index, when it holds a link; empty otherwise.
std::wstring LinkWordAt(const std::wstring& text, size_t index);
