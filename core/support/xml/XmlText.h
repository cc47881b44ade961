// The small text rules of the XML document: tag names as the document compares them, and the
// escaping of values written into the text and read back from it.
#pragma once

#include <string>
#include <string_view>

// The name token of a tag that starts at from (just after its "<"): white space skipped, then up
// to the first of white space, "<", ">", "=", "\", "/", "?" or "!", but at least one character.
std::wstring_view XmlNameToken(std::wstring_view text, int from);

// A name matches a wanted name when it is the wanted name or the start of it followed by one of
// " ", "=", "/", "[", "]", so that "a[2]" or "a=x" in a wanted name compare as "a".
bool XmlNameMatches(std::wstring_view name, std::wstring_view wanted);

// A name the document can write as a tag or attribute name and find again by XmlNameToken and
// the node scanner alike: it starts like a start tag and holds no character that ends a name,
// no quote and no "&", and its end tag fits the position record.
bool IsWritableXmlName(std::wstring_view name);

// "&lt;", "&amp;", "&gt;", "&apos;", "&quot;" and numeric references ("&#65;", "&#x41;", the ";"
// at most seven characters after the "&") become their characters; anything else stays. "&#x0;"
// and a reference to a surrogate give that very 16-bit unit, as XmlEscape writes them.
std::wstring XmlUnescape(std::wstring_view text);

// "<", "&", ">" become references; with escapeQuotes also the apostrophe and the double quote.
// With keepReferences an "&" that begins a reference ("&name;", "&#65;") is kept. A unit that a
// document cannot hold as itself (a control character but tab, line feed and carriage return,
// U+FFFE, U+FFFF, an unpaired surrogate) becomes a hexadecimal reference such as "&#x0;", so
// that XmlUnescape gives back exactly the units of every value; since every "&" of the value is
// escaped, a value that only looks like such a reference ("&#x0;") comes back as that text.
std::wstring XmlEscape(std::wstring_view value, bool escapeQuotes, bool keepReferences);

// A CDATA section holding value; a "]]>" inside is split across two sections.
std::wstring XmlCDataSection(std::wstring_view value);
