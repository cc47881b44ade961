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

struct CsvColumnSpec {
    const wchar_t* csv;
    const wchar_t* gb = L"";
    int32_t visible = 1;
};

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

std::vector<uint8_t> Utf16File(const std::wstring& text) {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (wchar_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

std::vector<uint8_t> CodePage936File(const std::wstring& text) {
    const int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<char*>(bytes.data()), size, nullptr, nullptr);
    return bytes;
}

const CsvValueCleanup kKeepValues = [](const std::wstring& value, const RecField_s&) {
    return value;
};

class CsvFileTest : public ::testing::Test {
protected:
    std::wstring Csv() const { return scratch.File(L"records.csv"); }
    Rows Import(const RecFieldList& fields, const CsvValueCleanup& cleanup = kKeepValues,
                int expectedResult = 0) {
        RecordList records;
        EXPECT_EQ(ImportCsv(Csv(), records, fields, cleanup), expectedResult);
        return ValuesOf(records, fields.GetCount());
    }

    ScratchFolder scratch;
};

TEST_F(CsvFileTest, ExportWritesUtf16WithBlankSeparatedQuotedValues) {
    const RecFieldList fields = MakeCsvFields({{L"A"}, {L"Hidden", L"", 0}, {L""}, {L"B"}});
    const RecordList records =
        RecordsOf({{L"x", L"h", L"n", L"y\r\nz"}, {L"", L"", L"", L"say \"hi\""}});
    // A file of the user's named like the export's temporary file once was stays untouched.
    scratch.Write(L"records.csv.part", BytesOf("mine"));
    ASSERT_EQ(ExportCsv(Csv(), records, fields), 0);
    EXPECT_EQ(scratch.Read(L"records.csv"),
              Utf16File(L"A B\r\n\"x\" \"y  z\"\r\n\"\" \"say \"\"hi\"\"\"\r\n"));
    EXPECT_EQ(scratch.Read(L"records.csv.part"), BytesOf("mine"));
    EXPECT_EQ(scratch.Names(), (std::vector<std::wstring>{L"records.csv", L"records.csv.part"}));
}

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
    HANDLE locked = CreateFileW(Csv().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(ExportCsv(Csv(), RecordsOf({{L"a"}}), MakeCsvFields({{L"A"}})),
              kResultFileUnwritable);
    CloseHandle(locked);
    EXPECT_EQ(scratch.Read(L"records.csv"), BytesOf("old export"));
    EXPECT_EQ(scratch.Names(), std::vector<std::wstring>{L"records.csv"});
}

// Every data kind with CSV, values with commas, quotes, separators, line breaks and Chinese text,
// through export and import of the UTF-16 form and through an 8-bit file of the same records.
TEST_F(CsvFileTest, EveryDataKindComesBackInBothForms) {
    const std::vector<std::wstring> shapes = {L"\u5f20\u4e09, Li",
                                              L"say \"hi\" \" now",
                                              L"two\nlines",
                                              L"a\",\"b\" \"c",
                                              L"\"",
                                              L"",
                                              L"x\"",
                                              L"plain"};
    for (StorageIndex storage : {kStoragePbMe, kStoragePbSim1, kStorageSmsMe, kStorageCalendar,
                                 kStorageTodo, kStorageNotepad}) {
        const RecFieldList fields = ShippedFields(storage);
        ASSERT_GT(fields.GetCount(), 1) << "shipped phone database not loaded";
        Rows rows(shapes.size(), std::vector<std::wstring>(fields.GetCount()));
        Rows expected = rows;
        std::wstring header;
        std::vector<std::wstring> lines(shapes.size());
        for (size_t r = 0; r < shapes.size(); ++r) {
            for (int i = 0; i < fields.GetCount(); ++i) {
                if (!fields.IsFieldVisible(i) || fields[i].CsvTagName.empty()) {
                    continue;
                }
                rows[r][i] = shapes[(r + i) % shapes.size()];
                expected[r][i] = rows[r][i] == L"two\nlines" ? L"two lines" : rows[r][i];
                std::wstring doubled;
                for (wchar_t c : expected[r][i]) {
                    doubled += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
                }
                lines[r] += (lines[r].empty() ? L"\"" : L",\"") + doubled + L"\"";
                if (r == 0) {
                    const std::wstring& gbName = fields[i].CsvGbTagName;
                    header += (header.empty() ? L"" : L",") +
                              (gbName.empty() ? fields[i].CsvTagName : gbName);
                }
            }
        }
        ASSERT_FALSE(header.empty()) << storage;

        ASSERT_EQ(ExportCsv(Csv(), RecordsOf(rows), fields), 0) << storage;
        EXPECT_EQ(Import(fields), expected) << storage;

        std::wstring eightBit = header + L"\r\n";
        for (const std::wstring& line : lines) {
            eightBit += line + L"\r\n";
        }
        scratch.Write(L"records.csv", CodePage936File(eightBit));
        EXPECT_EQ(Import(fields), expected) << storage;
    }
}

TEST_F(CsvFileTest, ImportOfFilesMadeElsewhere) {
    const RecFieldList fields = MakeCsvFields(
        {{L"Name", L"\u59d3\u540d"}, {L"Mobile", L"\u624b\u673a"}, {L"Hidden", L"", 0}});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Rows expected;
        int result = 0;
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
        {"unknown and hidden columns are skipped",
         Utf16File(L"Other Hidden Mobile\r\n\"x\" \"h\" \"b\"\r\n"),
         {{L"", L"b", L""}}},
        {"quoted header names",
         Utf16File(L"\"Mobile\" \"Name\"\r\n\"b\" \"a\"\r\n"),
         {{L"a", L"b", L""}}},
        {"undoubled quotes stay in the value",
         Utf16File(L"Name Mobile\r\n\"say \"hi\"\" \"b\"\r\n"),
         {{L"say \"hi\"", L"b", L""}}},
        {"the separator inside an undoubled value splits it",
         Utf16File(L"Name Mobile\r\n\"a\" \"b\"\r\n  \"c\"  \r\n"),
         {{L"a", L"b", L""}, {L"c", L"", L""}}},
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
        {"an empty file is refused", {}, {}, kResultCsvNoKnownColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.Write(L"records.csv", c.file);
        EXPECT_EQ(Import(fields, kKeepValues, c.result), c.expected);
    }
}

TEST_F(CsvFileTest, ImportCleansEveryValueWithItsColumnsField) {
    const RecFieldList fields = MakeCsvFields({{L"Name"}, {L"Mobile"}});
    scratch.Write(L"records.csv", Utf16File(L"Mobile Name\r\n\"1\" \"a\"\r\n"));
    const CsvValueCleanup tagged = [](const std::wstring& value, const RecField_s& field) {
        return field.CsvTagName + L":" + value;
    };
    EXPECT_EQ(Import(fields, tagged), (Rows{{L"Name:a", L"Mobile:1"}}));
}

// A small file as a spreadsheet program on a Chinese system saves it.
TEST_F(CsvFileTest, CodePage936Fixture) {
    const RecFieldList fields = ShippedFields(kStoragePbMe);
    RecordList records;
    ASSERT_EQ(ImportCsv(std::wstring(TAVIK_CORE_FIXTURES) + L"PhoneBook936.csv", records, fields,
                        kKeepValues),
              0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.front().GetValue(1), L"\u5f20\u4e09");
    EXPECT_EQ(records.front().GetValue(2), L"+86 138 0013 8000");
    EXPECT_EQ(records.back().GetValue(1), L"\u674e\u56db, \u8001\u5e08");
    EXPECT_EQ(records.back().GetValue(2), L"010-1234");
}

TEST_F(CsvFileTest, ImportOfAMissingFileGivesItsCodeAndAddsNothing) {
    RecordList records;
    EXPECT_EQ(ImportCsv(scratch.File(L"none.csv"), records, MakeCsvFields({{L"A"}}), kKeepValues),
              kResultCsvUnreadable);
    EXPECT_TRUE(records.empty());
}

} // namespace
