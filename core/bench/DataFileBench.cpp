// How long a data file of 10,000 phone-book records takes: creating the record document, saving
// the records into it, coding it into the data file, and back: decoding and loading the records.
// The coder is the one the file coder server runs, called in-process. Prints each step's time.
//
//   data_file_bench.exe [folder]      (files go to the folder, by default the temporary one)
#include "DataFile.h"
#include "HuffmanCoder.h"
#include "PathUtil.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The step labels in wmain spell out "10,000" and the load result is checked only for size, so
// changing this changes the printed labels' truth.
constexpr int kRecords = 10000;
// The position of each tag becomes its FieldID (Index is 0, Note is 11) and the value index in
// every record.
const wchar_t* const kFields[] = {L"Index", L"Name",  L"Mobile", L"Home",    L"Office",  L"Fax",
                                  L"Email", L"Group", L"Title",  L"Company", L"Address", L"Note"};

// Measures intervals with the performance counter: construction starts it, and each Lap returns
// the seconds since the start or the previous Lap, then restarts.
class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double Lap() {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // For example 3,000,000 ticks at a frequency of 10,000,000 per second give 0.3 s.
        const double seconds = static_cast<double>(now.QuadPart - start_.QuadPart) /
                               static_cast<double>(frequency_.QuadPart);
        // Restarting here makes the next Lap time only the step that follows.
        start_ = now;
        return seconds;
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

RecFieldList PhoneBookFields() {
    RecFieldList fields;
    for (const wchar_t* tag : kFields) {
        RecField_s field;
        // The count is read before Add, so the IDs run 0, 1, 2 … in table order.
        field.FieldID = fields.GetCount();
        field.XmlTagName = tag;
        field.ValidField = 1;
        fields.Add(field);
    }
    return fields;
}

RecordList PhoneBookRecords(const RecFieldList& fields) {
    RecordList records;
    for (int r = 0; r < kRecords; ++r) {
        RecValue& record = records.emplace_back();
        for (int i = 0; i < fields.GetCount(); ++i) {
            // Each value is the tag, a space, one non-ASCII character, a space and the record
            // number, so the coder is exercised on wide text; record 7 gets "Name … 7" and so on.
            record.SetValue(i, fields[i].XmlTagName + L" \u5f20 " + std::to_wstring(r));
        }
    }
    return records;
}

// The lap is taken before the result is checked, so a failed step still ends its interval. A false
// return stops the && chain in wmain, so later steps do not run and nothing is printed for them.
bool Step(const wchar_t* name, int result, Stopwatch& watch) {
    const double seconds = watch.Lap();
    if (result != 0) {
        fwprintf(stderr, L"%ls failed with code %d\n", name, result);
        return false;
    }
    wprintf(L"%-28ls %8.3f s\n", name, seconds);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // A folder argument gets a backslash because the file names are appended to it directly.
    const std::wstring folder = argc > 1 ? std::wstring(argv[1]) + L"\\" : GetTempDir();
    const std::wstring document = folder + L"TavikDataBench.xml";
    const std::wstring dataFile = folder + L"TavikDataBench.qzd";
    zentabrel::HuffmanCoder coder;
    // Both coder calls go to the one local coder by reference and ignore the failure
    // out-parameter; the coder's result is only narrowed to int.
    const FileCoderCall encode = [&coder](const std::wstring& in, const std::wstring& out,
                                          FileFailure*) {
        return static_cast<int>(coder.EncodeFile(in, out));
    };
    const FileCoderCall decode = [&coder](const std::wstring& in, const std::wstring& out,
                                          FileFailure*) {
        return static_cast<int>(coder.DecodeFile(in, out));
    };
    RecFieldList fields = PhoneBookFields();
    const RecordList records = PhoneBookRecords(fields);
    RecordList loaded;

    // Started before the steps; its single Lap after the chain times all of them together.
    Stopwatch total;
    Stopwatch watch;
    const bool ok =
        Step(L"create document", CreateDataDocument(document), watch) &&
        Step(L"save 10,000 records", SaveRecordsToDocument(kStoragePbMe, document, records, fields),
             watch) &&
        Step(L"encode data file", EncodeDataFile({encode, decode}, document, dataFile), watch) &&
        Step(L"decode data file", DecodeDataFile(decode, dataFile, document), watch) &&
        Step(L"load 10,000 records",
             LoadRecordsFromDocument(kStoragePbMe, document, loaded, fields), watch);
    const double seconds = total.Lap();
    // Both files are deleted whether or not the steps succeeded.
    DeleteFileW(document.c_str());
    DeleteFileW(dataFile.c_str());
    // A count mismatch fails the run even when every step returned 0; the record contents are not
    // compared.
    if (!ok || loaded.size() != records.size()) {
        return 1;
    }
    wprintf(L"%-28ls %8.3f s\n", L"save and load in all", seconds);
    return 0;
}
