// How long a line without line breaks takes in CSV import: splitting lines of 1 to 50 million
// characters at their separators, and importing a 50 MB file of binary noise without a line break
// (a file renamed to .csv) to its message. The split is linear when the time per character stays
// the same as the lines grow. And how long the import takes when a quote opened in the first
// record never closes, so that every line after it is read as part of that value and then once
// more as a record of its own: files of 1.4 to 22 MB, linear when the time per line stays the
// same.
//
//   csv_line_bench.exe [folder]      (the file goes to the folder, by default the temporary one)
#include "CsvFile.h"
#include "PathUtil.h"
#include "StringUtil.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kNoiseBytes = 50u << 20;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A line of short pieces, as a binary file holds its commas.
void BenchSplit(size_t characters) {
    std::wstring line;
    line.reserve(characters);
    while (line.size() < characters) {
        line += L"abc def,";
    }
    std::vector<std::wstring> pieces;
    const auto start = std::chrono::steady_clock::now();
    SplitString(line, pieces, L",");
    const double seconds = SecondsSince(start);
    wprintf(L"split %9zu characters into %8zu pieces  %8.3f s  %6.2f ns a character\n",
            line.size(), pieces.size(), seconds, seconds * 1e9 / static_cast<double>(line.size()));
    fflush(stdout);
}

bool WriteNoise(const std::wstring& path) {
    std::mt19937 random(54);
    std::vector<char> bytes(kNoiseBytes);
    for (char& byte : bytes) {
        byte = static_cast<char>(random() % 256);
        if (byte == '\n' || byte == '\r') {
            byte = ',';
        }
    }
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

// A column as the phone database names it, in both forms of the file.
int ImportWithNameColumn(const std::wstring& path, RecordList& records) {
    RecFieldList fields;
    RecField_s name;
    name.FieldID = 0;
    name.CsvTagName = L"Name";
    name.CsvGbTagName = L"\u59d3\u540d";
    name.ValidField = 1;
    fields.Add(name);
    std::vector<std::wstring> namedColumns;
    return ImportCsv(
        path, records, fields, [](const std::wstring& value, const RecField_s&) { return value; },
        namedColumns);
}

void BenchImportOfNoise(const std::wstring& folder) {
    const std::wstring path = folder + L"csv_line_bench.csv";
    if (!WriteNoise(path)) {
        wprintf(L"cannot write %ls\n", path.c_str());
        return;
    }
    RecordList records;
    const auto start = std::chrono::steady_clock::now();
    const int result = ImportWithNameColumn(path, records);
    wprintf(L"import of %zu MB of noise without a line break: result 0x%X  %8.3f s\n",
            kNoiseBytes >> 20, static_cast<unsigned>(result), SecondsSince(start));
    DeleteFileW(path.c_str());
}

// The program's form: a header, a record whose second value opens a quote, then lines without
// one (44 bytes each).
bool WriteUnclosedQuote(const std::wstring& path, size_t lines) {
    std::wstring text = L"\xFEFFName\r\n\"a\" \"b\r\n";
    for (size_t i = 0; i < lines; ++i) {
        text += L"line without a quote\r\n";
    }
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    const size_t bytes = text.size() * sizeof(wchar_t);
    const bool written = fwrite(text.data(), 1, bytes, file) == bytes;
    return fclose(file) == 0 && written;
}

void BenchUnclosedQuote(const std::wstring& folder, size_t lines) {
    const std::wstring path = folder + L"csv_line_bench.csv";
    if (!WriteUnclosedQuote(path, lines)) {
        wprintf(L"cannot write %ls\n", path.c_str());
        return;
    }
    RecordList records;
    const auto start = std::chrono::steady_clock::now();
    const int result = ImportWithNameColumn(path, records);
    const double seconds = SecondsSince(start);
    wprintf(L"import of %8zu lines after a quote that never closes: result 0x%X, %8zu records"
            L"  %8.3f s  %6.2f us a line\n",
            lines, static_cast<unsigned>(result), records.size(), seconds,
            seconds * 1e6 / static_cast<double>(lines));
    fflush(stdout);
    DeleteFileW(path.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    for (size_t characters : {size_t{1} << 20, size_t{5} << 20, size_t{10} << 20,
                              size_t{50} << 20}) {
        BenchSplit(characters);
    }
    std::wstring folder = argc > 1 ? argv[1] : GetTempDir();
    if (!EndsWithSlash(folder)) {
        folder += L"\\";
    }
    BenchImportOfNoise(folder);
    for (size_t lines : {size_t{32} << 10, size_t{128} << 10, size_t{512} << 10}) {
        BenchUnclosedQuote(folder, lines);
    }
    return 0;
}
