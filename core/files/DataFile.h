// Data files (".qzd"): records of any of the twelve storages kept in an XML record document that
// the file coder codes into the chosen file.
//
// Writing one, in this order, each step only when all before it returned 0:
//   path = GetTempRecordFilePath(); CreateDataDocument(path, version);
//   SaveRecordsToDocument(storage, path, ...) for every chosen storage; MarkDataComplete(path);
//   EncodeDataFile(encode, path, chosenFile); and in every case DeleteTempRecordFile().
// A backup of many storages may keep the document in memory instead: NewDataDocument(doc, ...),
// AddRecordsToDocument(storage, doc, ...) for every storage, SetDataComplete(doc), then one
// doc.Save(path) before EncodeDataFile: the same text, without a load and a save per storage.
// Reading one: DecodeDataFile(decode, chosenFile, path); LoadRecordsFromDocument(...) for the
// storages wanted; DeleteTempRecordFile().
//
// These functions do the document and file work only; the application's operations announce
// each save and load to the progress window by the title ids of DataFileTitles. Where a file
// cannot be read or written for a reason of the machine (a folder missing or full, too little
// memory), a function given a FileFailure describes it there, so that the user is not told that
// a good file is damaged; a failure left undescribed lies in the file's contents.
#pragma once

#include "FileFailure.h"
#include "RecordModel.h"
#include "ResultCodes.h"
#include "Storages.h"
#include "TextIds.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

class CXmlDocument;

inline constexpr wchar_t kDataFileExtension[] = L"qzd";

// What a record document may hold at most. A parse keeps the text twice (its bytes and a UTF-16
// copy) and 32 bytes an element, so a data file that decodes to millions of tiny elements would
// take more memory than the program has. The most a phone holds is far less: a phone of this kind
// keeps a few thousand records in all, each at most 20 elements (a phone-book record of the phone
// database's 19 fields); even 10,000 records with every field full of three-byte characters are
// under 40 MB and 200,000 elements.
inline constexpr uint32_t kMaxRecordDocumentBytes = 64u << 20;
inline constexpr int kMaxRecordDocumentElements = 1000000;

// Codes the file at inPath into outPath (or decodes it); 0 or the file coder's result code. A
// failure of the machine (a file it could not open or create, memory) is described in failure.
using FileCoderCall = std::function<int(const std::wstring& inPath, const std::wstring& outPath,
                                        FileFailure* failure)>;
// Both directions: a data file is put in place only once it decodes again.
struct FileCoder {
    FileCoderCall encode;
    FileCoderCall decode;
};

// Progress of a load: the step text id once the record count is known, then (total, done)
// after every child element of the storage. Either may be empty.
struct RecordLoadProgress {
    std::function<void(int stepId)> step;
    std::function<void(int total, int done)> progress;
};

// Progress titles of saving and loading one storage, also those of its CSV export and import.
struct DataFileTitles {
    int save;
    int load;
};
DataFileTitles GetDataFileTitles(StorageIndex storage);

// "%sTavikRecord.xml" in the system's temporary folder.
std::wstring GetTempRecordFilePath();
// Removes the temporary record document when it exists.
void DeleteTempRecordFile();

// A new document: root "Tavik" with Version, Date ("%Y/%m/%d"), Time ("%H:%M:%S"), an empty
// ShowName and Complete "0", and the empty storage elements. 0 or kResultFileUnwritable.
int CreateDataDocument(const std::wstring& path, const std::wstring& version,
                       const SYSTEMTIME& localTime, FileFailure* failure = nullptr);
// The same at the current local time, with the program's own product version.
int CreateDataDocument(const std::wstring& path, FileFailure* failure = nullptr);
// The same document in memory, replacing what doc held.
void NewDataDocument(CXmlDocument& doc, const std::wstring& version, const SYSTEMTIME& localTime);
void NewDataDocument(CXmlDocument& doc);
// Reads the record document at path; 0, or kResultDocumentUnreadable for a file that cannot be
// read (a failure of the machine) or does not parse (one of its contents).
int LoadDataDocument(CXmlDocument& doc, const std::wstring& path, FileFailure* failure = nullptr);
// Writes a document kept in memory to path; 0 or kResultFileUnwritable.
int SaveDataDocument(CXmlDocument& doc, const std::wstring& path, FileFailure* failure = nullptr);

// Adds the storage's records to its element: "Num" and one element per record with one child
// per valid definition. An empty list returns 0 and leaves the document untouched.
// 0, kResultDocumentUnreadable or kResultFileUnwritable.
int SaveRecordsToDocument(StorageIndex storage, const std::wstring& path, const RecordList& records,
                          const RecFieldList& fields, FileFailure* failure = nullptr);
// The same on a document in memory, left as it was on failure; kResultDocumentUnreadable when it
// lacks the storage's element.
int AddRecordsToDocument(StorageIndex storage, CXmlDocument& doc, const RecordList& records,
                         const RecFieldList& fields);

// Replaces the list with the storage's records from the document. A field's element is found by
// its name wherever it stands in a record; a definition whose element no record of the storage
// holds gets ValidField 0 in fields (when the storage has records). On kResultDocumentUnreadable
// the list is left as it was. The caller sets the box of loaded SMS records from their decoded
// status.
int LoadRecordsFromDocument(StorageIndex storage, const std::wstring& path, RecordList& records,
                            RecFieldList& fields, const RecordLoadProgress& progress = {},
                            FileFailure* failure = nullptr);

// The number of records the document holds in the storages of the kind (every data file has the
// elements of every storage, so a file of another kind holds none). 0, or
// kResultDocumentUnreadable when the document cannot be read or lacks one of those elements.
int CountRecordsOfKind(DataKind kind, const std::wstring& path, int& count,
                       FileFailure* failure = nullptr);

// Sets the root's "Complete" to "1". 0, kResultDocumentUnreadable or kResultFileUnwritable.
int MarkDataComplete(const std::wstring& path, FileFailure* failure = nullptr);
void SetDataComplete(CXmlDocument& doc);
// Whether the root's "Complete" is "1": the backup saved every storage it was to save.
// 0 or kResultDocumentUnreadable.
int ReadDataComplete(const std::wstring& path, bool& complete, FileFailure* failure = nullptr);

// Codes the record document into the data file. The coder writes beside the target, and the
// result is moved over it only once it decodes, as DecodeDataFile would, to exactly the
// document's bytes and these parse as a record document: a failed or damaged backup never
// replaces an older one. 0; the coder's code; kResultDataFileNotReadBack when the coded file would
// not open again; kResultFileUnwritable when no file can be made beside the target or the move
// fails. A failure of the machine names the data file, never the file beside it.
int EncodeDataFile(const FileCoder& coder, const std::wstring& documentPath,
                   const std::wstring& dataFilePath, FileFailure* failure = nullptr);
// Decodes the data file into the record document; 0, the coder's code, or
// kResultDocumentUnreadable (and no document) when the document is larger than
// kMaxRecordDocumentBytes or has more than kMaxRecordDocumentElements elements. The coder should
// refuse a file that claims more than kMaxRecordDocumentBytes before it decodes.
int DecodeDataFile(const FileCoderCall& decode, const std::wstring& dataFilePath,
                   const std::wstring& documentPath, FileFailure* failure = nullptr);
