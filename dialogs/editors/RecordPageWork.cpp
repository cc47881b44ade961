// CRecordPage: the operations its worker runs through the engine, on the worker thread. Each
// works on the storage position it was given, shows the progress window when it starts on the
// phone or a file, and has the page's grids rebuilt by sending kWmRefreshGrid to the page.
#include "RecordPage.h"

#include "EngineMessages.h"
#include "PromptRecords.h"
#include "RecordFileOperations.h"

int CRecordPage::RunOperation(const PageOperation& operation) {
    // An editor's write never offers to remember the write rule, and clears a storage only when
    // the user has just confirmed it below.
    app_.ClearStorageRequest() = 0;
    app_.GetWritePrompt().Prompt.OfferRemember = 0;
    switch (operation.command) {
    case PageCommand::kRead:
        return ReadStorage(operation);
    case PageCommand::kReadAll:
        return ReadAllStorages(operation);
    case PageCommand::kWrite:
        return WriteStorage(operation);
    case PageCommand::kExport:
        return ExportFile(operation);
    case PageCommand::kImport:
        return ImportFile(operation);
    case PageCommand::kSync:
        return SyncWithOutlook(operation);
    }
    return kResultNotHandled;
}

void CRecordPage::RefreshFromWorker(const PageOperation& operation, int position) {
    // A page whose window is gone answers 0 as well.
    if (SendMessageW(operation.page, kWmRefreshGrid, static_cast<WPARAM>(position), 0) != 0) {
        fill_.WaitUntilFilled();
    }
}

int CRecordPage::ReadStorage(const PageOperation& operation) {
    const int position = operation.position;
    app_.ShowProgressDialog();
    const int result = (app_.*spec_.operations.read)(position, List(position), Fields(position));
    RefreshFromWorker(operation, position);
    return result;
}

// Every storage in turn until one fails; the grids of those read, the failed one included, show
// what was read.
int CRecordPage::ReadAllStorages(const PageOperation& operation) {
    app_.ShowProgressDialog();
    int result = 0;
    for (int position = 0; position < spec_.storageCount && result == 0; ++position) {
        result = (app_.*spec_.operations.read)(position, List(position), Fields(position));
        RefreshFromWorker(operation, position);
    }
    return result;
}

// An empty list is written only after the user confirmed that the phone's storage is to be
// cleared; No (or an abort while asking) writes nothing.
int CRecordPage::WriteStorage(const PageOperation& operation) {
    const int position = operation.position;
    if (List(position).empty()) {
        if (!spec_.emptyWriteAsks) {
            return 0;
        }
        if (app_.AskYesNo(operation.clearQuestion) != kAnswerYes) {
            return 0;
        }
        app_.ClearStorageRequest() = 1;
    }
    app_.ShowProgressDialog();
    return (app_.*spec_.operations.write)(position, List(position), Fields(position));
}

// The chosen filter says CSV or data file, never the file's name. A CSV file holds the shown
// storage; a data file every storage of the page's kind.
int CRecordPage::ExportFile(const PageOperation& operation) {
    app_.ShowProgressDialog();
    const int position = operation.position;
    if (spec_.offersCsv && operation.file.filterIndex == kCsvFilterIndex) {
        return (app_.*spec_.operations.exportCsv)(position, operation.file.path, List(position),
                                                   Fields(position));
    }
    return ExportDataFile(operation.file.path);
}

int CRecordPage::ExportDataFile(const std::wstring& path) {
    const std::wstring temp = CTavikApp::GetTempRecordFilePath();
    int result = app_.CreateDataDocument(temp);
    for (int position = 0; position < spec_.storageCount && result == 0; ++position) {
        result = (app_.*spec_.operations.save)(position, temp, List(position), Fields(position));
    }
    if (result == 0) {
        result = app_.MarkDataComplete(temp);
    }
    if (result == 0) {
        result = app_.EncodeDataFile(temp, path);
    }
    CTavikApp::DeleteTempRecordFile();
    return result;
}

int CRecordPage::ImportFile(const PageOperation& operation) {
    app_.ShowProgressDialog();
    const int position = operation.position;
    if (spec_.offersCsv && operation.file.filterIndex == kCsvFilterIndex) {
        const int result = (app_.*spec_.operations.importCsv)(position, operation.file.path,
                                                               List(position), Fields(position));
        RefreshFromWorker(operation, position);
        return result;
    }
    return ImportDataFile(operation);
}

// Nothing is loaded when the file cannot be decoded or holds no record of the page's kind (a file
// of another kind has the empty elements of the page's storages). The storages are loaded into
// copies of their lists, which replace the page's lists only once every storage was read: a load
// that fails part-way changes none. Every grid shows its list afterwards.
int CRecordPage::ImportDataFile(const PageOperation& operation) {
    const std::wstring temp = CTavikApp::GetTempRecordFilePath();
    int result = app_.DecodeDataFile(operation.file.path, temp);
    if (result == 0) {
        result = CheckDataFileOfKind(app_, spec_.kind, temp, operation.file.path);
    }
    std::array<RecordList, kMaxPageStorages> lists;
    std::array<RecFieldList, kMaxPageStorages> fields;
    for (int position = 0; position < spec_.storageCount && result == 0; ++position) {
        fields[position] = Fields(position);
        result = (app_.*spec_.operations.load)(position, temp, lists[position], fields[position]);
    }
    for (int position = 0; position < spec_.storageCount && result == 0; ++position) {
        List(position).swap(lists[position]);
        Fields(position) = std::move(fields[position]);
    }
    for (int position = 0; position < spec_.storageCount; ++position) {
        RefreshFromWorker(operation, position);
    }
    CTavikApp::DeleteTempRecordFile();
    return result;
}

// Always the first storage (the phone book's ME).
int CRecordPage::SyncWithOutlook(const PageOperation& operation) {
    app_.ShowProgressDialog();
    const int result = spec_.operations.syncWithOutlook(app_, List(0), Fields(0));
    RefreshFromWorker(operation, 0);
    return result;
}
