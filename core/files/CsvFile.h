// CSV export and import of one storage's records, by the storage's field definitions alone.
//
// Export writes UTF-16 with byte-order mark: a header of the exported columns' CsvTagName
// separated by blanks, then one record per line of the values in double quotes separated by
// blanks. A double quote inside a value is written doubled, and a value's line breaks stay in
// its quotes; import reads both back as they were (CsvRecordReader.h).
//
// Import reads that form and the comma form of files from elsewhere: a header separated by
// commas that may name a column by CsvGbTagName, and values separated by commas, quoted or, as
// spreadsheet programs write them, without quotes where they need none. A byte-order mark chooses
// the coding: UTF-16 (the program's own form) or UTF-8 (the comma form); a file without one is in
// the comma form in code page 936.
//
// Only a header of the storage's own kind is read: each of its columns names a field of the list
// (one the list does not show is skipped), and the first column the export writes (the name of a
// contact, the subject of an appointment) is among them.
#pragma once

#include "RecordModel.h"
#include "ResultCodes.h"

#include <functional>
#include <string>
#include <vector>

// 0, or kResultFileUnwritable when the file cannot be created or written whole. The file is
// written beside the target and moved over it only when complete.
int ExportCsv(const std::wstring& path, const RecordList& records, const RecFieldList& fields);

// What every imported value goes through, with the definition of its column: the application
// passes NormalizeCsvValue of RecordUtilities.h (phone numbers filtered, leading tabs removed).
using CsvValueCleanup =
    std::function<std::wstring(const std::wstring& value, const RecField_s& field)>;

// Appends the file's records to the list (callers empty it first). 0; kResultCsvUnreadable when
// the file cannot be opened or read to its end; kResultCsvNoKnownColumns when the file has no
// header or it names no visible field; kResultCsvUnknownColumns when it has columns that no field
// of the list has, named in namedColumns in the file's order; kResultCsvNoKeyColumn when it lacks
// the list's first column, named in namedColumns. Nothing is added on failure.
int ImportCsv(const std::wstring& path, RecordList& records, const RecFieldList& fields,
              const CsvValueCleanup& cleanup, std::vector<std::wstring>& namedColumns);
