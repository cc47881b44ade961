// CCsvRecordReader: the records of a CSV file after its header line, each as its list of values.
//
//     CCsvRecordReader reader(file, CsvValueForm{L',', true});
//     std::vector<std::wstring> values;
//     while (reader.Read(values)) { ... }
//     if (file.ReadFailed()) { ... }        // the records read are not the whole file
//
// A record is values separated by the form's separator character (a blank in the program's own
// form, a comma in files from elsewhere), with blanks ignored at its start and end; an empty line
// is a record without values. A value in double quotes holds a doubled quote as one quote, and
// its line breaks belong to it: such a value may span lines, as the program and spreadsheet
// programs write a value of several lines. In the comma form a value may also stand without
// quotes, as spreadsheet programs write a value that needs none; it then holds no quote.
//
// Files written before quotes were doubled hold lone quotes, and they read as they always did: a
// record that is not such values (a quote that neither doubles nor ends its value, the file's end
// inside a quoted value) is its first line alone, without the quotes round it, split at the three
// characters quote, separator, quote, with every other quote kept; the lines after that line are
// read again as records of their own.
#pragma once

#include "StdioFileEx.h"

#include <deque>
#include <string>
#include <vector>

struct CsvValueForm {
    wchar_t separator;
    // Values may stand without quotes.
    bool bareValues;
};

class CCsvRecordReader {
public:
    CCsvRecordReader(CStdioFileEx& file, CsvValueForm form) : file_(file), form_(form) {}

    // The next record's values; false at the end of the file or when it could not be read.
    bool Read(std::vector<std::wstring>& values);

private:
    bool NextLine(std::wstring& line);

    CStdioFileEx& file_;
    CsvValueForm form_;
    // Lines taken for a record that turned out to be no such values, to be read again.
    std::deque<std::wstring> readAgain_;
};
