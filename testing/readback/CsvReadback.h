// A CSV file of the program read back by the tests' own reader, never by the program's: the
// form the program writes, UTF-16 (little-endian, with its byte-order mark) in lines ended by
// CR LF, a header of column names separated by one blank, and records of values, each in double
// quotes (a quote inside a value doubled) and separated by one blank. A value's line breaks stand
// in its quotes, so a record may span lines.
//
//     CsvReadback_s csv;
//     std::string error;
//     ASSERT_TRUE(ReadBackCsv(path, csv, error)) << error;
//     csv.header    // {L"Name", L"Mobile"}
//     csv.rows      // {{L"Anna", L"+49..."}, ...}
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CsvReadback_s {
    std::vector<std::wstring> header;
    std::vector<std::vector<std::wstring>> rows;
};

// False, with the reason in error, when the file is not in that form: no byte-order mark, an odd
// number of bytes, a line not ended by CR LF, or a record that is not quoted values.
bool ReadBackCsv(const std::filesystem::path& file, CsvReadback_s& csv, std::string& error);
