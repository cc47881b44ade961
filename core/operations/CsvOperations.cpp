// The CSV operations: export and import of one storage's records (CsvFile.h), announced to the
// progress window by the storage's titles.
#include "RecordFileOperations.h"

#include "CsvFile.h"
#include "DataFile.h"
#include "RecordUtilities.h"
#include "SmsTextRules.h"

#include <functional>

namespace {

using ImportedRecordsFix = std::function<void(RecordList& imported)>;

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
    const int result = ImportCsv(path, imported, fields, &NormalizeCsvValue);
    if (result == kResultSuccess) {
        if (fix) {
            fix(imported);
        }
        records.swap(imported);
    } else if (result == kResultCsvNoKnownColumns) {
        app.ShowProgressMessage(kStrCsvNoKnownColumns);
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
