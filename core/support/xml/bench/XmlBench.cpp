// How long the XML document takes with a data file of 10,000 phone-book records: building it in
// memory the way the data file is written, saving, loading and parsing, and walking every record
// by path the way the data file is read. Prints the file size and each step's time.
//
//   xml_bench.exe [folder]      (the file is written to the folder, by default the temporary one)
#include "PathUtil.h"
#include "StringUtil.h"
#include "XmlDocument.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 10000;
const wchar_t* const kFields[] = {L"Name",  L"Mobile",  L"Home",  L"Office",  L"Fax",      L"Email",
                                  L"Group", L"Company", L"Title", L"Address", L"Birthday", L"Note"};

class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        Restart();
    }
    void Restart() { QueryPerformanceCounter(&start_); }
    double Seconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) /
               static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

void Report(const wchar_t* step, double seconds) {
    wprintf(L"%-34ls %8.3f s\n", step, seconds);
}

bool BuildDocument(CXmlDocument& doc) {
    doc.SetDoc(L"<Tavik Version=\"1.0.0.1\" Complete=\"0\"><PB><ME/><SIM1/><SIM2/></PB>"
               L"<SMS><ME/><SIM1/><SIM2/></SMS><CH><MISSED/><RECEIVED/><DIALED/></CH>"
               L"<CLD/><TDL/><NP/></Tavik>");
    if (!doc.SeekPath(L"/Tavik/PB/ME") || !doc.SetAttrib(L"Num", kRecords)) {
        return false;
    }
    for (int record = 0; record < kRecords; ++record) {
        if (!doc.AddChildElement(FormatString(L"PB_RECORD_%03d", record)) || !doc.EnterElement()) {
            return false;
        }
        for (const wchar_t* field : kFields) {
            if (!doc.AddChildElement(field, FormatString(L"%s value %d", field, record))) {
                return false;
            }
        }
        doc.LeaveElement();
    }
    return true;
}

// Every record by its path below the storage, every field by a relative path.
int WalkRecords(CXmlDocument& doc) {
    int values = 0;
    std::vector<S_XmlNodeTag> records;
    if (!doc.SeekPath(L"/Tavik/PB/ME") || !doc.EnumChildren(records)) {
        return 0;
    }
    for (const auto& record : records) {
        for (const wchar_t* field : kFields) {
            doc.RestorePos(record);
            if (doc.SeekPath(field) && !doc.GetData().empty()) {
                ++values;
            }
        }
    }
    return values;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring folder = argc > 1 ? std::wstring(argv[1]) + L"\\" : GetTempDir();
    const std::wstring path = folder + L"TavikXmlBench.xml";
    Stopwatch watch;

    CXmlDocument built;
    if (!BuildDocument(built)) {
        fwprintf(stderr, L"building the document failed\n");
        return 1;
    }
    Report(L"build 10,000 records in memory", watch.Seconds());

    watch.Restart();
    if (!built.Save(path)) {
        fwprintf(stderr, L"saving failed: %ls\n", built.GetError().c_str());
        return 1;
    }
    Report(L"save", watch.Seconds());

    watch.Restart();
    CXmlDocument loaded;
    const bool wellFormed = loaded.Load(path);
    const double loadSeconds = watch.Seconds();
    watch.Restart();
    const int values = WalkRecords(loaded);
    const double walkSeconds = watch.Seconds();
    Report(L"load and parse", loadSeconds);
    Report(L"walk every record by path", walkSeconds);
    Report(L"load, parse and walk", loadSeconds + walkSeconds);

    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info);
    wprintf(L"file size %lu bytes, %d elements, %d values read\n", info.nFileSizeLow,
            loaded.Positions().Used() - 1, values);
    DeleteFileW(path.c_str());
    return wellFormed && values == kRecords * static_cast<int>(std::size(kFields)) ? 0 : 1;
}
