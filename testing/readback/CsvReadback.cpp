/*
 * Turns a CSV file's bytes into its header names and its rows. ReadBackCsv rebuilds UTF-16
 * characters from little-endian byte pairs, requires the byte-order mark, and splits the first
 * line with SplitAtBlanks. It then hands each following record to ReadQuotedValues, which advances
 * a shared position past the record's CR LF. Reading stops at the first record that fails, leaving
 * rows with the records read before it plus a row for the failed one.
 */
#include "CsvReadback.h"

#include "CodedFile.h"

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr std::wstring_view kLineEnd = L"\r\n";

// Each blank ends a name, so "a  b" gives a, an empty name and b, and a trailing blank gives an
// empty last name; an empty line gives none.
std::vector<std::wstring> SplitAtBlanks(const std::wstring& line) {
    std::vector<std::wstring> names;
    size_t start = 0;
    for (size_t blank; (blank = line.find(L' ', start)) != std::wstring::npos; start = blank + 1) {
        names.push_back(line.substr(start, blank - start));
    }
    if (!line.empty()) {
        names.push_back(line.substr(start));
    }
    return names;
}

// "a" "b""c" "" gives a, b"c and the empty value; at is left after the CR LF that ends the record,
// which may come after line breaks inside the quotes.
bool ReadQuotedValues(const std::wstring& text, size_t& at, std::vector<std::wstring>& values) {
    // A record that is only CR LF yields no values.
    while (text.compare(at, kLineEnd.size(), kLineEnd) != 0) {
        if (at >= text.size() || text[at] != L'"') {
            return false;
        }
        std::wstring value;
        for (++at;; ++at) {
            if (at >= text.size()) {
                return false;
            }
            if (text[at] == L'"') {
                // A doubled quote stays in the value as one quote, and the scan skips its second
                // half.
                if (at + 1 < text.size() && text[at + 1] == L'"') {
                    value += L'"';
                    ++at;
                    continue;
                }
                break;
            }
            value += text[at];
        }
        values.push_back(value);
        ++at; // the closing quote
        if (text.compare(at, kLineEnd.size(), kLineEnd) == 0) {
            break;
        }
        // One blank, and another value after it.
        if (text.compare(at, 2, L" \"") != 0) {
            return false;
        }
        ++at;
    }
    at += kLineEnd.size();
    return true;
}

} // namespace

bool ReadBackCsv(const std::filesystem::path& file, CsvReadback_s& csv, std::string& error) {
    csv = {};
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    if (bytes.size() % 2 != 0) {
        error = "the file holds an odd number of bytes, no UTF-16 text";
        return false;
    }
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Bytes 3C 00 give character 0x003C.
        text += static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8);
    }
    if (text.empty() || text[0] != kByteOrderMark) {
        error = "the file does not begin with the byte-order mark of UTF-16 (little-endian)";
        return false;
    }
    if (text.size() == 1) {
        return true; // the mark alone
    }
    // The search starts after the mark, so the mark is not part of the first name.
    const size_t headerEnd = text.find(kLineEnd, 1);
    if (headerEnd == std::wstring::npos) {
        error = "the header line does not end with CR LF";
        return false;
    }
    csv.header = SplitAtBlanks(text.substr(1, headerEnd - 1));
    size_t at = headerEnd + kLineEnd.size();
    for (int record = 1; at < text.size(); ++record) {
        if (!ReadQuotedValues(text, at, csv.rows.emplace_back())) {
            error = "record " + std::to_string(record) +
                    " is not quoted values separated by blanks and ended by CR LF";
            return false;
        }
    }
    return true;
}
