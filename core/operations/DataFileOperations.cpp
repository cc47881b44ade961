// The data-file operations of CTavikApp: each save and load of one storage announced to the
// progress window by its titles around the record document work of DataFile.h, and the file
// coder reached through a client of its own for every call.
#include "TavikApp.h"

#include "DataFile.h"
#include "RecordFileOperations.h"
#include "ZentabrelClient.h"

namespace {

int SaveAnnounced(CTavikApp& app, std::optional<StorageIndex> storage, const std::wstring& path,
                  const RecordList& records, const RecFieldList& fields) {
    if (!storage) {
        return kResultDocumentUnreadable;
    }
    // Nothing to add: the document keeps the storage's empty element, unannounced.
    if (records.empty()) {
        return kResultSuccess;
    }
    const int title = GetDataFileTitles(*storage).save;
    app.BeginProgressOperation(title);
    const int result = SaveRecordsToDocument(*storage, path, records, fields);
    app.EndProgressOperation(title, result);
    return result;
}

// The step and the start of the bar come with the announced count, which the document tells
// only to the first position report.
RecordLoadProgress ProgressOfLoad(CTavikApp& app, bool& startPending) {
    return {[&app, &startPending](int stepId) {
                app.SetProgressStep(stepId);
                startPending = true;
            },
            [&app, &startPending](int total, int done) {
                if (startPending) {
                    startPending = false;
                    app.SetProgress(total, 0);
                }
                app.SetProgress(total, done);
            }};
}

int LoadAnnounced(CTavikApp& app, std::optional<StorageIndex> storage, const std::wstring& path,
                  RecordList& records, RecFieldList& fields) {
    if (!storage) {
        return kResultDocumentUnreadable;
    }
    const int title = GetDataFileTitles(*storage).load;
    app.BeginProgressOperation(title);
    bool startPending = false;
    // A document that cannot be read leaves the list as it was.
    const int result =
        LoadRecordsFromDocument(*storage, path, records, fields, ProgressOfLoad(app, startPending));
    if (result == kResultSuccess && kStorages.at(*storage).SystemDef == kSystemDefSms) {
        for (RecValue& record : records) {
            SetSmsBoxFromStatus(record);
        }
    }
    app.EndProgressOperation(title, result);
    return result;
}

} // namespace

std::wstring CTavikApp::GetTempRecordFilePath() {
    return ::GetTempRecordFilePath();
}

void CTavikApp::DeleteTempRecordFile() {
    ::DeleteTempRecordFile();
}

int CTavikApp::CreateDataDocument(const std::wstring& path) {
    return ::CreateDataDocument(path);
}

int CTavikApp::MarkDataComplete(const std::wstring& path) {
    return ::MarkDataComplete(path);
}

int CTavikApp::EncodeDataFile(const std::wstring& inPath, const std::wstring& outPath) {
    CZentabrelClient coder;
    return ::EncodeDataFile(
        [&coder](const std::wstring& in, const std::wstring& out) { return coder.Encode(in, out); },
        inPath, outPath);
}

int CTavikApp::DecodeDataFile(const std::wstring& inPath, const std::wstring& outPath) {
    CZentabrelClient coder;
    return ::DecodeDataFile(
        [&coder](const std::wstring& in, const std::wstring& out) { return coder.Decode(in, out); },
        inPath, outPath);
}

int CTavikApp::SavePhoneBookRecords(int sub, const std::wstring& path, const RecordList& records,
                                    const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kPhoneBookStorages, sub), path, records, fields);
}

int CTavikApp::SaveSmsRecords(int sub, const std::wstring& path, const RecordList& records,
                              const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kSmsStorages, sub), path, records, fields);
}

int CTavikApp::SaveCallHistoryRecords(int sub, const std::wstring& path, const RecordList& records,
                                      const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kCallHistoryStorages, sub), path, records, fields);
}

int CTavikApp::SaveCalendarRecords(int sub, const std::wstring& path, const RecordList& records,
                                   const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kCalendarStorages, sub), path, records, fields);
}

int CTavikApp::SaveTodoRecords(int sub, const std::wstring& path, const RecordList& records,
                               const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kTodoStorages, sub), path, records, fields);
}

int CTavikApp::SaveNotepadRecords(int sub, const std::wstring& path, const RecordList& records,
                                  const RecFieldList& fields) {
    return SaveAnnounced(*this, StorageOfKind(kNotepadStorages, sub), path, records, fields);
}

int CTavikApp::LoadPhoneBookRecords(int sub, const std::wstring& path, RecordList& records,
                                    RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kPhoneBookStorages, sub), path, records, fields);
}

int CTavikApp::LoadSmsRecords(int sub, const std::wstring& path, RecordList& records,
                              RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kSmsStorages, sub), path, records, fields);
}

int CTavikApp::LoadCallHistoryRecords(int sub, const std::wstring& path, RecordList& records,
                                      RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kCallHistoryStorages, sub), path, records, fields);
}

int CTavikApp::LoadCalendarRecords(int sub, const std::wstring& path, RecordList& records,
                                   RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kCalendarStorages, sub), path, records, fields);
}

int CTavikApp::LoadTodoRecords(int sub, const std::wstring& path, RecordList& records,
                               RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kTodoStorages, sub), path, records, fields);
}

int CTavikApp::LoadNotepadRecords(int sub, const std::wstring& path, RecordList& records,
                                  RecFieldList& fields) {
    return LoadAnnounced(*this, StorageOfKind(kNotepadStorages, sub), path, records, fields);
}
