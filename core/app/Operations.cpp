// CTavikApp's operations as the windows call them: each forwards to the worker of operations/,
// which sees this object only as its IOperationHost.
#include "TavikApp.h"

#include "CsvFile.h"
#include "DataFile.h"
#include "GprsSetup.h"
#include "RecordFileOperations.h"
#include "RecordUtilities.h"
#include "SmsSending.h"
#include "StorageOperations.h"

// Each of the six reads hands the shared worker ReadStorageFromPhone this object as its host and a
// data-kind constant. The kind and the storage number together pick what is read, the worker fills
// records and fields, and its result code comes back unchanged.
int CTavikApp::ReadPhoneBookFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindPb, storage, records, fields);
}

int CTavikApp::ReadSmsFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindSms, storage, records, fields);
}

int CTavikApp::ReadCallHistoryFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindCh, storage, records, fields);
}

// Calendar, to-do and notepad take the same path as the phone book, and only the kind constant
// differs.
int CTavikApp::ReadCalendarFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindCld, storage, records, fields);
}

int CTavikApp::ReadTodoFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindTdl, storage, records, fields);
}

int CTavikApp::ReadNotepadFromPhone(int storage, RecordList& records, RecFieldList& fields) {
    return ReadStorageFromPhone(*this, kDataKindNp, storage, records, fields);
}

// The writes mirror the reads. records is const here, but fields is passed writable, so the worker
// may change the field list while it writes.
int CTavikApp::WritePhoneBookToPhone(int storage, const RecordList& records, RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindPb, storage, records, fields);
}

int CTavikApp::WriteSmsToPhone(int storage, const RecordList& records, RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindSms, storage, records, fields);
}

int CTavikApp::WriteCallHistoryToPhone(int storage, const RecordList& records,
                                       RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindCh, storage, records, fields);
}

int CTavikApp::WriteCalendarToPhone(int storage, const RecordList& records, RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindCld, storage, records, fields);
}

int CTavikApp::WriteTodoToPhone(int storage, const RecordList& records, RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindTdl, storage, records, fields);
}

int CTavikApp::WriteNotepadToPhone(int storage, const RecordList& records, RecFieldList& fields) {
    return WriteStorageToPhone(*this, kDataKindNp, storage, records, fields);
}

// The update writes call their own free functions, and the :: keeps name lookup from finding this
// member of the same name first.
int CTavikApp::WriteCalendarWithUpdate(int storage, const RecordList& records,
                                       RecFieldList& fields) {
    return ::WriteCalendarWithUpdate(*this, storage, records, fields);
}

int CTavikApp::WritePhoneBookWithUpdate(int storage, const RecordList& records,
                                        RecFieldList& fields) {
    return ::WritePhoneBookWithUpdate(*this, storage, records, fields);
}

// SMS sending takes one message record rather than a storage number.
int CTavikApp::SendSmsThroughMobile(const SmsSend_s& sms) {
    return ::SendSmsThroughMobile(*this, sms);
}

// GPRS setup passes the app's own dial profile member to the worker along with the host.
int CTavikApp::SetupGprs() {
    return ::SetupGprs(*this, dialProfile_);
}

// The temporary record file is handled by free functions that take no host. These members only let
// the windows reach them through the app.
std::wstring CTavikApp::GetTempRecordFilePath() {
    return ::GetTempRecordFilePath();
}

void CTavikApp::DeleteTempRecordFile() {
    ::DeleteTempRecordFile();
}

// The record-document steps take the host and a path. ReadDataComplete reports its finding through
// complete, beside the result code.
int CTavikApp::CreateDataDocument(const std::wstring& path) {
    return StartRecordDocument(*this, path);
}

int CTavikApp::MarkDataComplete(const std::wstring& path) {
    return MarkRecordDocumentComplete(*this, path);
}

int CTavikApp::ReadDataComplete(const std::wstring& path, bool& complete) {
    return ReadRecordDocumentComplete(*this, path, complete);
}

// Encoding and decoding go through the coder worker with this object as host, from inPath to
// outPath.
int CTavikApp::EncodeDataFile(const std::wstring& inPath, const std::wstring& outPath) {
    return EncodeDataFileByCoder(*this, inPath, outPath);
}

int CTavikApp::DecodeDataFile(const std::wstring& inPath, const std::wstring& outPath) {
    return DecodeDataFileByCoder(*this, inPath, outPath);
}

// Save and Load take a sub number instead of a storage. It goes to the worker unchanged, together
// with the kind, and path names the file.
int CTavikApp::SavePhoneBookRecords(int sub, const std::wstring& path, const RecordList& records,
                                    const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindPb, sub, path, records, fields);
}

int CTavikApp::SaveSmsRecords(int sub, const std::wstring& path, const RecordList& records,
                              const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindSms, sub, path, records, fields);
}

int CTavikApp::SaveCallHistoryRecords(int sub, const std::wstring& path, const RecordList& records,
                                      const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindCh, sub, path, records, fields);
}

int CTavikApp::SaveCalendarRecords(int sub, const std::wstring& path, const RecordList& records,
                                   const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindCld, sub, path, records, fields);
}

int CTavikApp::SaveTodoRecords(int sub, const std::wstring& path, const RecordList& records,
                               const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindTdl, sub, path, records, fields);
}

int CTavikApp::SaveNotepadRecords(int sub, const std::wstring& path, const RecordList& records,
                                  const RecFieldList& fields) {
    return SaveStorageRecords(*this, kDataKindNp, sub, path, records, fields);
}

// Loads fill records and fields from the file at path, and return the worker's code.
int CTavikApp::LoadPhoneBookRecords(int sub, const std::wstring& path, RecordList& records,
                                    RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindPb, sub, path, records, fields);
}

int CTavikApp::LoadSmsRecords(int sub, const std::wstring& path, RecordList& records,
                              RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindSms, sub, path, records, fields);
}

int CTavikApp::LoadCallHistoryRecords(int sub, const std::wstring& path, RecordList& records,
                                      RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindCh, sub, path, records, fields);
}

int CTavikApp::LoadCalendarRecords(int sub, const std::wstring& path, RecordList& records,
                                   RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindCld, sub, path, records, fields);
}

int CTavikApp::LoadTodoRecords(int sub, const std::wstring& path, RecordList& records,
                               RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindTdl, sub, path, records, fields);
}

int CTavikApp::LoadNotepadRecords(int sub, const std::wstring& path, RecordList& records,
                                  RecFieldList& fields) {
    return LoadStorageRecords(*this, kDataKindNp, sub, path, records, fields);
}

// The plain CSV export and import take no host and no kind. They work on the given records and
// fields alone, with no progress or abort through this object.
int CTavikApp::ExportCsv(const std::wstring& path, const RecordList& records,
                         const RecFieldList& fields) {
    return ::ExportCsv(path, records, fields);
}

int CTavikApp::ImportCsv(const std::wstring& path, RecordList& records,
                         const RecFieldList& fields) {
    // The columns a refusal names are told by the storages' import operations.
    std::vector<std::wstring> namedColumns;
    // Each imported value goes through NormalizeCsvValue, passed as a function pointer.
    return ::ImportCsv(path, records, fields, &::NormalizeCsvValue, namedColumns);
}

// The storage CSV exports and imports go through the host with the kind and storage number, so the
// worker handles that storage's records.
int CTavikApp::ExportPhoneBookCsv(int storage, const std::wstring& path, const RecordList& records,
                                  const RecFieldList& fields) {
    return ExportStorageCsv(*this, kDataKindPb, storage, path, records, fields);
}

int CTavikApp::ExportSmsCsv(int storage, const std::wstring& path, const RecordList& records,
                            const RecFieldList& fields) {
    return ExportStorageCsv(*this, kDataKindSms, storage, path, records, fields);
}

int CTavikApp::ExportCalendarCsv(int storage, const std::wstring& path, const RecordList& records,
                                 const RecFieldList& fields) {
    return ExportStorageCsv(*this, kDataKindCld, storage, path, records, fields);
}

int CTavikApp::ExportTodoCsv(int storage, const std::wstring& path, const RecordList& records,
                             const RecFieldList& fields) {
    return ExportStorageCsv(*this, kDataKindTdl, storage, path, records, fields);
}

int CTavikApp::ExportNotepadCsv(int storage, const std::wstring& path, const RecordList& records,
                                const RecFieldList& fields) {
    return ExportStorageCsv(*this, kDataKindNp, storage, path, records, fields);
}

// Only the SMS import passes a box choice. The phone book, calendar, to-do and notepad imports
// pass 0.
int CTavikApp::ImportPhoneBookCsv(int storage, const std::wstring& path, RecordList& records,
                                  RecFieldList& fields) {
    return ImportStorageCsv(*this, kDataKindPb, storage, path, records, fields, 0);
}

// boxChoice is passed on from the caller unchanged.
int CTavikApp::ImportSmsCsv(int storage, const std::wstring& path, RecordList& records,
                            RecFieldList& fields, int boxChoice) {
    return ImportStorageCsv(*this, kDataKindSms, storage, path, records, fields, boxChoice);
}

int CTavikApp::ImportCalendarCsv(int storage, const std::wstring& path, RecordList& records,
                                 RecFieldList& fields) {
    return ImportStorageCsv(*this, kDataKindCld, storage, path, records, fields, 0);
}

int CTavikApp::ImportTodoCsv(int storage, const std::wstring& path, RecordList& records,
                             RecFieldList& fields) {
    return ImportStorageCsv(*this, kDataKindTdl, storage, path, records, fields, 0);
}

int CTavikApp::ImportNotepadCsv(int storage, const std::wstring& path, RecordList& records,
                                RecFieldList& fields) {
    return ImportStorageCsv(*this, kDataKindNp, storage, path, records, fields, 0);
}
