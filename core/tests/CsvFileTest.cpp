// CSV export and import: the exact file written, the two forms read back, and the lines and
// headers that the import meets in files made elsewhere.
#include "CsvFile.h"

#include "DataFile.h"
#include "RecordRows.h"
#include "ScratchFolder.h"
#include "ShippedFieldLists.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Describes one column for MakeCsvFields. The GB name defaults to none, and the column is visible
// unless visible is 0.
struct CsvColumnSpec {
    const wchar_t* csv;
    const wchar_t* gb = L"";
    int32_t visible = 1;
};

// Gives the fields ids 0, 1, 2 in the order of the specs, so a row's values line up with the
// specs.
RecFieldList MakeCsvFields(std::initializer_list<CsvColumnSpec> specs) {
    RecFieldList fields;
    int id = 0;
    for (const CsvColumnSpec& spec : specs) {
        RecField_s field;
        field.FieldID = id++;
        field.XmlTagName = L"F" + std::to_wstring(field.FieldID);
        field.CsvTagName = spec.csv;
        field.CsvGbTagName = spec.gb;
        field.ValidField = 1;
        field.Visible = spec.visible;
        fields.Add(field);
    }
    return fields;
}

// Writes the little-endian byte-order mark, then each 16-bit wchar_t as its low byte and then its
// high byte. A character beyond 16 bits therefore goes out as the two units of its surrogate pair.
std::vector<uint8_t> Utf16File(const std::wstring& text) {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (wchar_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

std::vector<uint8_t> CodePageBytes(const std::wstring& text, UINT codePage) {
    // The first call only measures the converted size. The second fills a buffer of exactly that
    // size.
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<char*>(bytes.data()), size, nullptr, nullptr);
    return bytes;
}

std::vector<uint8_t> CodePage936File(const std::wstring& text) {
    return CodePageBytes(text, 936);
}

// With the byte-order mark, as spreadsheet programs save CSV in UTF-8.
std::vector<uint8_t> Utf8File(const std::wstring& text) {
    std::vector<uint8_t> bytes = {0xEF, 0xBB, 0xBF};
    const std::vector<uint8_t> coded = CodePageBytes(text, CP_UTF8);
    bytes.insert(bytes.end(), coded.begin(), coded.end());
    return bytes;
}

// Hands back every value unchanged, so the tests compare what the parser read and not what a
// cleanup made of it.
const CsvValueCleanup kKeepValues = [](const std::wstring& value, const RecField_s&) {
    return value;
};

class CsvFileTest : public ::testing::Test {
protected:
    std::wstring Csv() const { return scratch.File(L"records.csv"); }
    // Imports the scratch file into an empty list and checks both the result code and the column
    // names the import reports. It returns the values of every field, including those the file had
    // no column for, as empty strings.
    Rows Import(const RecFieldList& fields, const CsvValueCleanup& cleanup = kKeepValues,
                int expectedResult = 0, const std::vector<std::wstring>& expectedNamed = {}) {
        RecordList records;
        std::vector<std::wstring> named;
        EXPECT_EQ(ImportCsv(Csv(), records, fields, cleanup, named), expectedResult);
        EXPECT_EQ(named, expectedNamed);
        return ValuesOf(records, fields.GetCount());
    }

    ScratchFolder scratch;
};

// Only the visible columns that have a CSV name are written, here A and B. The header is separated
// by blanks and each value is quoted with its quotes doubled. Line breaks inside a value are
// written as they are.
TEST_F(CsvFileTest, ExportWritesUtf16WithBlankSeparatedQuotedValues) {
    const RecFieldList fields = MakeCsvFields({{L"A"}, {L"Hidden", L"", 0}, {L""}, {L"B"}});
    const RecordList records =
        RecordsOf({{L"x", L"h", L"n", L"y\r\nz\n"}, {L"", L"", L"", L"say \"hi\""}});
    // A file of the user's named like the export's temporary file once was stays untouched.
    scratch.Write(L"records.csv.part", BytesOf("mine"));
    ASSERT_EQ(ExportCsv(Csv(), records, fields), 0);
    EXPECT_EQ(scratch.Read(L"records.csv"),
              Utf16File(L"A B\r\n\"x\" \"y\r\nz\n\"\r\n\"\" \"say \"\"hi\"\"\"\r\n"));
    EXPECT_EQ(scratch.Read(L"records.csv.part"), BytesOf("mine"));
    EXPECT_EQ(scratch.Names(), (std::vector<std::wstring>{L"records.csv", L"records.csv.part"}));
}

// No field has a CSV name, so the header and both records come out as empty lines, three CRLFs in
// all.
TEST_F(CsvFileTest, ExportWithoutColumnsWritesEmptyLines) {
    const RecFieldList fields = MakeCsvFields({{L""}});
    ASSERT_EQ(ExportCsv(Csv(), RecordsOf({{L"a"}, {L"b"}}), fields), 0);
    EXPECT_EQ(scratch.Read(L"records.csv"), Utf16File(L"\r\n\r\n\r\n"));
}

TEST_F(CsvFileTest, ExportThatCannotWriteGivesItsCodeAndKeepsTheOldFile) {
    EXPECT_EQ(ExportCsv(scratch.File(L"missing\\records.csv"), RecordsOf({{L"a"}}),
                        MakeCsvFields({{L"A"}})),
              kResultFileUnwritable);
    scratch.Write(L"records.csv", BytesOf("old export"));
    // Share mode 0 denies every other opening, so the export cannot replace the file while this
    // handle is open.
    HANDLE locked = CreateFileW(Csv().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(ExportCsv(Csv(), RecordsOf({{L"a"}}), MakeCsvFields({{L"A"}})),
              kResultFileUnwritable);
    CloseHandle(locked);
    EXPECT_EQ(scratch.Read(L"records.csv"), BytesOf("old export"));
    EXPECT_EQ(scratch.Names(), std::vector<std::wstring>{L"records.csv"});
}

// The comma form as files from elsewhere hold it: coded in code page 936 or in UTF-8 with its
// mark, and with every value quoted or, as spreadsheet programs write them, only those values
// that need it.
struct CommaCoding {
    const char* name;
    std::vector<uint8_t> (*bytes)(const std::wstring& text);
    // When true, even values that need no quotes are written quoted.
    bool quotesEveryValue;
    // Whether the coding can carry characters that code page 936 has not.
    bool holdsEveryCharacter;
};

const CommaCoding kCommaCodings[] = {
    {"code page 936, every value quoted", &CodePage936File, true, false},
    {"UTF-8 with its mark, values quoted where needed", &Utf8File, false, true},
};

std::wstring CommaValue(const std::wstring& value, bool quotesEveryValue) {
    // A value needs quotes if it holds a comma, a quote or a line break, or if it starts or ends
    // with a blank. For example x" becomes "x""" in both modes, while plain stays bare unless
    // every value is quoted.
    const bool needsQuotes = value.find_first_of(L",\"\r\n") != std::wstring::npos ||
                             value.starts_with(L' ') || value.ends_with(L' ');
    if (!quotesEveryValue && !needsQuotes) {
        return value;
    }
    std::wstring quoted = L"\"";
    for (wchar_t c : value) {
        quoted += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    }
    return quoted + L"\"";
}

// The values a CSV value can hold: separators, quotes, line breaks of every kind, blanks at its
// ends, control characters (a NUL among them, as a phone may send one), Chinese text, and
// characters beyond code page 936 where the coding holds them.
std::vector<std::wstring> ValueShapes(bool holdsEveryCharacter) {
    // The NUL value is built with an explicit length of 6, since a literal alone would end at the
    // NUL.
    std::vector<std::wstring> shapes = {L"\u5f20\u4e09, Li",
                                        L"say \"hi\" \" now",
                                        L"two\nlines",
                                        L"cr\rin, crlf\r\nat the end\r\n",
                                        L"a\",\"b\" \"c",
                                        L"\"",
                                        L"",
                                        L"x\"",
                                        L" padded ",
                                        L"tab\tin",
                                        L"plain",
                                        std::wstring(L"nul\0in", 6),
                                        L"\x01\x1f\x7f controls"};
    if (holdsEveryCharacter) {
        shapes.push_back(L"Zo\u00eb \u0141ukasz \U0001F600");
    }
    return shapes;
}

// Every data kind with CSV and every value shape: exported and imported again, and imported
// from files of the same records in the comma form of each coding.
TEST_F(CsvFileTest, EveryDataKindComesBackWholeInEveryCoding) {
    for (StorageIndex storage : {kStoragePbMe, kStoragePbSim1, kStorageSmsMe, kStorageCalendar,
                                 kStorageTodo, kStorageNotepad}) {
        SCOPED_TRACE(storage);
        // The loop uses the same column rule as the export header: visible and with a CSV name.
        const RecFieldList fields = ShippedFields(storage);
        ASSERT_GT(fields.GetCount(), 1) << "shipped phone database not loaded";
        std::vector<int> columns;
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields.IsFieldVisible(i) && !fields[i].CsvTagName.empty()) {
                columns.push_back(i);
            }
        }
        ASSERT_FALSE(columns.empty());
        const auto rowsOf = [&](const std::vector<std::wstring>& shapes) {
            // Row r and column c take shape (r + c) % count, so every column sees every shape once
            // across the rows. Fields outside the columns stay empty, as an import leaves them.
            Rows rows(shapes.size(), std::vector<std::wstring>(fields.GetCount()));
            for (size_t r = 0; r < shapes.size(); ++r) {
                for (size_t c = 0; c < columns.size(); ++c) {
                    rows[r][columns[c]] = shapes[(r + c) % shapes.size()];
                }
            }
            return rows;
        };

        const Rows all = rowsOf(ValueShapes(true));
        ASSERT_EQ(ExportCsv(Csv(), RecordsOf(all), fields), 0);
        // The first pass is the program's own UTF-16 form, with every shape including those beyond
        // code page 936.
        EXPECT_EQ(Import(fields), all) << "exported";

        for (const CommaCoding& coding : kCommaCodings) {
            SCOPED_TRACE(coding.name);
            const Rows rows = rowsOf(ValueShapes(coding.holdsEveryCharacter));
            std::wstring text;
            for (size_t c = 0; c < columns.size(); ++c) {
                // The header names a column by its Chinese name where it has one.
                const RecField_s& field = fields[columns[c]];
                text += (c == 0 ? L"" : L",") +
                        (field.CsvGbTagName.empty() ? field.CsvTagName : field.CsvGbTagName);
            }
            text += L"\r\n";
            for (const std::vector<std::wstring>& row : rows) {
                for (size_t c = 0; c < columns.size(); ++c) {
                    text += (c == 0 ? L"" : L",") +
                            CommaValue(row[columns[c]], coding.quotesEveryValue);
                }
                text += L"\r\n";
            }
            // Each coding overwrites the same file, and the import must give the rows back
            // exactly.
            scratch.Write(L"records.csv", coding.bytes(text));
            EXPECT_EQ(Import(fields), rows);
        }
    }
}

TEST_F(CsvFileTest, ImportOfFilesMadeElsewhere) {
    const RecFieldList fields = MakeCsvFields(
        {{L"Name", L"\u59d3\u540d"}, {L"Mobile", L"\u624b\u673a"}, {L"Hidden", L"", 0}});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Rows expected;
        // Most cases succeed with code 0 and report no named columns. Those that are refused give
        // the expected code, rows of {} and the names the import reports.
        int result = 0;
        std::vector<std::wstring> named = {};
    };
    const std::vector<Case> cases = {
        {"commas in a UTF-16 line make one value",
         Utf16File(L"Name Mobile\r\n\"a\",\"b\"\r\n"),
         {{L"a\",\"b", L"", L""}}},
        {"blanks in an 8-bit line make one value",
         CodePage936File(L"Name,Mobile\r\n\"a\" \"b\"\r\n"),
         {{L"a\" \"b", L"", L""}}},
        {"a blank line adds an empty record",
         Utf16File(L"Name Mobile\r\n\r\n\"a\" \"b\"\r\n"),
         {{L"", L"", L""}, {L"a", L"b", L""}}},
        {"values beyond the header are ignored",
         Utf16File(L"Name\r\n\"a\" \"b\" \"c\"\r\n"),
         {{L"a", L"", L""}}},
        {"missing values stay unset", Utf16File(L"Name Mobile\r\n\"a\"\r\n"), {{L"a", L"", L""}}},
        {"hidden columns are skipped",
         Utf16File(L"Hidden Mobile Name\r\n\"h\" \"b\" \"a\"\r\n"),
         {{L"a", L"b", L""}}},
        {"quoted header names",
         Utf16File(L"\"Mobile\" \"Name\"\r\n\"b\" \"a\"\r\n"),
         {{L"a", L"b", L""}}},
        {"undoubled quotes stay in the value",
         Utf16File(L"Name Mobile\r\n\"say \"hi\"\" \"b\"\r\n"),
         {{L"say \"hi\"", L"b", L""}}},
        {"the separator inside an undoubled value splits it",
         Utf16File(L"Name Mobile\r\n\"a\" \"b\"\r\n  \"c\"  \r\n"),
         {{L"a", L"b", L""}, {L"c", L"", L""}}},
        {"a quote that never closes leaves every line as it was written",
         Utf16File(L"Name Mobile\r\n\"a\" \"b\r\n\"c\" \"d\"\r\n\"e\" \"\"\""),
         {{L"\"a", L"b", L""}, {L"c", L"d", L""}, {L"e", L"\"", L""}}},
        {"a quoted value over lines in the program's form",
         Utf16File(L"Name Mobile\r\n\"two\r\nlines\" \"1\"\r\n\"b\" \"2\r\n\"\r\n"),
         {{L"two\r\nlines", L"1", L""}, {L"b", L"2\r\n", L""}}},
        {"a quoted value over lines as spreadsheet programs write it",
         CodePage936File(L"Name,Mobile\r\nAl,\"1\n2\"\r\n\"\u5f20,\r\n\"\"\u4e09\"\"\",3\r\n"),
         {{L"Al", L"1\n2", L""}, {L"\u5f20,\r\n\"\u4e09\"", L"3", L""}}},
        {"values without quotes",
         CodePage936File(L"Name,Mobile\r\n Al , 1 \r\nBo,\r\n,2\r\n"),
         {{L"Al ", L" 1", L""}, {L"Bo", L"", L""}, {L"", L"2", L""}}},
        {"a UTF-8 file with its mark",
         Utf8File(L"\u59d3\u540d,Mobile\r\nZo\u00eb \U0001F600,1\r\n"),
         {{L"Zo\u00eb \U0001F600", L"1", L""}}},
        {"GB names are not read from a UTF-16 file",
         Utf16File(L"\u59d3\u540d \u624b\u673a\r\n\"a\" \"b\"\r\n"),
         {},
         kResultCsvNoKnownColumns},
        {"GB names select fields in an 8-bit file",
         CodePage936File(L"\u624b\u673a,\u59d3\u540d\r\n\"1\",\"\u5f20\"\r\n"),
         {{L"\u5f20", L"1", L""}}},
        {"a header naming no field is refused",
         Utf16File(L"X Y\r\n\"a\" \"b\"\r\n"),
         {},
         kResultCsvNoKnownColumns},
        {"a header naming only a hidden field is refused",
         Utf16File(L"Hidden\r\n\"a\"\r\n"),
         {},
         kResultCsvNoKnownColumns},
        {"a header of another kind that shares a column is refused naming the others",
         Utf16File(L"Name Number Date\r\n\"a\" \"1\" \"2024\"\r\n"),
         {},
         kResultCsvUnknownColumns,
         {L"Number", L"Date"}},
        {"a GB name in a UTF-16 header is no column of the list",
         Utf16File(L"Name \u624b\u673a\r\n\"a\" \"1\"\r\n"),
         {},
         kResultCsvUnknownColumns,
         {L"\u624b\u673a"}},
        {"a header without the first column is refused naming it",
         CodePage936File(L"Mobile,,Hidden\r\n1,,h\r\n"),
         {},
         kResultCsvNoKeyColumn,
         {L"Name"}},
        {"an empty file is refused", {}, {}, kResultCsvNoKnownColumns},
    };
    // Each case rewrites the one scratch file before the import reads it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.Write(L"records.csv", c.file);
        EXPECT_EQ(Import(fields, kKeepValues, c.result, c.named), c.expected);
    }
}

TEST_F(CsvFileTest, ImportCleansEveryValueWithItsColumnsField) {
    const RecFieldList fields = MakeCsvFields({{L"Name"}, {L"Mobile"}});
    scratch.Write(L"records.csv", Utf16File(L"Mobile Name\r\n\"1\" \"a\"\r\n"));
    // Prefixes each value with the CSV name of the field it was handed, so the result shows which
    // field the cleanup saw.
    const CsvValueCleanup tagged = [](const std::wstring& value, const RecField_s& field) {
        return field.CsvTagName + L":" + value;
    };
    // The file's columns are ordered Mobile, Name, but the row comes back in field order. Each
    // value was cleaned with its own column's field.
    EXPECT_EQ(Import(fields, tagged), (Rows{{L"Name:a", L"Mobile:1"}}));
}

// A small file as a spreadsheet program on a Chinese system saves it.
TEST_F(CsvFileTest, CodePage936Fixture) {
    const RecFieldList fields = ShippedFields(kStoragePbMe);
    RecordList records;
    std::vector<std::wstring> named;
    // The fixture folder macro is joined directly to the file name.
    ASSERT_EQ(ImportCsv(std::wstring(TAVIK_CORE_FIXTURES) + L"PhoneBook936.csv", records, fields,
                        kKeepValues, named),
              0);
    ASSERT_EQ(records.size(), 2u);
    // Values 1 and 2 are read by field id, and the second record's name holds a comma inside its
    // quoted value.
    EXPECT_EQ(records.front().GetValue(1), L"\u5f20\u4e09");
    EXPECT_EQ(records.front().GetValue(2), L"+86 138 0013 8000");
    EXPECT_EQ(records.back().GetValue(1), L"\u674e\u56db, \u8001\u5e08");
    EXPECT_EQ(records.back().GetValue(2), L"010-1234");
}

TEST_F(CsvFileTest, ImportOfAMissingFileGivesItsCodeAndAddsNothing) {
    RecordList records;
    std::vector<std::wstring> named;
    EXPECT_EQ(
        ImportCsv(scratch.File(L"none.csv"), records, MakeCsvFields({{L"A"}}), kKeepValues, named),
        kResultCsvUnreadable);
    // Besides the code, a failed open leaves the list as it was, here empty.
    EXPECT_TRUE(records.empty());
}

} // namespace
