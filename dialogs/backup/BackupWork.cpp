#include "BackupWork.h"

#include "DataFile.h"
#include "PathUtil.h"
#include "RecordFileOperations.h"
#include "StorageOperations.h"
#include "StringUtil.h"
#include "WindowTextIds.h"
#include "XmlDocument.h"

namespace {

struct ChoiceStorages {
    StorageIndex first;
    int count;
};

constexpr std::array<ChoiceStorages, kChoiceCount> kChoiceStorages = {{
    {kStoragePbMe, 1},
    {kStoragePbSim1, 1},
    {kStoragePbSim2, 1},
    {kStorageSmsMe, 1},
    {kStorageSmsSim1, 1},
    {kStorageSmsSim2, 1},
    {kStorageChMissed, 3},
    {kStorageCalendar, 1},
    {kStorageTodo, 1},
    {kStorageNotepad, 1},
}};

DataKind KindOf(StorageIndex storage) {
    return kStorages.at(storage).Kind;
}

// The temporary record document is removed on every way out of an operation.
class CTempRecordFileRemoval {
public:
    CTempRecordFileRemoval() = default;
    ~CTempRecordFileRemoval() { CTavikApp::DeleteTempRecordFile(); }
    CTempRecordFileRemoval(const CTempRecordFileRemoval&) = delete;
    CTempRecordFileRemoval& operator=(const CTempRecordFileRemoval&) = delete;
};

int BackUpStorage(CTavikApp& app, StorageIndex storage, CXmlDocument& document) {
    RecordList& records = app.GetRecordList(storage);
    RecFieldList& fields = app.GetFieldList(storage);
    const int read =
        ReadStorageFromPhone(app, KindOf(storage), SubOfStorage(storage), records, fields);
    if (read != 0) {
        return read;
    }
    return SaveStorageRecords(app, KindOf(storage), SubOfStorage(storage), document, records,
                              fields);
}

// Why a storage's records of the backup were not restored.
enum class LeftOutReason { kStorageMissing, kNothingTaken };

struct LeftOut_s {
    StorageIndex storage;
    LeftOutReason reason;
};

// What says that a storage's records of the backup were not restored: the phone lacks the
// storage, or it can take none of the records; 0 where there is no such text.
struct LeftOutText {
    StorageIndex storage;
    int missingTextId;
    int nothingTakenTextId;
};
constexpr LeftOutText kLeftOutTexts[] = {
    {kStoragePbMe, kStrNotRestoredPbMe, kStrNotTakenPbMe},
    {kStoragePbSim1, kStrNotRestoredPbSim1, kStrNotTakenPbSim1},
    {kStoragePbSim2, kStrNotRestoredPbSim2, kStrNotTakenPbSim2},
    {kStorageSmsMe, kStrNotRestoredSmsMe, kStrNotTakenSmsMe},
    {kStorageSmsSim1, kStrNotRestoredSmsSim1, kStrNotTakenSmsSim1},
    {kStorageSmsSim2, kStrNotRestoredSmsSim2, kStrNotTakenSmsSim2},
    {kStorageCalendar, 0, kStrNotTakenCalendar},
    {kStorageTodo, 0, kStrNotTakenTodo},
};

// A storage the phone lacks is met as a backup meets it: its missing-storage message, and the
// run goes on; when the backup holds records for it, the storage joins leftOut. A storage none of
// whose records the phone can take is met alike: the write has said what the records lack and
// erased nothing, and the storage joins leftOut.
int RestoreStorage(CTavikApp& app, StorageIndex storage, const std::wstring& document,
                   std::vector<LeftOut_s>& leftOut) {
    RecordList& records = app.GetRecordList(storage);
    RecFieldList& fields = app.GetFieldList(storage);
    const int loaded = LoadStorageRecords(app, KindOf(storage), SubOfStorage(storage), document,
                                          records, fields);
    if (loaded != 0) {
        return loaded;
    }
    StoragePresence presence = StoragePresence::kPresent;
    const int written = WriteStorageToPhone(app, KindOf(storage), SubOfStorage(storage), records,
                                            fields, &presence);
    if (presence == StoragePresence::kMissing) {
        if (!records.empty()) {
            leftOut.push_back({storage, LeftOutReason::kStorageMissing});
        }
        return 0;
    }
    if (written == kResultNothingWritable) {
        leftOut.push_back({storage, LeftOutReason::kNothingTaken});
        return 0;
    }
    return written;
}

// The restore's end names each storage whose records were left out, and why;
// kResultStoragesLeftOut when there is one.
int ReportLeftOut(CTavikApp& app, const std::vector<LeftOut_s>& leftOut) {
    for (const LeftOut_s& left : leftOut) {
        for (const LeftOutText& text : kLeftOutTexts) {
            const int textId = left.reason == LeftOutReason::kStorageMissing
                                   ? text.missingTextId
                                   : text.nothingTakenTextId;
            if (text.storage == left.storage && textId != 0) {
                app.ShowProgressMessage(textId);
            }
        }
    }
    return leftOut.empty() ? 0 : kResultStoragesLeftOut;
}

// The document, kept in memory while the storages are read, is written once for the coder. A
// complete document replaces the file; a partial one is kept only where no file was, so that what
// was read is not lost and no earlier backup is overwritten by less.
int WriteDataFile(CTavikApp& app, int result, CXmlDocument& document, const std::wstring& path) {
    const std::wstring documentPath = CTavikApp::GetTempRecordFilePath();
    if (result == 0) {
        const int written = WriteRecordDocument(app, document, documentPath);
        return written == 0 ? app.EncodeDataFile(documentPath, path) : written;
    }
    if (!PathExists(path) && WriteRecordDocument(app, document, documentPath) == 0) {
        app.EncodeDataFile(documentPath, path);
    }
    return result;
}

// 0 when the document's backup completed or the user wants its part restored anyway.
int ConfirmIncompleteDocument(CTavikApp& app, const std::wstring& document) {
    bool complete = false;
    const int read = app.ReadDataComplete(document, complete);
    if (read != 0 || complete) {
        return read;
    }
    return app.AskYesNo(app.GetText(kStrRestoreIncompleteFile)) == kAnswerYes ? 0 : kResultAborted;
}

} // namespace

std::vector<StorageIndex> StoragesOfChoice(BackupChoice choice) {
    const ChoiceStorages& storages = kChoiceStorages.at(choice);
    std::vector<StorageIndex> list;
    for (int i = 0; i < storages.count; ++i) {
        list.push_back(static_cast<StorageIndex>(storages.first + i));
    }
    return list;
}

std::vector<StorageIndex> ChosenStorages(const BackupChoices& choices) {
    std::vector<StorageIndex> chosen;
    for (int choice = 0; choice < kChoiceCount; ++choice) {
        if (choices[choice]) {
            const auto storages = StoragesOfChoice(static_cast<BackupChoice>(choice));
            chosen.insert(chosen.end(), storages.begin(), storages.end());
        }
    }
    return chosen;
}

std::wstring DefaultBackupName(const SYSTEMTIME& day) {
    return FormatString(L"Backup_%04u%02u%02u.qzd", day.wYear, day.wMonth, day.wDay);
}

int BackupPhone(CTavikApp& app, const BackupChoices& choices, const std::wstring& path) {
    app.ShowProgressDialog();
    app.FreeRecordLists();
    const CTempRecordFileRemoval removal;
    const std::wstring folder = GetFileDir(path);
    if (!folder.empty() && !CreateDirPath(folder)) {
        return kResultFileUnwritable;
    }
    CXmlDocument document;
    NewDataDocument(document);
    int result = 0;
    for (StorageIndex storage : ChosenStorages(choices)) {
        if (result != 0) {
            break;
        }
        result = BackUpStorage(app, storage, document);
    }
    if (result == 0) {
        SetDataComplete(document);
    }
    result = WriteDataFile(app, result, document, path);
    app.FreeRecordLists();
    return result;
}

int RestorePhone(CTavikApp& app, const BackupChoices& choices, const std::wstring& path) {
    app.ShowProgressDialog();
    app.FreeRecordLists();
    const CTempRecordFileRemoval removal;
    const std::wstring document = CTavikApp::GetTempRecordFilePath();
    int result = app.DecodeDataFile(path, document);
    if (result == 0) {
        result = ConfirmIncompleteDocument(app, document);
    }
    std::vector<LeftOut_s> leftOut;
    for (StorageIndex storage : ChosenStorages(choices)) {
        if (result != 0) {
            break;
        }
        result = RestoreStorage(app, storage, document, leftOut);
    }
    // A storage that failed later, or the user's abort, does not hide what was left out before:
    // the end names it in every case, and the first failure stays the result.
    const int leftOutResult = ReportLeftOut(app, leftOut);
    return result != 0 ? result : leftOutResult;
}
