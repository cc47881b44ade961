/*
 * Moves text between grid strings and clipboard memory blocks, and splits pasted text into rows of
 * fields. SplitPastedText drives the parse: a line feed opens a new row; otherwise NextField
 * returns one field and its length, and the single separator after it is dropped. NextField skips
 * leading blanks and tries QuotedField when a quote opens the field. When that quote never closes,
 * it falls back to an unquoted field trimmed at both ends.
 */
#include "ClipboardText.h"

#include "StringUtil.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <optional>

namespace {

std::wstring Trimmed(std::wstring_view field) {
    size_t first = 0;
    size_t last = field.size();
    while (first < last && std::iswspace(field[first])) {
        ++first;
    }
    while (last > first && std::iswspace(field[last - 1])) {
        --last;
    }
    return std::wstring(field.substr(first, last - first));
}

constexpr std::wstring_view kFieldEnds = L"\t,\n";

// White space before a field that is neither a separator nor a line end.
bool IsBlank(wchar_t character) {
    // Tab and line feed count as white space for iswspace, so they are excluded here; otherwise
    // the separator that ends an empty field would be skipped as leading blank.
    return std::iswspace(character) && kFieldEnds.find(character) == std::wstring_view::npos;
}

struct PastedField {
    std::wstring text;
    size_t length; // the characters it takes, up to the tab, comma or line end after it
};

// The field that opens with a quote at text[0], or nothing when the quote is never closed.
std::optional<PastedField> QuotedField(std::wstring_view text) {
    std::wstring content;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != L'"') {
            content += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == L'"') {
            content += L'"';
            ++i;
        } else {
            // Whatever stands between the closing quote and the next separator is kept, not lost.
            const size_t end = std::min(text.find_first_of(kFieldEnds, i + 1), text.size());
            // The length runs from the opening quote to the separator: for "x"y,z the content "x"
            // plus the trimmed "y" gives "xy", with length 4.
            return PastedField{content + Trimmed(text.substr(i + 1, end - i - 1)), end};
        }
    }
    return std::nullopt;
}

PastedField NextField(std::wstring_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    if (start < text.size() && text[start] == L'"') {
        if (std::optional<PastedField> quoted = QuotedField(text.substr(start))) {
            // QuotedField counts from the quote, so the skipped blanks are added to give a length
            // measured from the start of text.
            quoted->length += start;
            return *quoted;
        }
    }
    // An unquoted field runs to the first tab, comma or line feed, or to the end; the carriage
    // return of a CR LF ending is white space and is trimmed away.
    const size_t end = std::min(text.find_first_of(kFieldEnds), text.size());
    return {Trimmed(text.substr(0, end)), end};
}

} // namespace

std::wstring TextOfUnicodeBlock(HGLOBAL block) {
    if (!block) {
        return {};
    }
    const SIZE_T characters = GlobalSize(block) / sizeof(wchar_t);
    const wchar_t* data = static_cast<const wchar_t*>(GlobalLock(block));
    if (!data) {
        return {};
    }
    SIZE_T length = 0;
    while (length < characters && data[length] != L'\0') {
        ++length;
    }
    std::wstring text(data, length);
    GlobalUnlock(block);
    return text;
}

HGLOBAL NewUnicodeBlock(std::wstring_view text) {
    // One extra character holds the terminator; GMEM_ZEROINIT already zeroes it, so only the text
    // is copied.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) {
        return nullptr;
    }
    void* data = GlobalLock(block);
    if (!data) {
        // A block that cannot be locked is freed here, so a null return leaves the caller nothing
        // to free.
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

std::wstring CopiedField(std::wstring_view text) {
    // Plain means no separator, line break or quote, and no white space at either end, which
    // trimming on paste would lose; " a" is therefore quoted.
    const bool plain =
        text.find_first_of(L"\t,\r\n\"") == std::wstring_view::npos &&
        (text.empty() || (!std::iswspace(text.front()) && !std::iswspace(text.back())));
    return plain ? std::wstring(text) : QuotedWithDoubledQuotes(text);
}

std::vector<std::vector<std::wstring>> SplitPastedText(std::wstring_view text) {
    // Starts with one empty row, so fields before any line feed have a row; empty text gives one
    // row with no fields.
    std::vector<std::vector<std::wstring>> lines(1);
    while (!text.empty()) {
        if (text.front() == L'\n') {
            lines.emplace_back();
            text.remove_prefix(1);
            continue;
        }
        PastedField field = NextField(text);
        lines.back().push_back(std::move(field.text));
        text.remove_prefix(field.length);
        // A line feed is left for the next pass, which opens the new row. After a trailing
        // separator the text is empty, so no empty field follows.
        if (!text.empty() && text.front() != L'\n') {
            text.remove_prefix(1); // the tab or comma that ended the field
        }
    }
    return lines;
}
