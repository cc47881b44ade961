// The CSV operations: export and import of one storage's records (CsvFile.h), announced to the
// progress window by the storage's titles.
#include "RecordFileOperations.h"

#include "CsvFile.h"
#include "DataFile.h"
#include "RecordUtilities.h"
#include "SmsTextRules.h"
#include "StringUtil.h"

#include <functional>

namespace {

using ImportedRecordsFix = std::function<void(RecordList& imported)>;

// The names come from the file: a header of noise must not make the message longer than the
// progress window's warning line shows, nor cut it at a character a window does not show.
constexpr size_t kColumnsNamed = 3;
constexpr size_t kColumnNameLength = 20;

std::wstring ShownColumnName(const std::wstring& name) {
    std::wstring shown = name.substr(0, kColumnNameLength);
    for (wchar_t& c : shown) {
        if (c < L' ') {
            c = L'?';
        }
    }
    return name.size() > kColumnNameLength ? shown + L"..." : shown;
}

std::wstring ColumnList(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (size_t i = 0; i < names.size() && i < kColumnsNamed; ++i) {
        list += (i == 0 ? L"" : L", ") + ShownColumnName(names[i]);
    }
    return names.size() > kColumnsNamed ? list + L", ..." : list;
}

// What the user is told of a file that was not imported; nothing for a file that could not be
// read, which the result itself reports.
void TellRefusal(IOperationHost& app, int result, const std::vector<std::wstring>& namedColumns) {
    if (result == kResultCsvNoKnownColumns) {
        app.ShowProgressMessage(kStrCsvNoKnownColumns);
    } else if (result == kResultCsvUnknownColumns) {
        app.SetProgressTitle(
            WithValues(app.GetText(kStrCsvUnknownColumns), {ColumnList(namedColumns)}));
    } else if (result == kResultCsvNoKeyColumn) {
        app.SetProgressTitle(
            WithValues(app.GetText(kStrCsvNoKeyColumn), {ShownColumnName(namedColumns.front())}));
    }
}

int ExportAnnounced(IOperationHost& app, std::optional<StorageIndex> storage,
                    const std::wstring& path, const RecordList& records,
                    const RecFieldList& fields) {
    if (!storage) {
        return kResultNotHandled;
    }
    // Nothing to export: no file is written and nothing is announced.
    if (records.empty()) {
        return kResultSuccess;
    }
    const int title = GetDataFileTitles(*storage).save;
    app.BeginProgressOperation(title);
    const int result = ExportCsv(path, records, fields);
    app.EndProgressOperation(title, result);
    return result;
}

// The import replaces the list only once the file was read: a file that cannot be opened must
// not cost the editor the records it holds.
int ImportAnnounced(IOperationHost& app, std::optional<StorageIndex> storage,
                    const std::wstring& path, RecordList& records, const RecFieldList& fields,
                    const ImportedRecordsFix& fix = {}) {
    if (!storage) {
        return kResultNotHandled;
    }
    const int title = GetDataFileTitles(*storage).load;
    app.BeginProgressOperation(title);
    RecordList imported;
    std::vector<std::wstring> namedColumns;
    const int result = ImportCsv(path, imported, fields, &NormalizeCsvValue, namedColumns);
    if (result == kResultSuccess) {
        if (fix) {
            fix(imported);
        }
        records.swap(imported);
    } else {
        TellRefusal(app, result, namedColumns);
    }
    app.EndProgressOperation(title, result);
    return result;
}

} // namespace

int ExportStorageCsv(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                     const RecordList& records, const RecFieldList& fields) {
    return ExportAnnounced(host, StorageOfKind(kind, sub), path, records, fields);
}

int ImportStorageCsv(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                     RecordList& records, const RecFieldList& fields, int boxChoice) {
    if (kind != kDataKindSms) {
        return ImportAnnounced(host, StorageOfKind(kind, sub), path, records, fields);
    }
    // A file keeps what the user sees of an SMS; the fields derived from it and the box are
    // worked out again as for a record the user entered.
    const ImportedRecordsFix fillSmsFields = [&](RecordList& imported) {
        for (RecValue& record : imported) {
            FillSmsFields(record, fields, sub, boxChoice, 1);
            SetSmsBoxFromStatus(record);
        }
    };
    return ImportAnnounced(host, StorageOfKind(kind, sub), path, records, fields, fillSmsFields);
}
