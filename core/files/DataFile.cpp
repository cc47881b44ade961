#include "DataFile.h"

#include "PathUtil.h"
#include "StringUtil.h"
#include "XmlDocument.h"
#include "com/VersionInfo.h"

#include <array>

namespace {

constexpr std::array<DataFileTitles, kStorageCount> kTitles = {{
    {209, 218}, // "Save ME Phone Book", "Load ME Phone Book"
    {210, 219}, // SIM1 phone book
    {211, 220}, // SIM2 phone book
    {212, 221}, // "Save ME SMS", "Load ME SMS"
    {213, 222}, // SIM1 SMS
    {214, 223}, // SIM2 SMS
    {215, 224}, // missed call history
    {216, 225}, // received call history
    {217, 226}, // dialed call history
    {23, 26},   // "Save Calendar", "Load Calendar"
    {24, 27},   // to-do list
    {25, 28},   // notepad
}};

constexpr wchar_t kEmptyDocument[] =
    L"<Tavik><PB><ME/><SIM1/><SIM2/></PB><SMS><ME/><SIM1/><SIM2/></SMS>"
    L"<CH><MISSED/><RECEIVED/><DIALED/></CH><CLD/><TDL/><NP/></Tavik>";

std::wstring OwnProductVersion() {
    com::CVersionInfo info;
    return info.GetFileItem(com::CVersionInfo::GetModulePath(), com::kProductVersion);
}

} // namespace

DataFileTitles GetDataFileTitles(StorageIndex storage) {
    return kTitles.at(storage);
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
    doc.SetDoc(kEmptyDocument);
    doc.SeekPath(L"/Tavik");
    doc.SetAttrib(L"Version", version);
    doc.SetAttrib(L"Date", FormatString(L"%04u/%02u/%02u", localTime.wYear, localTime.wMonth,
                                        localTime.wDay));
    doc.SetAttrib(L"Time", FormatString(L"%02u:%02u:%02u", localTime.wHour, localTime.wMinute,
                                        localTime.wSecond));
    doc.SetAttrib(L"ShowName", L"");
    doc.SetAttrib(L"Complete", 0);
    return doc.Save(path) ? 0 : kResultFileUnwritable;
}

int CreateDataDocument(const std::wstring& path) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return CreateDataDocument(path, OwnProductVersion(), now);
}

int MarkDataComplete(const std::wstring& path) {
    CXmlDocument doc;
    if (!doc.Load(path)) {
        return kResultDocumentUnreadable;
    }
    if (doc.SeekPath(L"/Tavik")) {
        doc.SetAttrib(L"Complete", 1);
    }
    return doc.Save(path) ? 0 : kResultFileUnwritable;
}

int EncodeDataFile(const FileCoderCall& encode, const std::wstring& documentPath,
                   const std::wstring& dataFilePath) {
    const std::wstring partial = dataFilePath + L".part";
    DeleteFileW(partial.c_str());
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
    return decode(dataFilePath, documentPath);
}
