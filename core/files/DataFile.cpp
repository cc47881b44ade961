#include "DataFile.h"

#include "PathUtil.h"
#include "StringUtil.h"
#include "XmlDocument.h"
#include "com/VersionInfo.h"
#include "win32/Handles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr wchar_t kEmptyDocument[] =
    L"<Tavik><PB><ME/><SIM1/><SIM2/></PB><SMS><ME/><SIM1/><SIM2/></SMS>"
    L"<CH><MISSED/><RECEIVED/><DIALED/></CH><CLD/><TDL/><NP/></Tavik>";

// Whether the record document stays within kMaxRecordDocumentBytes and
// kMaxRecordDocumentElements. The elements are counted on the bytes, as start tags ("<" followed
// by anything but "/", "!" or "?"), before a parse gives each its position.
bool IsWithinRecordDocumentCaps(const std::wstring& path) {
    const win32::UniqueHandle file = win32::OwnFileHandle(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxRecordDocumentBytes) {
        return false;
    }
    std::vector<uint8_t> chunk(64 * 1024);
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
    return FormatString(L"%sTavikRecord.xml", GetTempDir().c_str());
}

void DeleteTempRecordFile() {
    const std::wstring path = GetTempRecordFilePath();
    if (PathExists(path)) {
        DeleteFileW(path.c_str());
    }
}

int CreateDataDocument(const std::wstring& path, const std::wstring& version,
                       const SYSTEMTIME& localTime) {
    CXmlDocument doc;
    NewDataDocument(doc, version, localTime);
    return doc.Save(path) ? 0 : kResultFileUnwritable;
}

void NewDataDocument(CXmlDocument& doc, const std::wstring& version, const SYSTEMTIME& localTime) {
    doc.SetDoc(kEmptyDocument);
    doc.SeekPath(L"/Tavik");
    doc.SetAttrib(L"Version", version);
    doc.SetAttrib(L"Date", FormatString(L"%04u/%02u/%02u", localTime.wYear, localTime.wMonth,
                                        localTime.wDay));
    doc.SetAttrib(L"Time", FormatString(L"%02u:%02u:%02u", localTime.wHour, localTime.wMinute,
                                        localTime.wSecond));
    doc.SetAttrib(L"ShowName", L"");
    doc.SetAttrib(L"Complete", 0);
}

int ReadDataComplete(const std::wstring& path, bool& complete) {
    CXmlDocument doc;
    if (!doc.Load(path) || !doc.SeekPath(L"/Tavik")) {
        return kResultDocumentUnreadable;
    }
    complete = doc.GetAttrib(L"Complete") == L"1";
    return 0;
}

int CreateDataDocument(const std::wstring& path) {
    CXmlDocument doc;
    NewDataDocument(doc);
    return doc.Save(path) ? 0 : kResultFileUnwritable;
}

void NewDataDocument(CXmlDocument& doc) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    NewDataDocument(doc, OwnProductVersion(), now);
}

int MarkDataComplete(const std::wstring& path) {
    CXmlDocument doc;
    if (!doc.Load(path)) {
        return kResultDocumentUnreadable;
    }
    SetDataComplete(doc);
    return doc.Save(path) ? 0 : kResultFileUnwritable;
}

void SetDataComplete(CXmlDocument& doc) {
    if (doc.SeekPath(L"/Tavik")) {
        doc.SetAttrib(L"Complete", 1);
    }
}

int EncodeDataFile(const FileCoderCall& encode, const std::wstring& documentPath,
                   const std::wstring& dataFilePath) {
    const std::wstring partial = CreateSiblingFile(dataFilePath);
    if (partial.empty()) {
        return kResultFileUnwritable;
    }
    const int coded = encode(documentPath, partial);
    if (coded != 0) {
        DeleteFileW(partial.c_str());
        return coded;
    }
    if (!MoveFileExW(partial.c_str(), dataFilePath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(partial.c_str());
        return kResultFileUnwritable;
    }
    return 0;
}

int DecodeDataFile(const FileCoderCall& decode, const std::wstring& dataFilePath,
                   const std::wstring& documentPath) {
    // A document left from an earlier run must not be read as this file's contents.
    DeleteFileW(documentPath.c_str());
    const int decoded = decode(dataFilePath, documentPath);
    if (decoded != 0) {
        return decoded;
    }
    if (!IsWithinRecordDocumentCaps(documentPath)) {
        DeleteFileW(documentPath.c_str());
        return kResultDocumentUnreadable;
    }
    return 0;
}
