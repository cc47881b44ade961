// The data-file operations: each save and load of one storage announced to the progress window
// by its titles around the record document work of DataFile.h, and the file coder reached through
// a client of its own for every call. A failure of the machine is told as such, naming the file
// and the system's reason; only a file whose contents are wrong is told to be damaged.
#include "RecordFileOperations.h"

#include "CompanionCodes.h"
#include "DataFile.h"
#include "PathUtil.h"
#include "SmsTextRules.h"
#include "StringUtil.h"
#include "ZentabrelClient.h"

#include <functional>
#include <vector>

namespace {

// In the progress window's warning line; nothing when the failure lay in a file's contents.
void TellMachineFailure(IOperationHost& host, const FileFailure& failure) {
    if (!failure.IsSet()) {
        return;
    }
    const std::vector<std::wstring> values = {failure.path, failure.reason};
    if (failure.access == FileFailure::Access::kRead) {
        host.SetProgressTitle(WithValues(host.GetText(kStrFileNotReadable), values));
    } else {
        host.SetProgressTitle(WithValues(host.GetText(kStrFileNotWritable), values));
    }
}

// Runs file work that describes a failure of the machine, and tells that failure.
int TellingMachineFailure(IOperationHost& host, const std::function<int(FileFailure*)>& work) {
    FileFailure failure;
    const int result = work(&failure);
    TellMachineFailure(host, failure);
    return result;
}

// The coder's two directions through one client; a decoded document may hold what a phone's
// records can make, no more.
FileCoder CoderCalls(CZentabrelClient& coder) {
    return {[&coder](const std::wstring& in, const std::wstring& out, FileFailure* failure) {
                return coder.Encode(in, out, failure);
            },
            [&coder](const std::wstring& in, const std::wstring& out, FileFailure* failure) {
                return coder.Decode(in, out, kMaxRecordDocumentBytes, failure);
            }};
}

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
    FileFailure failure;
    const int result = LoadRecordsFromDocument(*storage, path, records, fields,
                                               ProgressOfLoad(app, startPending), &failure);
    if (failure.IsSet()) {
        TellMachineFailure(app, failure);
    } else if (result == kResultDocumentUnreadable) {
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
        return TellingMachineFailure(host, [&](FileFailure* failure) {
            return SaveRecordsToDocument(storage, path, records, fields, failure);
        });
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

int StartRecordDocument(IOperationHost& host, const std::wstring& path) {
    return TellingMachineFailure(
        host, [&](FileFailure* failure) { return CreateDataDocument(path, failure); });
}

int WriteRecordDocument(IOperationHost& host, CXmlDocument& document, const std::wstring& path) {
    return TellingMachineFailure(
        host, [&](FileFailure* failure) { return SaveDataDocument(document, path, failure); });
}

int MarkRecordDocumentComplete(IOperationHost& host, const std::wstring& path) {
    return TellingMachineFailure(
        host, [&](FileFailure* failure) { return MarkDataComplete(path, failure); });
}

int ReadRecordDocumentComplete(IOperationHost& host, const std::wstring& path, bool& complete) {
    return TellingMachineFailure(
        host, [&](FileFailure* failure) { return ReadDataComplete(path, complete, failure); });
}

int EncodeDataFileByCoder(IOperationHost& host, const std::wstring& inPath,
                          const std::wstring& outPath) {
    CZentabrelClient coder;
    const int result = TellingMachineFailure(host, [&](FileFailure* failure) {
        return EncodeDataFile(CoderCalls(coder), inPath, outPath, failure);
    });
    if (result == kResultDataFileNotReadBack) {
        host.SetProgressTitle(TextNamingFile(host, kStrDataFileNotReadBack, outPath));
    }
    return result;
}

int DecodeDataFileByCoder(IOperationHost& host, const std::wstring& inPath,
                          const std::wstring& outPath) {
    CZentabrelClient coder;
    FileFailure failure;
    const int result = DecodeDataFile(CoderCalls(coder).decode, inPath, outPath, &failure);
    // A coder that cannot be created has said so itself.
    if (failure.IsSet()) {
        TellMachineFailure(host, failure);
    } else if (result != kResultSuccess && result != kZentabrelClientFailed) {
        host.SetProgressTitle(TextNamingFile(host, kStrDataFileUnreadableNamed, inPath));
    }
    return result;
}

int CheckDataFileOfKind(IOperationHost& host, DataKind kind, const std::wstring& documentPath,
                        const std::wstring& dataFilePath) {
    int count = 0;
    FileFailure failure;
    const int result = CountRecordsOfKind(kind, documentPath, count, &failure);
    if (failure.IsSet()) {
        TellMachineFailure(host, failure);
        return result;
    }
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
