/*
 * Builds record documents, marks them complete and codes them into data files, and decodes data
 * files back into documents for reading. Saving works on a temporary document, and EncodeDataFile
 * has the coder write beside the target. CheckDataFileReadsBack decodes that result again and
 * compares bytes, and only then is it moved over the target. Decoding first deletes any old
 * document, then refuses one over the size or element caps. Machine failures are described in the
 * FileFailure, while faults in the contents are left undescribed.
 */
#include "DataFile.h"

#include "PathUtil.h"
#include "StringUtil.h"
#include "SystemErrorText.h"
#include "TempFile.h"
#include "WholeFile.h"
#include "XmlDocument.h"
#include "com/VersionInfo.h"
#include "win32/Handles.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

// The skeleton every new document starts from: the root and the twelve empty leaf elements that
// the record functions fill and read. NewDataDocument then sets the root's attributes on it.
constexpr wchar_t kEmptyDocument[] =
    L"<Tavik><PB><ME/><SIM1/><SIM2/></PB><SMS><ME/><SIM1/><SIM2/></SMS>"
    L"<CH><MISSED/><RECEIVED/><DIALED/></CH><CLD/><TDL/><NP/></Tavik>";

// Whether the record document stays within kMaxRecordDocumentBytes and
// kMaxRecordDocumentElements. The elements are counted on the bytes, as start tags ("<" followed
// by anything but "/", "!" or "?"), before a parse gives each its position.
// A document that cannot be opened is the machine's failure, described in failure.
bool IsWithinRecordDocumentCaps(const std::wstring& path, FileFailure* failure) {
    // A failure to open the file or get its size is the machine's and is noted in failure. Too
    // large a file or too many elements returns false without a note.
    const win32::UniqueHandle file = win32::OwnFileHandle(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        NoteSystemFileFailure(failure, FileFailure::Access::kRead, path, GetLastError());
        return false;
    }
    // The size is checked first, so an oversized document is refused without being read.
    if (size.QuadPart > kMaxRecordDocumentBytes) {
        return false;
    }
    std::vector<uint8_t> chunk(64 * 1024);
    // afterOpening carries over from one chunk to the next, so a "<" that ends a chunk still
    // counts against the first byte of the following chunk. In "<?xml?><a><b/></a>" only a and b
    // are counted, because "?" and "/" follow the other "<"s.
    bool afterOpening = false;
    int elements = 0;
    DWORD read = 0;
    while (ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) &&
           read > 0) {
        for (DWORD i = 0; i < read; ++i) {
            const uint8_t byte = chunk[i];
            if (afterOpening && byte != '/' && byte != '!' && byte != '?' &&
                ++elements > kMaxRecordDocumentElements) {
                return false;
            }
            afterOpening = byte == '<';
        }
    }
    return true;
}

// 0 when the coded file decodes, as a data file that is opened is decoded, to exactly the bytes of
// the document it was coded from, and these parse as a record document.
int CheckDataFileReadsBack(const FileCoderCall& decode, const std::wstring& codedPath,
                           const std::wstring& documentPath, FileFailure* failure) {
    // An empty path means no temporary file could be made, so the temporary folder is named as the
    // place that failed.
    const TempFile decoded(L"Tvk");
    if (decoded.Path().empty()) {
        NoteSystemFileFailure(failure, FileFailure::Access::kWrite, GetTempDir(), GetLastError());
        return kResultFileUnwritable;
    }
    FileFailure decodeFailure;
    const int result = DecodeDataFile(decode, codedPath, decoded.Path(), &decodeFailure);
    // A decode failure the coder described is the machine's and is passed on with the coder's
    // code. One left undescribed, or a document over the caps, means the coded file does not read
    // back.
    if (result != 0 && decodeFailure.IsSet()) {
        NoteFileFailure(failure, decodeFailure.access, decodeFailure.path, decodeFailure.reason);
        return result;
    }
    if (result != 0) {
        return kResultDataFileNotReadBack;
    }
    std::vector<uint8_t> written;
    std::vector<uint8_t> readBack;
    std::wstring error;
    if (!ReadWholeFile(documentPath, written, error)) {
        NoteFileFailure(failure, FileFailure::Access::kRead, documentPath, error);
        return kResultDocumentUnreadable;
    }
    if (!ReadWholeFile(decoded.Path(), readBack, error)) {
        NoteFileFailure(failure, FileFailure::Access::kRead, decoded.Path(), error);
        return kResultDocumentUnreadable;
    }
    CXmlDocument doc;
    // Equal bytes are not enough: they must also parse and hold the Tavik root, as a loaded data
    // file must.
    if (readBack != written || !doc.SetDocUtf8(readBack) || !doc.SeekPath(L"/Tavik")) {
        return kResultDataFileNotReadBack;
    }
    return 0;
}

std::wstring OwnProductVersion() {
    com::CVersionInfo info;
    return info.GetFileItem(com::CVersionInfo::GetModulePath(), com::kProductVersion);
}

} // namespace

DataFileTitles GetDataFileTitles(StorageIndex storage) {
    const StorageInfo& info = kStorages.at(storage);
    return {info.SaveTitle, info.LoadTitle};
}

std::wstring GetTempRecordFilePath() {
    // The file name is joined to GetTempDir's result with no separator added, and every call gives
    // the same path.
    return FormatString(L"%sTavikRecord.xml", GetTempDir().c_str());
}

void DeleteTempRecordFile() {
    const std::wstring path = GetTempRecordFilePath();
    if (PathExists(path)) {
        DeleteFileW(path.c_str());
    }
}

int CreateDataDocument(const std::wstring& path, const std::wstring& version,
                       const SYSTEMTIME& localTime, FileFailure* failure) {
    CXmlDocument doc;
    NewDataDocument(doc, version, localTime);
    return SaveDataDocument(doc, path, failure);
}

void NewDataDocument(CXmlDocument& doc, const std::wstring& version, const SYSTEMTIME& localTime) {
    doc.SetDoc(kEmptyDocument);
    doc.SeekPath(L"/Tavik");
    doc.SetAttrib(L"Version", version);
    // Each field is zero-padded, so month 3 and day 7 give 03 and 07 in Date.
    doc.SetAttrib(L"Date", FormatString(L"%04u/%02u/%02u", localTime.wYear, localTime.wMonth,
                                        localTime.wDay));
    doc.SetAttrib(L"Time", FormatString(L"%02u:%02u:%02u", localTime.wHour, localTime.wMinute,
                                        localTime.wSecond));
    doc.SetAttrib(L"ShowName", L"");
    // Complete starts at 0, and ReadDataComplete counts only the text "1" as complete.
    doc.SetAttrib(L"Complete", 0);
}

int ReadDataComplete(const std::wstring& path, bool& complete, FileFailure* failure) {
    CXmlDocument doc;
    const int loaded = LoadDataDocument(doc, path, failure);
    if (loaded != 0) {
        return loaded;
    }
    if (!doc.SeekPath(L"/Tavik")) {
        return kResultDocumentUnreadable;
    }
    // complete is set only on success; on failure it keeps whatever the caller had.
    complete = doc.GetAttrib(L"Complete") == L"1";
    return 0;
}

int CreateDataDocument(const std::wstring& path, FileFailure* failure) {
    CXmlDocument doc;
    NewDataDocument(doc);
    return SaveDataDocument(doc, path, failure);
}

int SaveDataDocument(CXmlDocument& doc, const std::wstring& path, FileFailure* failure) {
    if (doc.Save(path)) {
        return 0;
    }
    NoteFileFailure(failure, FileFailure::Access::kWrite, path, doc.GetError());
    return kResultFileUnwritable;
}

int LoadDataDocument(CXmlDocument& doc, const std::wstring& path, FileFailure* failure) {
    std::vector<uint8_t> bytes;
    std::wstring error;
    if (!ReadWholeFile(path, bytes, error)) {
        NoteFileFailure(failure, FileFailure::Access::kRead, path, error);
        return kResultDocumentUnreadable;
    }
    // A read failure is described in failure and a parse failure is not, so the caller can tell
    // damaged contents from a fault of the machine.
    return doc.SetDocUtf8(bytes) ? 0 : kResultDocumentUnreadable;
}

void NewDataDocument(CXmlDocument& doc) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    NewDataDocument(doc, OwnProductVersion(), now);
}

int MarkDataComplete(const std::wstring& path, FileFailure* failure) {
    CXmlDocument doc;
    const int loaded = LoadDataDocument(doc, path, failure);
    if (loaded != 0) {
        return loaded;
    }
    // If the root is missing, nothing is set, yet the document is still saved back and 0 is
    // returned.
    SetDataComplete(doc);
    return SaveDataDocument(doc, path, failure);
}

void SetDataComplete(CXmlDocument& doc) {
    if (doc.SeekPath(L"/Tavik")) {
        doc.SetAttrib(L"Complete", 1);
    }
}

int EncodeDataFile(const FileCoder& coder, const std::wstring& documentPath,
                   const std::wstring& dataFilePath, FileFailure* failure) {
    // The coder writes into a new file beside the target, so the target is replaced by a single
    // move and stays as it was on any failure.
    const std::wstring partial = CreateSiblingFile(dataFilePath);
    if (partial.empty()) {
        NoteFileFailure(failure, FileFailure::Access::kWrite, dataFilePath,
                        GetRuntimeErrorLine(errno));
        return kResultFileUnwritable;
    }
    int result = coder.encode(documentPath, partial, failure);
    if (result == 0) {
        result = CheckDataFileReadsBack(coder.decode, partial, documentPath, failure);
    }
    // MOVEFILE_WRITE_THROUGH makes the move return only once it has reached the disk, and
    // MOVEFILE_REPLACE_EXISTING lets it overwrite the older data file.
    if (result == 0 && !MoveFileExW(partial.c_str(), dataFilePath.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        NoteSystemFileFailure(failure, FileFailure::Access::kWrite, dataFilePath, GetLastError());
        result = kResultFileUnwritable;
    }
    if (result != 0) {
        // On every failure the file beside the target is deleted, so the target is left untouched.
        DeleteFileW(partial.c_str());
        // The file beside the target is the program's own business: the user chose the target.
        if (failure != nullptr && failure->path == partial) {
            failure->path = dataFilePath;
        }
    }
    return result;
}

int DecodeDataFile(const FileCoderCall& decode, const std::wstring& dataFilePath,
                   const std::wstring& documentPath, FileFailure* failure) {
    // A document left from an earlier run must not be read as this file's contents.
    DeleteFileW(documentPath.c_str());
    const int decoded = decode(dataFilePath, documentPath, failure);
    if (decoded != 0) {
        return decoded;
    }
    // A document over the caps is removed, so no document stays behind for a later load. If the
    // cap check cannot open it, the machine's failure is noted.
    if (!IsWithinRecordDocumentCaps(documentPath, failure)) {
        DeleteFileW(documentPath.c_str());
        return kResultDocumentUnreadable;
    }
    return 0;
}
