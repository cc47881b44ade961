#include "CsvFile.h"

#include "DataFile.h"
#include "PathUtil.h"
#include "StdioFileEx.h"
#include "StringUtil.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// Code page of the 8-bit form, which files made by spreadsheet programs on Chinese systems use.
constexpr int kEightBitCodePage = 936;

constexpr wchar_t kLineEnd[] = L"\r\n";

struct CsvForm {
    std::wstring headerSeparators;
    std::wstring valueSeparator;
    bool acceptsGbNames;
};

const CsvForm kUnicodeForm{L" ", L"\" \"", false};
const CsvForm kEightBitForm{L",", L"\",\"", true};

bool IsExported(const RecFieldList& fields, int position) {
    return fields.IsFieldVisible(position) && !fields[position].CsvTagName.empty();
}

void TrimTrailingBlanks(std::wstring& text) {
    text.erase(text.find_last_not_of(L' ') + 1);
}

std::wstring TrimBlanks(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

std::wstring QuoteValue(const std::wstring& value) {
    std::wstring quoted = L"\"";
    for (wchar_t c : value) {
        quoted += c;
        if (c == L'"') {
            quoted += L'"';
        }
    }
    return quoted + L"\"";
}

std::wstring HeaderLine(const RecFieldList& fields, std::vector<int>& columns) {
    std::wstring header;
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (IsExported(fields, i)) {
            header += fields[i].CsvTagName + L" ";
            columns.push_back(i);
        }
    }
    TrimTrailingBlanks(header);
    return header + kLineEnd;
}

std::wstring RecordLine(const RecValue& record, const std::vector<int>& columns) {
    std::wstring line;
    for (int column : columns) {
        line += QuoteValue(record.GetValue(column)) + L" ";
    }
    TrimTrailingBlanks(line);
    for (wchar_t& c : line) {
        if (c == L'\n' || c == L'\r') {
            c = L' ';
        }
    }
    return line + kLineEnd;
}

bool WriteCsv(const std::wstring& path, const RecordList& records, const RecFieldList& fields) {
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kModeCreate | CStdioFileEx::kModeReadWrite |
                             CStdioFileEx::kShareDenyWrite | CStdioFileEx::kTypeUnicode)) {
        return false;
    }
    std::vector<int> columns;
    if (!file.WriteString(HeaderLine(fields, columns))) {
        return false;
    }
    for (const RecValue& record : records) {
        if (!file.WriteString(RecordLine(record, columns))) {
            return false;
        }
    }
    file.Close();
    return true;
}

int FindColumnField(const RecFieldList& fields, const std::wstring& name, const CsvForm& form) {
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (IsExported(fields, i) && (fields[i].CsvTagName == name ||
                                      (form.acceptsGbNames && fields[i].CsvGbTagName == name))) {
            return i;
        }
    }
    return -1;
}

// The column map of the header; empty when no piece names a field.
std::vector<int> ReadColumns(const std::wstring& header, const RecFieldList& fields,
                             const CsvForm& form) {
    std::vector<std::wstring> pieces;
    SplitString(header, pieces, form.headerSeparators);
    std::vector<int> columns;
    bool anyMatched = false;
    for (const std::wstring& piece : pieces) {
        columns.push_back(FindColumnField(fields, Unquote(piece), form));
        anyMatched = anyMatched || columns.back() >= 0;
    }
    return anyMatched ? columns : std::vector<int>{};
}

// The values of a line between the separators. With doubledQuotes a doubled quote is one quote
// and a lone quote that starts no separator makes the line unreadable this way (none); without,
// every quote is kept as it is.
std::optional<std::vector<std::wstring>>
SplitValues(std::wstring_view text, std::wstring_view separator, bool doubledQuotes) {
    std::vector<std::wstring> values;
    size_t position = 0;
    while (position < text.size()) {
        std::wstring& value = values.emplace_back();
        bool separated = false;
        while (position < text.size() && !separated) {
            if (text[position] == L'"') {
                if (text.substr(position, separator.size()) == separator) {
                    position += separator.size();
                    separated = true;
                    continue;
                }
                if (doubledQuotes) {
                    if (position + 1 >= text.size() || text[position + 1] != L'"') {
                        return std::nullopt;
                    }
                    ++position;
                }
            }
            value += text[position++];
        }
        if (!separated) {
            break;
        }
    }
    return values;
}

RecValue ParseRecordLine(const std::wstring& line, const std::vector<int>& columns,
                         const RecFieldList& fields, const CsvForm& form,
                         const CsvValueCleanup& cleanup) {
    const std::wstring text = Unquote(TrimBlanks(line));
    // Files written before quotes were doubled hold lone quotes; they read as they always did.
    std::optional<std::vector<std::wstring>> values = SplitValues(text, form.valueSeparator, true);
    if (!values) {
        values = SplitValues(text, form.valueSeparator, false);
    }
    RecValue record;
    for (size_t column = 0; column < values->size() && column < columns.size(); ++column) {
        if (columns[column] >= 0) {
            const int field = columns[column];
            record.SetValue(field, cleanup((*values)[column], fields[field]));
        }
    }
    return record;
}

} // namespace

int ExportCsv(const std::wstring& path, const RecordList& records, const RecFieldList& fields) {
    const std::wstring partial = CreateSiblingFile(path);
    if (partial.empty()) {
        return kResultFileUnwritable;
    }
    if (!WriteCsv(partial, records, fields) ||
        !MoveFileExW(partial.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(partial.c_str());
        return kResultFileUnwritable;
    }
    return 0;
}

int ImportCsv(const std::wstring& path, RecordList& records, const RecFieldList& fields,
              const CsvValueCleanup& cleanup) {
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kModeRead | CStdioFileEx::kShareDenyNone |
                             CStdioFileEx::kTypeText)) {
        return kResultCsvUnreadable;
    }
    if (!file.IsUnicodeFile()) {
        file.SetCodePage(kEightBitCodePage);
    }
    const CsvForm& form = file.IsUnicodeFile() ? kUnicodeForm : kEightBitForm;
    std::wstring line;
    if (!file.ReadString(line)) {
        return file.ReadFailed() ? kResultCsvUnreadable : kResultCsvNoKnownColumns;
    }
    const std::vector<int> columns = ReadColumns(line, fields, form);
    if (columns.empty()) {
        return kResultCsvNoKnownColumns;
    }
    RecordList read;
    while (file.ReadString(line)) {
        read.push_back(ParseRecordLine(line, columns, fields, form, cleanup));
    }
    // A file that could not be read to its end is not imported in part.
    if (file.ReadFailed()) {
        return kResultCsvUnreadable;
    }
    records.splice(records.end(), read);
    return 0;
}
