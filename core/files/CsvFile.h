// CSV export and import of one storage's records, by the storage's field definitions alone.
//
// Export writes UTF-16 with byte-order mark: a header of the exported columns' CsvTagName
// separated by blanks, then one line per record of the values in double quotes separated by
// blanks. Import reads that form and an 8-bit form in code page 936 (no byte-order mark), whose
// header is separated by commas, may name a column by CsvGbTagName, and whose values are
// separated by "\",\"".
//
// A double quote inside a value is written doubled and read back as one. A line holding a lone
// quote that starts no separator was written without doubling: it is split at the separators
// and keeps every quote, as such files always read. Line breaks inside a value are written as
// blanks: one record is one line.
#pragma once

#include "RecordModel.h"
#include "ResultCodes.h"

#include <functional>
#include <string>

// 0, or kResultFileUnwritable when the file cannot be created or written whole. The file is
// written beside the target and moved over it only when complete.
int ExportCsv(const std::wstring& path, const RecordList& records, const RecFieldList& fields);

// What every imported value goes through, with the definition of its column: the application
// passes NormalizeCsvValue of RecordUtilities.h (phone numbers filtered, leading tabs removed).
using CsvValueCleanup =
    std::function<std::wstring(const std::wstring& value, const RecField_s& field)>;


// Appends the file's records to the list (callers empty it first). 0; kResultCsvUnreadable when
// the file cannot be opened or read to its end; kResultCsvNoKnownColumns when the file has no
// header or it names no visible field. Nothing is added on failure.
int ImportCsv(const std::wstring& path, RecordList& records, const RecFieldList& fields,
              const CsvValueCleanup& cleanup);
