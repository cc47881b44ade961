#include "CsvFile.h"

#include "CsvRecordReader.h"
#include "PathUtil.h"
#include "StdioFileEx.h"
#include "StringUtil.h"

#include <algorithm>
#include <vector>

namespace {

// Code page of the comma form without a byte-order mark, which spreadsheet programs on Chinese
// systems write.
constexpr int kEightBitCodePage = 936;

constexpr wchar_t kLineEnd[] = L"\r\n";

struct CsvForm {
    std::wstring headerSeparators;
    CsvValueForm values;
    bool acceptsGbNames;
};

// The program's own form, UTF-16, and the comma form of files from elsewhere.
const CsvForm kUnicodeForm{L" ", {L' ', false}, false};
const CsvForm kCommaForm{L",", {L',', true}, true};

bool IsExported(const RecFieldList& fields, int position) {
    return fields.IsFieldVisible(position) && !fields[position].CsvTagName.empty();
}

void TrimTrailingBlanks(std::wstring& text) {
    text.erase(text.find_last_not_of(L' ') + 1);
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

// A value's line breaks stay inside its quotes: the import reads them back as part of it.
std::wstring RecordLine(const RecValue& record, const std::vector<int>& columns) {
    std::wstring line;
    for (int column : columns) {
        line += QuotedWithDoubledQuotes(record.GetValue(column)) + L" ";
    }
    TrimTrailingBlanks(line);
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

bool NamesField(const RecField_s& field, const std::wstring& name, const CsvForm& form) {
    return !field.CsvTagName.empty() &&
           (field.CsvTagName == name || (form.acceptsGbNames && field.CsvGbTagName == name));
}

int FindColumnField(const RecFieldList& fields, const std::wstring& name, const CsvForm& form) {
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (IsExported(fields, i) && NamesField(fields[i], name, form)) {
            return i;
        }
    }
    return -1;
}

// A column of a field that the list has but does not show (one the phone lacks) is known: a
// file exported with another phone holds it, and its values are skipped.
bool IsKnownColumn(const RecFieldList& fields, const std::wstring& name, const CsvForm& form) {
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (NamesField(fields[i], name, form)) {
            return true;
        }
    }
    return false;
}

// The column that every file of the list must have: the first that the export writes, the field
// that tells its records apart (the name of a contact, the subject of an appointment).
int KeyColumnField(const RecFieldList& fields) {
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (IsExported(fields, i)) {
            return i;
        }
    }
    return -1;
}

struct CsvHeader {
    // For each column of the file, the position of the shown field it names, or -1.
    std::vector<int> columns;
    // The names of the columns that no field of the list has, in the file's order.
    std::vector<std::wstring> unknown;
};

CsvHeader ReadHeader(const std::wstring& line, const RecFieldList& fields, const CsvForm& form) {
    std::vector<std::wstring> pieces;
    SplitString(line, pieces, form.headerSeparators);
    CsvHeader header;
    for (const std::wstring& piece : pieces) {
        const std::wstring name = Unquote(piece);
        header.columns.push_back(FindColumnField(fields, name, form));
        // A column without a name is no other kind's: its values are skipped.
        if (header.columns.back() < 0 && !name.empty() && !IsKnownColumn(fields, name, form)) {
            header.unknown.push_back(name);
        }
    }
    return header;
}

// Only a header of the list's own kind is read: one of another kind shares a column or two with
// it (Name, Number, Date, Time, Subject), and its values would land in the wrong fields.
int CheckHeader(const CsvHeader& header, const RecFieldList& fields,
                std::vector<std::wstring>& namedColumns) {
    const auto& columns = header.columns;
    if (std::none_of(columns.begin(), columns.end(), [](int field) { return field >= 0; })) {
        return kResultCsvNoKnownColumns;
    }
    if (!header.unknown.empty()) {
        namedColumns = header.unknown;
        return kResultCsvUnknownColumns;
    }
    const int key = KeyColumnField(fields);
    if (std::find(columns.begin(), columns.end(), key) == columns.end()) {
        namedColumns = {fields[key].CsvTagName};
        return kResultCsvNoKeyColumn;
    }
    return kResultSuccess;
}

RecValue RecordOf(const std::vector<std::wstring>& values, const std::vector<int>& columns,
                  const RecFieldList& fields, const CsvValueCleanup& cleanup) {
    RecValue record;
    for (size_t column = 0; column < values.size() && column < columns.size(); ++column) {
        if (columns[column] >= 0) {
            const int field = columns[column];
            record.SetValue(field, cleanup(values[column], fields[field]));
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
              const CsvValueCleanup& cleanup, std::vector<std::wstring>& namedColumns) {
    namedColumns.clear();
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kModeRead | CStdioFileEx::kShareDenyNone |
                             CStdioFileEx::kTypeText)) {
        return kResultCsvUnreadable;
    }
    // For a file without a byte-order mark: the mark of UTF-8 chooses UTF-8 over it.
    file.SetCodePage(kEightBitCodePage);
    const CsvForm& form = file.IsUnicodeFile() ? kUnicodeForm : kCommaForm;
    std::wstring line;
    if (!file.ReadString(line)) {
        return file.ReadFailed() ? kResultCsvUnreadable : kResultCsvNoKnownColumns;
    }
    const CsvHeader header = ReadHeader(line, fields, form);
    const int checked = CheckHeader(header, fields, namedColumns);
    if (checked != kResultSuccess) {
        return checked;
    }
    RecordList read;
    CCsvRecordReader reader(file, form.values);
    std::vector<std::wstring> values;
    while (reader.Read(values)) {
        read.push_back(RecordOf(values, header.columns, fields, cleanup));
    }
    // A file that could not be read to its end is not imported in part.
    if (file.ReadFailed()) {
        return kResultCsvUnreadable;
    }
    records.splice(records.end(), read);
    return 0;
}
