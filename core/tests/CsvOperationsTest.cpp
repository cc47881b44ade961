// The application's CSV operations: every data kind out and back in through its wrappers with
// values that a CSV file must take care of, the SMS fields worked out again on import, and files
// and storages that cannot be used.
#include "CsvFile.h"
#include "DataFile.h"
#include "EngineHarness.h"
#include "RecordRows.h"
#include "ScratchFolder.h"
#include "win32/Handles.h"

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

using ExportOperation = int (CTavikApp::*)(int, const std::wstring&, const RecordList&,
                                           const RecFieldList&);
using ImportOperation = int (CTavikApp::*)(int, const std::wstring&, RecordList&, RecFieldList&);

// An import wrapper called the same way for every data kind.
using ImportCall = int (*)(CTavikApp&, int, const std::wstring&, RecordList&, RecFieldList&);

// Adapts an import member function to the plain ImportCall signature, so the SMS wrapper with its
// extra box argument fits the same table.
template <ImportOperation Import>
int CallImport(CTavikApp& app, int storage, const std::wstring& path, RecordList& records,
               RecFieldList& fields) {
    return (app.*Import)(storage, path, records, fields);
}

// The SMS editor's first box choice, the inbox.
int ImportSmsToInbox(CTavikApp& app, int storage, const std::wstring& path, RecordList& records,
                     RecFieldList& fields) {
    // Box choice 0 is passed as the last argument.
    return app.ImportSmsCsv(storage, path, records, fields, 0);
}

struct KindWrappers {
    const char* name;
    StorageIndex storage;
    // The storage number within the kind, which the wrappers take as their first argument.
    int sub;
    ExportOperation exportCsv;
    ImportCall importCsv;
    // The two WPARAM values below are the titles the begin and end progress messages of the export
    // and the import are expected to carry.
    WPARAM exportTitle;
    WPARAM importTitle;
};

const std::vector<KindWrappers> kEveryKind = {
    {"phone book ME", kStoragePbMe, 0, &CTavikApp::ExportPhoneBookCsv,
     &CallImport<&CTavikApp::ImportPhoneBookCsv>, 209, 218},
    {"phone book SIM2", kStoragePbSim2, 2, &CTavikApp::ExportPhoneBookCsv,
     &CallImport<&CTavikApp::ImportPhoneBookCsv>, 211, 220},
    {"SMS SIM1", kStorageSmsSim1, 1, &CTavikApp::ExportSmsCsv, &ImportSmsToInbox, 213, 222},
    {"calendar", kStorageCalendar, 0, &CTavikApp::ExportCalendarCsv,
     &CallImport<&CTavikApp::ImportCalendarCsv>, 23, 26},
    {"to-do list", kStorageTodo, 0, &CTavikApp::ExportTodoCsv,
     &CallImport<&CTavikApp::ImportTodoCsv>, 24, 27},
    {"notepad", kStorageNotepad, 0, &CTavikApp::ExportNotepadCsv,
     &CallImport<&CTavikApp::ImportNotepadCsv>, 25, 28},
};

// A value as written and as it comes back from the file.
struct ValueShape {
    std::wstring written;
    std::wstring readBack;
};

// Values that contain their own separator, quotes, line breaks, characters outside code page 936,
// leading tabs, or nothing at all. Only the tabs at the start are lost on the way back.
const std::vector<ValueShape> kTextShapes = {
    {L"Smith, John", L"Smith, John"},
    {L"say \"hi\" and \"bye\"", L"say \"hi\" and \"bye\""},
    {L"two\r\nlines\nand one\r", L"two\r\nlines\nand one\r"},
    {L"王小明 Zoë Łukasz \U0001F600", L"王小明 Zoë Łukasz \U0001F600"},
    {L"\t\tindented", L"indented"},
    {L"", L""},
};
// A phone field comes back holding only the plus sign and the digits of what was written.
const ValueShape kPhoneShape = {L"+49 (30) 123-456 ext", L"+4930123456"};

// The columns a CSV file of the storage has: visible fields with a CSV name.
std::vector<const RecField_s*> CsvColumns(const RecFieldList& fields) {
    std::vector<const RecField_s*> columns;
    for (int i = 0; i < fields.GetCount(); ++i) {
        if (fields.IsFieldVisible(i) && !fields[i].CsvTagName.empty()) {
            columns.push_back(&fields[i]);
        }
    }
    return columns;
}

const ValueShape& ShapeOf(const RecField_s& field, int record) {
    // A text field rotates through the six text shapes by record and field id. Over three records
    // a column sees three shapes, and neighbouring columns see the others.
    return field.Control.TextPhone == 1
               ? kPhoneShape
               : kTextShapes[(record + field.FieldID) % kTextShapes.size()];
}

// Three records with a value of every shape somewhere in every column.
RecordList RecordsToExport(const RecFieldList& fields) {
    RecordList records;
    for (int r = 0; r < 3; ++r) {
        RecValue& record = records.emplace_back();
        for (const RecField_s* column : CsvColumns(fields)) {
            record.SetValue(column->FieldID, ShapeOf(*column, r).written);
        }
    }
    return records;
}

Rows ColumnValues(const RecordList& records, const RecFieldList& fields) {
    Rows rows;
    for (const RecValue& record : records) {
        std::vector<std::wstring>& row = rows.emplace_back();
        for (const RecField_s* column : CsvColumns(fields)) {
            row.push_back(record.GetValue(column->FieldID));
        }
    }
    return rows;
}

Rows ExpectedAfterImport(const RecFieldList& fields) {
    Rows rows;
    for (int r = 0; r < 3; ++r) {
        std::vector<std::wstring>& row = rows.emplace_back();
        for (const RecField_s* column : CsvColumns(fields)) {
            row.push_back(ShapeOf(*column, r).readBack);
        }
    }
    return rows;
}

RecordList OneRecord(const std::wstring& value) {
    RecordList records(1);
    // Uses field id 1 for its single value, so the record shows whether the list was replaced or
    // kept.
    records.front().SetValue(1, value);
    return records;
}

class CsvOperationsTest : public EngineFixture {
protected:
    std::wstring CsvFile() const { return scratch_.File(L"records.csv"); }

    ScratchFolder scratch_;
};

TEST_F(CsvOperationsTest, EveryDataKindComesBackThroughItsWrappers) {
    for (const KindWrappers& kind : kEveryKind) {
        RecFieldList& fields = Fields(kind.storage);
        ASSERT_FALSE(CsvColumns(fields).empty()) << kind.name;
        const RecordList exported = RecordsToExport(fields);

        // An export must send exactly these three messages: the main window's UI is disabled, then
        // progress begins and ends with the kind's export title and result 0.
        EXPECT_EQ(RunOperation([&] {
                      return (app_.*kind.exportCsv)(kind.sub, CsvFile(), exported, fields);
                  }),
                  0)
            << kind.name;
        const std::vector<JournalEntry> exporting = {
            ToMain(kWmUiDisabled), ToProgress(kWmProgressBegin, kind.exportTitle),
            ToProgress(kWmProgressEnd, kind.exportTitle, 0)};
        EXPECT_EQ(journal_, exporting) << kind.name;

        // A record put in the list before the import must be gone afterwards, because
        // ExpectedAfterImport holds only the three exported rows. The import replaces the list; it
        // does not append to it.
        List(kind.storage) = OneRecord(L"held before the import");
        EXPECT_EQ(RunOperation([&] {
                      return kind.importCsv(app_, kind.sub, CsvFile(), List(kind.storage), fields);
                  }),
                  0)
            << kind.name;
        const std::vector<JournalEntry> importing = {
            ToMain(kWmUiDisabled), ToProgress(kWmProgressBegin, kind.importTitle),
            ToProgress(kWmProgressEnd, kind.importTitle, 0)};
        EXPECT_EQ(journal_, importing) << kind.name;
        EXPECT_EQ(ColumnValues(List(kind.storage), fields), ExpectedAfterImport(fields))
            << kind.name;
    }
}

TEST_F(CsvOperationsTest, ImportedSmsGetTheirDerivedFieldsAndBoxFromStorageAndBoxChoice) {
    struct SmsCase {
        int storage;
        int boxChoice;
        const wchar_t* status;
        const wchar_t* boxCode;
        int box;
    };
    // Each case gives the storage index, the editor's box choice, and the status, box code and box
    // they should produce. Only the box choice separates the three phone cases.
    const std::vector<SmsCase> cases = {
        {0, 0, L"1", L"0", 0},   // phone inbox
        {0, 1, L"5", L"2", 1},   // phone sent folder
        {0, 2, L"7", L"3", 2},   // phone drafts
        {1, 0, L"1", L"8", 0},   // SIM1 inbox
        {1, 1, L"5", L"10", 1},  // SIM1 sent
        {2, 2, L"7", L"11", 2},  // SIM2 drafts
        {1, 3, L"0", L"-1", -1}, // a choice the editor does not have keeps the file's status
    };
    const StorageIndex storages[] = {kStorageSmsMe, kStorageSmsSim1, kStorageSmsSim2};
    for (const SmsCase& c : cases) {
        const StorageIndex storage = storages[c.storage];
        RecordList sms(2);
        // The recipient text mixes empty, blank and letter pieces with numbers, and only two
        // recipients are counted for it. The other record has one recipient, and its Chinese text
        // is given a different coding value than "Hello".
        sms.front().SetValue(kSmsFieldRecipients, L"+4930123;;letters;112; ");
        sms.front().SetValue(kSmsFieldText, L"Hello");
        sms.back().SetValue(kSmsFieldRecipients, L"+8613812345610");
        sms.back().SetValue(kSmsFieldText, L"你好");
        // The file is exported by a direct call, outside RunOperation, so only the import is run
        // as an operation.
        ASSERT_EQ(app_.ExportSmsCsv(c.storage, CsvFile(), sms, Fields(storage)), 0);

        const int result = RunOperation([&] {
            return app_.ImportSmsCsv(c.storage, CsvFile(), List(storage), Fields(storage),
                                     c.boxChoice);
        });

        ASSERT_EQ(result, 0) << c.storage << "/" << c.boxChoice;
        ASSERT_EQ(List(storage).size(), 2u);
        const std::vector<std::wstring> expectedCount = {L"2", L"1"};
        const std::vector<std::wstring> expectedCoding = {L"0", L"2"};
        int i = 0;
        for (const RecValue& record : List(storage)) {
            const std::string where = std::to_string(c.storage) + "/" +
                                      std::to_string(c.boxChoice) + " record " + std::to_string(i);
            EXPECT_EQ(record.GetValue(kSmsFieldRecipientCount), expectedCount[i]) << where;
            EXPECT_EQ(record.GetValue(kSmsFieldStatus), c.status) << where;
            EXPECT_EQ(record.GetValue(kSmsFieldBoxCode), c.boxCode) << where;
            EXPECT_EQ(record.GetValue(kSmsFieldCoding), expectedCoding[i]) << where;
            // The two flag fields get the same values for every storage and box choice.
            EXPECT_EQ(record.GetValue(kSmsFieldStatusFlag9), L"1") << where;
            EXPECT_EQ(record.GetValue(kSmsFieldStatusFlag10), L"0") << where;
            EXPECT_EQ(record.GetSmsBox(), c.box) << where;
            ++i;
        }
    }
}

TEST_F(CsvOperationsTest, AFileThatCannotBeUsedGivesItsCodeAndKeepsTheList) {
    // The folder does not exist, so the export cannot create the file.
    const std::wstring noFolder = scratch_.File(L"no such folder\\records.csv");
    const RecordList notes = OneRecord(L"a note");
    List(kStorageNotepad) = notes;

    EXPECT_EQ(RunOperation([&] {
                  return app_.ExportNotepadCsv(0, noFolder, notes, Fields(kStorageNotepad));
              }),
              kResultFileUnwritable);
    // The progress end message carries the result code next to the notepad's export title.
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 25, kResultFileUnwritable)});

    // No file was ever written at this path in this test, so the import cannot open it.
    EXPECT_EQ(RunOperation([&] {
                  return app_.ImportNotepadCsv(0, CsvFile(), List(kStorageNotepad),
                                               Fields(kStorageNotepad));
              }),
              kResultCsvUnreadable);
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 28, kResultCsvUnreadable)});
    EXPECT_EQ(ColumnValues(List(kStorageNotepad), Fields(kStorageNotepad)),
              ColumnValues(notes, Fields(kStorageNotepad)));
}

// A file whose reading fails part-way: a named pipe whose thread hands out the first part of
// the text and then cuts the connection, as a network share or a removable disk goes away in
// the middle of a read. The reader first opens the file once to look for the byte-order mark,
// then once to read it: each opening has its instance of the pipe.
class CBrokenOffFile {
public:
    // The process id in the pipe name keeps the name apart from pipes of other test processes.
    explicit CBrokenOffFile(std::string firstPart)
        : path_(L"\\\\.\\pipe\\tavik-broken-off-" + std::to_wstring(GetCurrentProcessId())) {
        for (win32::UniqueHandle& instance : instances_) {
            // The pipe allows as many instances as the array holds, two. Each has 64 KiB buffers,
            // enough for the whole first part.
            instance = win32::OwnFileHandle(CreateNamedPipeW(
                path_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                static_cast<DWORD>(instances_.size()), 1 << 16, 1 << 16, 0, nullptr));
        }
        // The thread serves the instances in order. ConnectNamedPipe waits until the reader opens
        // the path, so the first opening gets instance 0 and the second gets instance 1.
        server_ = std::thread([this, text = std::move(firstPart)] {
            for (win32::UniqueHandle& instance : instances_) {
                ConnectNamedPipe(instance.get(), nullptr);
                DWORD written = 0;
                WriteFile(instance.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                          nullptr);
                // Once the reader has taken what was written, the connection is cut.
                FlushFileBuffers(instance.get());
                DisconnectNamedPipe(instance.get());
            }
        });
    }
    // Joining waits for the thread, which finishes only after both instances have been connected
    // and cut.
    ~CBrokenOffFile() { server_.join(); }

    const std::wstring& Path() const { return path_; }
    // Both pipe instances must have been created before the test hands the path to the import.
    bool IsReady() const {
        return std::all_of(instances_.begin(), instances_.end(),
                           [](const win32::UniqueHandle& instance) { return instance != nullptr; });
    }

private:
    std::wstring path_;
    std::array<win32::UniqueHandle, 2> instances_;
    std::thread server_;
};

// A read that fails in the middle of the file is no end of it: an import of the lines before
// would replace the list with part of the file.
TEST_F(CsvOperationsTest, AFileThatCannotBeReadToItsEndGivesItsCodeAndKeepsTheList) {
    // About 2.4 KB: a header naming the notepad's Content column followed by 100 quoted notes, all
    // written before the cut.
    std::string firstPart = "Content\r\n";
    for (int i = 0; i < 100; ++i) {
        firstPart += "\"a note from the file\"\r\n";
    }
    const RecordList notes = OneRecord(L"a note");
    List(kStorageNotepad) = notes;
    CBrokenOffFile file(firstPart);
    ASSERT_TRUE(file.IsReady());

    // The text up to the cut is a valid file, but the broken read must fail the import with
    // kResultCsvUnreadable instead of ending it.
    EXPECT_EQ(RunOperation([&] {
                  return app_.ImportNotepadCsv(0, file.Path(), List(kStorageNotepad),
                                               Fields(kStorageNotepad));
              }),
              kResultCsvUnreadable);
    EXPECT_EQ(ColumnValues(List(kStorageNotepad), Fields(kStorageNotepad)),
              ColumnValues(notes, Fields(kStorageNotepad)));
}

// A file from elsewhere whose header names none of the list's columns, or that has no header,
// would read as no records: the import fails with its message and the editor keeps its list.
TEST_F(CsvOperationsTest, AFileWithoutAKnownHeaderIsRefusedAndKeepsTheList) {
    const RecordList notes = OneRecord(L"a note");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"foreign header", "Title,Body\r\n\"x\",\"y\"\r\n"},
        {"no header", "\"a note of mine\"\r\n"},
        {"empty file", ""},
    };
    // Each case starts again from the one-note list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        List(kStorageNotepad) = notes;
        scratch_.Write(L"records.csv", BytesOf(c.text));

        EXPECT_EQ(RunOperation([&] {
                      return app_.ImportNotepadCsv(0, CsvFile(), List(kStorageNotepad),
                                                   Fields(kStorageNotepad));
                  }),
                  kResultCsvNoKnownColumns);

        // Exactly one progress message is expected, and the progress end carries 28, the notepad
        // import title from kEveryKind, together with the refusal code.
        EXPECT_EQ(ProgressMessages(kWmProgressMessage),
                  std::vector<JournalEntry>{ToProgress(kWmProgressMessage, 4101)});
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{
                      ToProgress(kWmProgressEnd, 28, kResultCsvNoKnownColumns)});
        EXPECT_EQ(ColumnValues(List(kStorageNotepad), Fields(kStorageNotepad)),
                  ColumnValues(notes, Fields(kStorageNotepad)));
    }
}

// A file of another kind shares a column or two with the list, and a file may lack the column
// that tells the list's records apart: each is refused with words that name the columns, and the
// editor keeps its list. Names from the file are shown within bounds.
TEST_F(CsvOperationsTest, AHeaderOfAnotherKindOrWithoutTheFirstColumnIsRefusedNamingThem) {
    // Replaces the text lookup, so the message for either refusal reads as a short prefix followed
    // by the names put in for %s.
    app_.SetTextLookup([](int id) {
        return id == kStrCsvUnknownColumns ? std::wstring(L"unknown: %s")
               : id == kStrCsvNoKeyColumn  ? std::wstring(L"missing: %s")
                                           : L"text " + std::to_wstring(id);
    });
    const struct {
        const char* name;
        StorageIndex storage;
        ImportCall importCsv;
        std::vector<uint8_t> file;
        int result;
        std::wstring message;
    } cases[] = {
        {"a calendar file into the to-do list", kStorageTodo,
         &CallImport<&CTavikApp::ImportTodoCsv>,
         BytesOf("Subject,Location,StartDate\r\nMeeting,Room 1,2024-05-01\r\n"),
         kResultCsvUnknownColumns, L"unknown: Location, StartDate"},
        {"a to-do file without its subject", kStorageTodo, &CallImport<&CTavikApp::ImportTodoCsv>,
         BytesOf("DueDate,Priority\r\n2024-05-01,1\r\n"), kResultCsvNoKeyColumn,
         L"missing: Subject"},
        {"an SMS file in code page 936 into the notepad", kStorageNotepad,
         &CallImport<&CTavikApp::ImportNotepadCsv>,
         BytesOf("\xBA\xC5\xC2\xEB,\xC8\xD5\xC6\xDA,\xC4\xDA\xC8\xDD\r\n"
                 "\"123\",\"2024\",\"hi\"\r\n"),
         kResultCsvUnknownColumns, L"unknown: \u53f7\u7801, \u65e5\u671f"},
        {"many columns of noise beside a known one", kStorageNotepad,
         &CallImport<&CTavikApp::ImportNotepadCsv>,
         BytesOf("Content," + std::string(45, 'x') +
                 ",a\x01"
                 "b,C,D,E,F\r\n"),
         kResultCsvUnknownColumns,
         L"unknown: " + std::wstring(20, L'x') + L"..., a?b, C, ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordList mine = OneRecord(L"mine");
        List(c.storage) = mine;
        scratch_.Write(L"records.csv", c.file);

        EXPECT_EQ(RunOperation([&] {
                      return c.importCsv(app_, 0, CsvFile(), List(c.storage), Fields(c.storage));
                  }),
                  c.result);
        // Each import must show exactly one message text, its progress end must carry the same
        // code it returned, and the list must be unchanged.
        EXPECT_EQ(progress_->messageTexts, std::vector<std::wstring>{c.message});
        EXPECT_EQ(ProgressMessages(kWmProgressEnd).back().lParam, c.result);
        EXPECT_EQ(ColumnValues(List(c.storage), Fields(c.storage)),
                  ColumnValues(mine, Fields(c.storage)));
    }
}

TEST_F(CsvOperationsTest, AnEmptyListIsNotExportedNorAnnounced) {
    // Exporting an empty list succeeds with 0, but only disables the UI: no progress is announced
    // and no file is created.
    EXPECT_EQ(RunOperation([&] {
                  return app_.ExportPhoneBookCsv(1, CsvFile(), {}, Fields(kStoragePbSim1));
              }),
              0);
    EXPECT_EQ(journal_, std::vector<JournalEntry>{ToMain(kWmUiDisabled)});
    EXPECT_FALSE(PathExists(CsvFile()));
}

TEST_F(CsvOperationsTest, AStorageTheDataKindDoesNotHaveIsRefusedUntouched) {
    struct BadStorage {
        const char* name;
        StorageIndex listOf;
        int storage;
        ExportOperation exportCsv;
        ImportCall importCsv;
    };
    // Each storage number is one the data kind does not have, including -1 for SMS.
    const std::vector<BadStorage> cases = {
        {"phone book 3", kStoragePbMe, 3, &CTavikApp::ExportPhoneBookCsv,
         &CallImport<&CTavikApp::ImportPhoneBookCsv>},
        {"SMS -1", kStorageSmsMe, -1, &CTavikApp::ExportSmsCsv, &ImportSmsToInbox},
        {"calendar 1", kStorageCalendar, 1, &CTavikApp::ExportCalendarCsv,
         &CallImport<&CTavikApp::ImportCalendarCsv>},
        {"to-do 2", kStorageTodo, 2, &CTavikApp::ExportTodoCsv,
         &CallImport<&CTavikApp::ImportTodoCsv>},
        {"notepad 1", kStorageNotepad, 1, &CTavikApp::ExportNotepadCsv,
         &CallImport<&CTavikApp::ImportNotepadCsv>},
    };
    const RecordList exported = OneRecord(L"exported");
    // An existing export is written first, so the last check shows that the refused exports did
    // not overwrite it.
    ASSERT_EQ(app_.ExportNotepadCsv(0, CsvFile(), exported, Fields(kStorageNotepad)), 0);
    const std::vector<uint8_t> file = scratch_.Read(L"records.csv");

    for (const BadStorage& c : cases) {
        const RecordList mine = OneRecord(L"mine");
        List(c.listOf) = mine;
        // Both directions must return kResultNotHandled before any progress begins, and the list
        // must keep its record.
        EXPECT_EQ(RunOperation([&] {
                      return (app_.*c.exportCsv)(c.storage, CsvFile(), mine, Fields(c.listOf));
                  }),
                  kResultNotHandled)
            << c.name;
        EXPECT_EQ(RunOperation([&] {
                      return c.importCsv(app_, c.storage, CsvFile(), List(c.listOf),
                                         Fields(c.listOf));
                  }),
                  kResultNotHandled)
            << c.name;
        EXPECT_TRUE(ProgressMessages(kWmProgressBegin).empty()) << c.name;
        EXPECT_EQ(ColumnValues(List(c.listOf), Fields(c.listOf)),
                  ColumnValues(mine, Fields(c.listOf)))
            << c.name;
    }
    EXPECT_EQ(scratch_.Read(L"records.csv"), file);
}

} // namespace
