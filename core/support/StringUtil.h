// Plain string helpers used all over the program: formatting, splitting at separator sets,
// safe element access and small parsers. They keep no state and touch no system resource.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// printf-style formatting into a new string. "%s" takes a wide C string (the Windows C run-time
// convention), so format texts read like the system's own ("FieldDef/%s", "COM%d").
std::wstring FormatString(const wchar_t* format, ...);

// Splits text at any one of the separator characters (a set, not a sequence). The text and every
// piece are trimmed of space, line feed and tab; empty pieces inside are kept, an empty last piece
// is dropped: "a, b,,c" at "," gives "a", "b", "", "c"; "a," gives "a"; a blank text gives none.
void SplitString(const std::wstring& text, std::vector<std::wstring>& out,
                 const std::wstring& separators);

// The halves of a character outside the basic plane in UTF-16.
constexpr bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The element at index, or an empty string when the index is outside the array.
std::wstring GetAtSafe(const std::vector<std::wstring>& array, int index);

// a / b rounded up (the number of parts of a long SMS); 0 when b is 0.
int DivRoundUp(int a, int b);

// The highest index in text of any character of the set; -1 when there is none.
int FindLastOf(const std::wstring& text, const std::wstring& characters);

// The text between a pair of surrounding double quotes; otherwise the text unchanged.
std::wstring Unquote(const std::wstring& text);

// The text in double quotes with each quote in it doubled, as CSV files and spreadsheets write a
// value that holds separators, line breaks or quotes.
std::wstring QuotedWithDoubledQuotes(std::wstring_view text);

// Hexadecimal text to int after an optional leading "0x"; characters that are no hexadecimal
// digit count as 0 ("1g" is 16). Long texts wrap around instead of overflowing.
int HexToInt(const std::wstring& text);

// The leading decimal integer of text (optional sign); 0 when there is none. Values beyond the
// range of int are clamped to it.
int ParseDecimal(const std::wstring& text);

// The number in place of the first "%d" of a text from a language library. The text is not used
// as a format: a translation with another conversion in it must not read arguments that are not
// there.
std::wstring WithNumber(std::wstring text, int number);
// The values in place of the "%d" and "%s" placeholders of a text from a language library, in
// their order, so that a translation may place its words round them as its language needs
// ("Confirm delete %d:\"%s\"?"). As with WithNumber the text is not used as a format: a
// placeholder beyond the values stays as it is, and a value is never searched again.
std::wstring WithValues(const std::wstring& text, const std::vector<std::wstring>& values);
