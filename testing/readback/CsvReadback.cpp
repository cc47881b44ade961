#include "CsvReadback.h"

#include "CodedFile.h"

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr std::wstring_view kLineEnd = L"\r\n";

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

// "a" "b""c" "" gives a, b"c and the empty value.
bool ReadQuotedValues(const std::wstring& line, std::vector<std::wstring>& values) {
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] != L'"') {
            return false;
        }
        std::wstring value;
        for (++at;; ++at) {
            if (at >= line.size()) {
                return false;
            }
            if (line[at] == L'"') {
                if (at + 1 < line.size() && line[at + 1] == L'"') {
                    value += L'"';
                    ++at;
                    continue;
                }
                break;
            }
            value += line[at];
        }
        values.push_back(value);
        ++at; // the closing quote
        if (at == line.size()) {
            break;
        }
        // One blank, and another value after it.
        if (line[at] != L' ' || at + 1 == line.size()) {
            return false;
        }
        ++at;
    }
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
        text += static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8);
    }
    if (text.empty() || text[0] != kByteOrderMark) {
        error = "the file does not begin with the byte-order mark of UTF-16 (little-endian)";
        return false;
    }
    size_t start = 1;
    for (int line = 1; start < text.size(); ++line) {
        const size_t end = text.find(kLineEnd, start);
        if (end == std::wstring::npos) {
            error = "line " + std::to_string(line) + " does not end with CR LF";
            return false;
        }
        const std::wstring content = text.substr(start, end - start);
        start = end + kLineEnd.size();
        if (line == 1) {
            csv.header = SplitAtBlanks(content);
        } else if (!ReadQuotedValues(content, csv.rows.emplace_back())) {
            error = "line " + std::to_string(line) + " is not quoted values separated by blanks";
            return false;
        }
    }
    return true;
}
