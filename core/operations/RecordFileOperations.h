// The data-file and CSV operations of one storage: each save, load, export and import announced
// to the progress window by the storage's titles around the file work of DataFile.h and CsvFile.h,
// and the file coder reached through a client of its own for every call. sub is the storage's
// position within its data kind (0 for the single-storage kinds); a position the kind does not
// have is refused before anything is announced.
#pragma once

#include "OperationHost.h"
#include "RecordModel.h"
#include "Storages.h"

#include <string>

class CXmlDocument;

// Save: adds the storage's records to the document (an empty list adds nothing);
// kResultDocumentUnreadable for a position the kind does not have.
int SaveStorageRecords(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                       const RecordList& records, const RecFieldList& fields);
// The same into a record document kept in memory (a backup of many storages).
int SaveStorageRecords(IOperationHost& host, DataKind kind, int sub, CXmlDocument& document,
                       const RecordList& records, const RecFieldList& fields);
// Load: replaces the list with the document's records; SMS records get their box from their
// status. A document that cannot be read leaves the list as it was.
int LoadStorageRecords(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                       RecordList& records, RecFieldList& fields);

// Export: writes the records as CSV (an empty list writes nothing); kResultNotHandled for a
// position the kind does not have.
int ExportStorageCsv(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                     const RecordList& records, const RecFieldList& fields);
// Import: replaces the list with the file's records once the file was read. SMS records get their
// derived fields and box as records the user entered in the box boxChoice.
int ImportStorageCsv(IOperationHost& host, DataKind kind, int sub, const std::wstring& path,
                     RecordList& records, const RecFieldList& fields, int boxChoice);

// The record document's own steps (DataFile.h); a file that cannot be read or written for a
// reason of the machine is told in the progress window's warning line, naming it and the reason.
int StartRecordDocument(IOperationHost& host, const std::wstring& path);
// A document kept in memory (a backup of many storages), written for the coder.
int WriteRecordDocument(IOperationHost& host, CXmlDocument& document, const std::wstring& path);
int MarkRecordDocumentComplete(IOperationHost& host, const std::wstring& path);
int ReadRecordDocumentComplete(IOperationHost& host, const std::wstring& path, bool& complete);

// Through a new file coder client; its code, or the client's creation-failure code. The data
// file takes the place of an older one only once it decodes and parses again; one that would not
// (kResultDataFileNotReadBack) is told in words that name it, in the progress window's warning
// line. A failure of the machine is told as such, naming the file that could not be read or
// written and why; a file that cannot be decoded, or decodes to more than a record document may
// hold (DataFile.h), is told as damaged, naming it.
int EncodeDataFileByCoder(IOperationHost& host, const std::wstring& inPath,
                          const std::wstring& outPath);
int DecodeDataFileByCoder(IOperationHost& host, const std::wstring& inPath,
                          const std::wstring& outPath);

// Before an editor loads the storages of its kind from a decoded data file: 0 when the document
// holds a record of the kind. A file of another kind (kResultNoRecordsOfKind) or a document that
// is no record document (kResultDocumentUnreadable) is told in words that name the data file; a
// document that cannot be read, as the machine's failure.
int CheckDataFileOfKind(IOperationHost& host, DataKind kind, const std::wstring& documentPath,
                        const std::wstring& dataFilePath);
