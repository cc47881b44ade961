/*
 * Text helpers for XML: reading name tokens, matching names, checking names before they are
 * written, and turning text into and out of its escaped form. XmlUnescape decodes the five named
 * entities and numeric references and leaves any other "&" as it is. XmlEscape writes those
 * escapes, plus hexadecimal references for units XML does not allow as themselves. XmlCDataSection
 * wraps text in CDATA and splits any "]]>" inside it.
 */
#include "XmlText.h"

#include "StringUtil.h"
#include "XmlElemPos.h"
#include "XmlNodeScanner.h"

#include <optional>

namespace {

bool IsNameTokenEnd(wchar_t c) {
    return IsXmlSpace(c) || c == L'<' || c == L'>' || c == L'=' || c == L'\\' || c == L'/' ||
           c == L'?' || c == L'!';
}

bool IsDecimalDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

int HexDigit(wchar_t c) {
    if (IsDecimalDigit(c)) {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

struct Reference {
    std::wstring text;
    size_t length;
};

// The ";" must be at index 7 or earlier, so a hexadecimal reference has at most four digits and a
// decimal one at most five.
constexpr size_t kMaxReferenceSemicolon = 7;

// A numeric reference "&#ddd;" or "&#xhh;" at the start of text. Values above 0xFFFF become a
// pair. 0 and a surrogate give that 16-bit unit: they are how XmlEscape writes the units a file
// cannot carry as themselves, and a record must come back with the very units it was saved with.
std::optional<Reference> NumericReference(std::wstring_view text) {
    // Only the first eight characters are searched for the ";".
    const size_t semicolon = text.substr(0, kMaxReferenceSemicolon + 1).find(L';');
    if (text.size() < 4 || text[1] != L'#' || semicolon == std::wstring_view::npos ||
        semicolon > kMaxReferenceSemicolon) {
        return std::nullopt;
    }
    // Only a lowercase 'x' marks hexadecimal. In "&#X41;", the 'X' is read as a decimal digit and
    // fails.
    const bool hex = text[2] == L'x';
    const size_t first = hex ? 3 : 2;
    // "&#;" and "&#x;" have no digits and are not references.
    if (semicolon == first) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = first; i < semicolon; ++i) {
        const int digit = hex ? HexDigit(text[i]) : (IsDecimalDigit(text[i]) ? text[i] - L'0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    std::wstring character;
    // For example, "&#70000;" gives 70000 - 65536 = 0x1170, so the high unit is 0xD804 and the low
    // unit is 0xDD70.
    if (value > 0xFFFF) {
        value -= 0x10000;
        character += static_cast<wchar_t>(0xD800 + (value >> 10));
        character += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    } else {
        character += static_cast<wchar_t>(value);
    }
    return Reference{character, semicolon + 1};
}

std::optional<Reference> NamedReference(std::wstring_view text) {
    static const struct {
        std::wstring_view name;
        const wchar_t* character;
    } kNamed[] = {
        {L"&lt;", L"<"}, {L"&amp;", L"&"}, {L"&gt;", L">"}, {L"&apos;", L"'"}, {L"&quot;", L"\""}};
    for (const auto& named : kNamed) {
        // The name includes its ";", so "&lt" without one falls through to the numeric check.
        if (text.starts_with(named.name)) {
            return Reference{named.character, named.name.size()};
        }
    }
    return std::nullopt;
}

// A unit that XML does not allow in a document as itself: the control characters but tab, line
// feed and carriage return, U+FFFE, U+FFFF, and a surrogate that is not part of a pair (which
// UTF-8 cannot code). U+0000 among them would even end the file for its reader.
bool NeedsCharacterReference(std::wstring_view value, size_t i) {
    const wchar_t c = value[i];
    // Control characters other than tab, line feed and carriage return need a reference.
    if (c < 0x20) {
        return c != L'\t' && c != L'\n' && c != L'\r';
    }
    if (c == 0xFFFE || c == 0xFFFF) {
        return true;
    }
    if (IsHighSurrogate(c)) {
        // A high surrogate needs a reference when it is last or is not followed by a low one.
        return i + 1 >= value.size() || !IsLowSurrogate(value[i + 1]);
    }
    // A low surrogate needs a reference when it is first or does not follow a high one.
    return IsLowSurrogate(c) && (i == 0 || !IsHighSurrogate(value[i - 1]));
}

bool StartsReferenceName(wchar_t c) {
    return IsAsciiLetter(c) || c == L'#' || c == L'_' || c == L':' || c > 127;
}

bool ContinuesReferenceName(wchar_t c) {
    return IsAsciiLetter(c) || IsDecimalDigit(c) || c == L'_' || c == L':' || c == L'-' ||
           c == L'.' || c > 127;
}

// Whether the "&" at the start of text begins a reference such as "&name;" or "&#65;".
bool BeginsReference(std::wstring_view text) {
    // For example, "&amp;" and "&#65;" begin references. "&a b;" fails at the space, and a lone
    // "&" or a name never closed by ";" also fails.
    if (text.size() < 2 || !StartsReferenceName(text[1])) {
        return false;
    }
    for (size_t i = 2; i < text.size(); ++i) {
        if (text[i] == L';') {
            return true;
        }
        if (!ContinuesReferenceName(text[i])) {
            return false;
        }
    }
    return false;
}

} // namespace

std::wstring_view XmlNameToken(std::wstring_view text, int from) {
    size_t start = static_cast<size_t>(from);
    // Leading spaces are skipped. The first remaining character always starts the token, even if
    // it would end one, so "<a>" yields "<a".
    while (start < text.size() && IsXmlSpace(text[start])) {
        ++start;
    }
    if (start >= text.size()) {
        return {};
    }
    size_t end = start + 1;
    while (end < text.size() && !IsNameTokenEnd(text[end])) {
        ++end;
    }
    return text.substr(start, end - start);
}

bool XmlNameMatches(std::wstring_view name, std::wstring_view wanted) {
    // name must be a prefix of wanted followed by its end or by ' ', '=', '/', '[' or ']'. For
    // example, "item" matches "item[2]" and "item/x" but not "items".
    if (!wanted.starts_with(name)) {
        return false;
    }
    if (wanted.size() == name.size()) {
        return true;
    }
    const wchar_t next = wanted[name.size()];
    return next == L' ' || next == L'=' || next == L'/' || next == L'[' || next == L']';
}

bool IsWritableXmlName(std::wstring_view name) {
    // The 3 counts "</" and ">": the name's end tag must fit in kXmlMaxEndTagLength.
    if (name.empty() || static_cast<int>(name.size()) + 3 > kXmlMaxEndTagLength) {
        return false;
    }
    const wchar_t first = name[0];
    // The same first-character test as the scanner's start-tag check, so a written name is read
    // back as a start tag.
    if (!(first > 96 || (first >= L'A' && first <= L'Z') || first == L'_' || first == L':')) {
        return false;
    }
    for (wchar_t c : name) {
        // Characters that end a name token, quotes, "&" and control characters would all break the
        // tag when it is read back.
        if (IsNameTokenEnd(c) || c == L'"' || c == L'\'' || c == L'&' || c < 32) {
            return false;
        }
    }
    return true;
}

std::wstring XmlUnescape(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find(L'&', i);
        if (amp == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        const std::wstring_view rest = text.substr(amp);
        // Named references are tried first. Anything not recognised keeps its "&" and resumes
        // right after it, so "&foo;" stays as written.
        std::optional<Reference> reference = NamedReference(rest);
        if (!reference) {
            reference = NumericReference(rest);
        }
        if (reference) {
            out += reference->text;
            i = amp + reference->length;
        } else {
            out += L'&';
            i = amp + 1;
        }
    }
    return out;
}

std::wstring XmlEscape(std::wstring_view value, bool escapeQuotes, bool keepReferences) {
    std::wstring out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const wchar_t c = value[i];
        if (c == L'<') {
            out += L"&lt;";
        } else if (c == L'>') {
            out += L"&gt;";
        } else if (c == L'&') {
            // With keepReferences, an "&" that begins something shaped like a reference is written
            // as it is, so "&amp;" stays "&amp;" instead of becoming "&amp;amp;".
            out += keepReferences && BeginsReference(value.substr(i)) ? L"&" : L"&amp;";
        } else if (escapeQuotes && c == L'\'') {
            out += L"&apos;";
        } else if (escapeQuotes && c == L'"') {
            out += L"&quot;";
        } else if (NeedsCharacterReference(value, i)) {
            // The single unit is written in uppercase hexadecimal. A lone 0xD800 becomes
            // "&#xD800;", which NumericReference reads back as the same unit.
            out += FormatString(L"&#x%X;", static_cast<unsigned>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring XmlCDataSection(std::wstring_view value) {
    std::wstring out = L"<![CDATA[";
    size_t i = 0;
    for (size_t end = value.find(L"]]>"); end != std::wstring_view::npos;
         end = value.find(L"]]>", i)) {
        out.append(value.substr(i, end - i));
        // "]]" closes the current section, a new section opens, and the ">" goes into it. For
        // example, "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
        out += L"]]]]><![CDATA[>";
        i = end + 3;
    }
    out.append(value.substr(i));
    out += L"]]>";
    return out;
}
