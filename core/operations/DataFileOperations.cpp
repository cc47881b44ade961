// The data-file operations: each save and load of one storage announced to the progress window
// by its titles around the record document work of DataFile.h, and the file coder reached through
// a client of its own for every call.
#include "RecordFileOperations.h"

#include "CompanionCodes.h"
#include "DataFile.h"
#include "PathUtil.h"
#include "SmsTextRules.h"
#include "StringUtil.h"
#include "ZentabrelClient.h"

#include <functional>

namespace {

// save: the document work of SaveRecordsToDocument or AddRecordsToDocument on the storage.
int SaveAnnounced(IOperationHost& app, std::optional<StorageIndex> storage,
                  const RecordList& records, const std::function<int(StorageIndex)>& save) {
    if (!storage) {
        return kResultDocumentUnreadable;
    }
    // Nothing to add: the document keeps the storage's empty element, unannounced.
    if (records.empty()) {
        return kResultSuccess;
    }
    const int title = GetDataFileTitles(*storage).save;
    app.BeginProgressOperation(title);
    const int result = save(*storage);
    app.EndProgressOperation(title, result);
    return result;
}

// The step and the start of the bar come with the announced count, which the document tells
// only to the first position report.
RecordLoadProgress ProgressOfLoad(IOperationHost& app, bool& startPending) {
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

int LoadAnnounced(IOperationHost& app, std::optional<StorageIndex> storage,
                  const std::wstring& path, RecordList& records, RecFieldList& fields) {
    if (!storage) {
        return kResultDocumentUnreadable;
    }
    const int title = GetDataFileTitles(*storage).load;
    app.BeginProgressOperation(title);
    bool startPending = false;
    // A document that cannot be read leaves the list as it was.
    const int result =
        LoadRecordsFromDocument(*storage, path, records, fields, ProgressOfLoad(app, startPending));
    if (result == kResultDocumentUnreadable) {
        app.ShowProgressMessage(kStrDataFileUnreadable);
    }
    if (result == kResultSuccess && kStorages.at(*storage).Kind == kDataKindSms) {
        for (RecValue& record : records) {
            SetSmsBoxFromStatus(record);
        }
    }
    app.EndProgressOperation(title, result);
    return result;
}

// A text that names the data file, for the progress window's warning line.
std::wstring TextNamingFile(IOperationHost& host, int textId, const std::wstring& dataFilePath) {
    return WithValues(host.GetText(textId), {GetFileName(dataFilePath)});
}

} // namespace

int SaveStorageRecords(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                       const RecordList& records, const RecFieldList& fields) {
    return SaveAnnounced(host, StorageOfKind(kind, sub), records, [&](StorageIndex storage) {
        return SaveRecordsToDocument(storage, path, records, fields);
    });
}

int SaveStorageRecords(IOperationHost& host, DataKind kind, int sub, CXmlDocument& document,
                       const RecordList& records, const RecFieldList& fields) {
    return SaveAnnounced(host, StorageOfKind(kind, sub), records, [&](StorageIndex storage) {
        return AddRecordsToDocument(storage, document, records, fields);
    });
}

int LoadStorageRecords(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                       RecordList& records, RecFieldList& fields) {
    return LoadAnnounced(host, StorageOfKind(kind, sub), path, records, fields);
}

int EncodeDataFileByCoder(const std::wstring& inPath, const std::wstring& outPath) {
    CZentabrelClient coder;
    return EncodeDataFile(
        [&coder](const std::wstring& in, const std::wstring& out) { return coder.Encode(in, out); },
        inPath, outPath);
}

int DecodeDataFileByCoder(IOperationHost& host, const std::wstring& inPath,
                          const std::wstring& outPath) {
    CZentabrelClient coder;
    const int result = DecodeDataFile(
        [&coder](const std::wstring& in, const std::wstring& out) {
            return coder.Decode(in, out, kMaxRecordDocumentBytes);
        },
        inPath, outPath);
    // A coder that cannot be created has said so itself.
    if (result != kResultSuccess && result != kZentabrelClientFailed) {
        host.SetProgressTitle(TextNamingFile(host, kStrDataFileUnreadableNamed, inPath));
    }
    return result;
}

int CheckDataFileOfKind(IOperationHost& host, DataKind kind, const std::wstring& documentPath,
                        const std::wstring& dataFilePath) {
    int count = 0;
    const int result = CountRecordsOfKind(kind, documentPath, count);
    if (result != kResultSuccess) {
        host.SetProgressTitle(TextNamingFile(host, kStrDataFileUnreadableNamed, dataFilePath));
        return result;
    }
    if (count == 0) {
        host.SetProgressTitle(TextNamingFile(host, kStrDataFileOfOtherKind, dataFilePath));
        return kResultNoRecordsOfKind;
    }
    return kResultSuccess;
}
