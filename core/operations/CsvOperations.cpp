// The CSV operations of CTavikApp: export and import of one storage's records (CsvFile.h), and
// the wrappers per data kind that announce them to the progress window by the storage's titles.
#include "TavikApp.h"

#include "CsvFile.h"
#include "DataFile.h"
#include "RecordFileOperations.h"

#include <functional>

namespace {

using ImportedRecordsFix = std::function<void(RecordList& imported)>;

int ExportAnnounced(CTavikApp& app, std::optional<StorageIndex> storage, const std::wstring& path,
                    const RecordList& records, const RecFieldList& fields) {
    if (!storage) {
        return kResultNotHandled;
    }
    // Nothing to export: no file is written and nothing is announced.
    if (records.empty()) {
        return kResultSuccess;
    }
    const int title = GetDataFileTitles(*storage).save;
    app.BeginProgressOperation(title);
    const int result = app.ExportCsv(path, records, fields);
    app.EndProgressOperation(title, result);
    return result;
}

// The import replaces the list only once the file was read: a file that cannot be opened must
// not cost the editor the records it holds.
int ImportAnnounced(CTavikApp& app, std::optional<StorageIndex> storage, const std::wstring& path,
                    RecordList& records, const RecFieldList& fields,
                    const ImportedRecordsFix& fix = {}) {
    if (!storage) {
        return kResultNotHandled;
    }
    const int title = GetDataFileTitles(*storage).load;
    app.BeginProgressOperation(title);
    RecordList imported;
    const int result = app.ImportCsv(path, imported, fields);
    if (result == kResultSuccess) {
        if (fix) {
            fix(imported);
        }
        records.swap(imported);
    }
    app.EndProgressOperation(title, result);
    return result;
}

} // namespace

int CTavikApp::ExportCsv(const std::wstring& path, const RecordList& records,
                         const RecFieldList& fields) {
    return ::ExportCsv(path, records, fields);
}

int CTavikApp::ImportCsv(const std::wstring& path, RecordList& records,
                         const RecFieldList& fields) {
    return ::ImportCsv(path, records, fields, &CTavikApp::NormalizeCsvValue);
}

int CTavikApp::ExportPhoneBookCsv(int storage, const std::wstring& path, const RecordList& records,
                                  const RecFieldList& fields) {
    return ExportAnnounced(*this, StorageOfKind(kPhoneBookStorages, storage), path, records,
                           fields);
}

int CTavikApp::ExportSmsCsv(int storage, const std::wstring& path, const RecordList& records,
                            const RecFieldList& fields) {
    return ExportAnnounced(*this, StorageOfKind(kSmsStorages, storage), path, records, fields);
}

int CTavikApp::ExportCalendarCsv(int storage, const std::wstring& path, const RecordList& records,
                                 const RecFieldList& fields) {
    return ExportAnnounced(*this, StorageOfKind(kCalendarStorages, storage), path, records, fields);
}

int CTavikApp::ExportTodoCsv(int storage, const std::wstring& path, const RecordList& records,
                             const RecFieldList& fields) {
    return ExportAnnounced(*this, StorageOfKind(kTodoStorages, storage), path, records, fields);
}

int CTavikApp::ExportNotepadCsv(int storage, const std::wstring& path, const RecordList& records,
                                const RecFieldList& fields) {
    return ExportAnnounced(*this, StorageOfKind(kNotepadStorages, storage), path, records, fields);
}

int CTavikApp::ImportPhoneBookCsv(int storage, const std::wstring& path, RecordList& records,
                                  RecFieldList& fields) {
    return ImportAnnounced(*this, StorageOfKind(kPhoneBookStorages, storage), path, records,
                           fields);
}

int CTavikApp::ImportSmsCsv(int storage, const std::wstring& path, RecordList& records,
                            RecFieldList& fields, int boxChoice) {
    // A file keeps what the user sees of an SMS; the fields derived from it and the box are
    // worked out again as for a record the user entered.
    const ImportedRecordsFix fillSmsFields = [&](RecordList& imported) {
        for (RecValue& record : imported) {
            FillSmsFields(record, fields, storage, boxChoice, 1);
            SetSmsBoxFromStatus(record);
        }
    };
    return ImportAnnounced(*this, StorageOfKind(kSmsStorages, storage), path, records, fields,
                           fillSmsFields);
}

int CTavikApp::ImportCalendarCsv(int storage, const std::wstring& path, RecordList& records,
                                 RecFieldList& fields) {
    return ImportAnnounced(*this, StorageOfKind(kCalendarStorages, storage), path, records, fields);
}

int CTavikApp::ImportTodoCsv(int storage, const std::wstring& path, RecordList& records,
                             RecFieldList& fields) {
    return ImportAnnounced(*this, StorageOfKind(kTodoStorages, storage), path, records, fields);
}

int CTavikApp::ImportNotepadCsv(int storage, const std::wstring& path, RecordList& records,
                                RecFieldList& fields) {
    return ImportAnnounced(*this, StorageOfKind(kNotepadStorages, storage), path, records, fields);
}
