// The application's data-file operations: every storage of the sample phone through one coded
// data file, what each save and load tells the progress window, the SMS box of loaded records,
// and damaged files and wrong storages that must leave the application's lists as they were.
#include "CompanionCodes.h"
#include "DataFile.h"
#include "EngineHarness.h"
#include "FailingComponent.h"
#include "RecordRows.h"
#include "ScratchFolder.h"
#include "ZentabrelClient.h"
#include "SimStorageRecords.h"
#include "StorageReadingCases.h"
#include "SystemErrorText.h"
#include "win32/Handles.h"
#include "ui/MessageBoxRecorder.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The values of every field the definitions keep in a file, record by record.
Rows KeptValuesOf(const RecordList& records, const RecFieldList& fields) {
    // Builds one row per record, in list order, and fills each row with the record's values for
    // only those fields whose ValidField is exactly 1, in the order of the field list. Values of
    // fields a file does not keep never take part, so two lists compare equal when everything a
    // data file can hold matches.
    Rows rows;
    for (const RecValue& record : records) {
        std::vector<std::wstring>& row = rows.emplace_back();
        for (int i = 0; i < fields.GetCount(); ++i) {
            if (fields[i].ValidField == 1) {
                row.push_back(record.GetValue(fields[i].FieldID));
            }
        }
    }
    return rows;
}

// Gives the SMS box of each record in list order, so the result can be compared position by
// position with a vector of expected boxes.
std::vector<int> BoxesOf(const RecordList& records) {
    std::vector<int> boxes;
    for (const RecValue& record : records) {
        boxes.push_back(record.GetSmsBox());
    }
    return boxes;
}

// Makes one record per given text: field 0 gets a 1-based running number as text, and field 1 gets
// the text. For example, {L"first", L"second"} gives ("1", "first") and ("2", "second"). The tests
// also use these records for storages that are not the notepad.
RecordList NotepadRecords(std::initializer_list<std::wstring> contents) {
    RecordList records;
    int index = 1;
    for (const std::wstring& content : contents) {
        RecValue& record = records.emplace_back();
        record.SetValue(0, std::to_wstring(index++));
        record.SetValue(1, content);
    }
    return records;
}

// Adds a scratch folder and a recorder of message boxes to the engine fixture. Every helper works
// on the same two fixed paths inside that folder: the plain document and the coded data file.
class DataFileOperationsTest : public EngineFixture {
protected:
    std::wstring Document() const { return scratch_.File(L"record.xml"); }
    std::wstring DataFile() const { return scratch_.File(L"backup.qzd"); }

    // A coded data file that holds the given records of every storage, written in the order the
    // backup page uses.
    void WriteDataFile(const std::vector<RecordList>& lists) {
        // Each step runs only while every earlier step returned 0, so the first failing code is
        // the one that comes out. Storages are saved one after another in kEveryStorage order into
        // a single document. The document is then marked complete and encoded into the data file.
        const int result = RunOperation([&] {
            int step = app_.CreateDataDocument(Document());
            for (const StorageCase& op : kEveryStorage) {
                if (step == 0) {
                    // lists.at throws if the caller passes fewer lists than there are storage
                    // indices, so callers give one list per storage.
                    step = (app_.*op.save)(op.sub, Document(), lists.at(op.storage),
                                           Fields(op.storage));
                }
            }
            step = step == 0 ? app_.MarkDataComplete(Document()) : step;
            step = step == 0 ? app_.EncodeDataFile(Document(), DataFile()) : step;
            // The plain document is deleted whatever the steps returned, so a later read can only
            // see what the decode writes.
            DeleteFileW(Document().c_str());
            return step;
        });
        // An ASSERT inside a void helper returns only from the helper; the calling test goes on
        // after recording the failure.
        ASSERT_EQ(result, 0);
    }

    // Decodes the data file and loads every storage into the application's lists; the first
    // failing code, 0 when all went well.
    int ReadDataFile() {
        // Unlike the write, every load runs even when the decode failed, so each load reports its
        // own result. The first nonzero code is kept, with the decode counted first. For example,
        // decode 0, then load 0, then load X gives X.
        return RunOperation([&] {
            int failed = app_.DecodeDataFile(DataFile(), Document());
            for (const StorageCase& op : kEveryStorage) {
                const int loaded =
                    (app_.*op.load)(op.sub, Document(), List(op.storage), Fields(op.storage));
                failed = failed != 0 ? failed : loaded;
            }
            return failed;
        });
    }

    // A data file whose coded document is the given text, coded by the coder alone: the program
    // would not write a data file that does not open again.
    void WriteCodedDocument(const std::string& text) {
        // The plain text is coded by the client directly, with no check that it parses; a failing
        // ASSERT here returns only from this helper.
        scratch_.Write(L"plain.xml", BytesOf(text));
        CZentabrelClient coder;
        ASSERT_EQ(coder.Encode(scratch_.File(L"plain.xml"), DataFile()), 0);
    }

    // Something in every list of the application, to see that a failed read keeps it.
    std::vector<Rows> FillListsWithMine() {
        // Replaces every list with a single record "mine N", where N is the storage number. It
        // returns those lists' kept values, storage by storage, as the baseline that a failed read
        // must leave in place.
        std::vector<Rows> before;
        for (int storage = 0; storage < kStorageCount; ++storage) {
            // The cast relies on storage indices running from 0 up to kStorageCount - 1.
            const auto index = static_cast<StorageIndex>(storage);
            List(index) = NotepadRecords({L"mine " + std::to_wstring(storage)});
            before.push_back(KeptValuesOf(List(index), Fields(index)));
        }
        return before;
    }

    // Walks the storages in the same order as FillListsWithMine, so the two vectors compare
    // storage by storage.
    std::vector<Rows> ValuesOfEveryList() {
        std::vector<Rows> values;
        for (int storage = 0; storage < kStorageCount; ++storage) {
            const auto index = static_cast<StorageIndex>(storage);
            values.push_back(KeptValuesOf(List(index), Fields(index)));
        }
        return values;
    }

    ScratchFolder scratch_;
    CMessageBoxRecorder messages_;
};

TEST_F(DataFileOperationsTest, TheWholeSamplePhoneComesBackEqualThroughOneDataFile) {
    std::vector<RecordList> saved;
    for (int storage = 0; storage < kStorageCount; ++storage) {
        saved.push_back(ListOf(phone_.Phone().Storage(storage)));
        // Every storage of the sample phone must hold records; otherwise an empty list coming back
        // would pass the comparison without proving anything.
        ASSERT_FALSE(saved.back().empty()) << "sample phone storage " << storage;
    }
    WriteDataFile(saved);
    ASSERT_TRUE(PathExists(DataFile()));

    ASSERT_EQ(ReadDataFile(), 0);
    for (const StorageCase& op : kEveryStorage) {
        // Only kept fields are compared; fields the definitions do not store in a file may differ
        // after the round trip.
        EXPECT_EQ(KeptValuesOf(List(op.storage), Fields(op.storage)),
                  KeptValuesOf(saved[op.storage], Fields(op.storage)))
            << "storage " << op.storage;
    }
    // No message box may appear anywhere in a good round trip.
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(DataFileOperationsTest, ASaveAndALoadTellTheProgressWindowTheirTitlesStepAndPositions) {
    const RecordList notes = NotepadRecords({L"first", L"second"});
    // The document is created outside RunOperation, so only the save's entries are expected in the
    // journal.
    const int created = app_.CreateDataDocument(Document());
    ASSERT_EQ(created, 0);

    EXPECT_EQ(RunOperation([&] {
                  return app_.SaveNotepadRecords(0, Document(), notes, Fields(kStorageNotepad));
              }),
              0);
    // A save with two records announces only its begin and end with title 25 and result 0. It
    // sends no step and no positions.
    const std::vector<JournalEntry> saving = {
        ToMain(kWmUiDisabled), // the progress dialog shown
        ToProgress(kWmProgressBegin, 25), ToProgress(kWmProgressEnd, 25, 0)};
    EXPECT_EQ(journal_, saving);

    EXPECT_EQ(RunOperation([&] {
                  return app_.LoadNotepadRecords(0, Document(), List(kStorageNotepad),
                                                 Fields(kStorageNotepad));
              }),
              0);
    // The load of the same two records sends one step and then three positions out of 2 (0, 1 and
    // 2): one before the first record and one after each record. The end carries title 28 and
    // result 0.
    const std::vector<JournalEntry> loading = {ToMain(kWmUiDisabled),
                                               ToProgress(kWmProgressBegin, 28),
                                               ToProgress(kWmProgressStep, kStrReadingRecord),
                                               ToProgress(kWmProgressPosition, 2, 0),
                                               ToProgress(kWmProgressPosition, 2, 1),
                                               ToProgress(kWmProgressPosition, 2, 2),
                                               ToProgress(kWmProgressEnd, 28, 0)};
    EXPECT_EQ(journal_, loading);
    // The two notes read back equal what was saved, in both kept fields.
    EXPECT_EQ(KeptValuesOf(List(kStorageNotepad), Fields(kStorageNotepad)),
              KeptValuesOf(notes, Fields(kStorageNotepad)));
}

// The document is created once, so each save adds one notepad record under its own storage. Only
// the begin title of each save and the end title of each load are checked.
TEST_F(DataFileOperationsTest, EveryStorageIsAnnouncedByItsOwnTitles) {
    struct Titles {
        StorageIndex storage;
        WPARAM save;
        WPARAM load;
    };
    const std::vector<Titles> titles = {
        {kStoragePbMe, 209, 218},     {kStoragePbSim1, 210, 219},     {kStoragePbSim2, 211, 220},
        {kStorageSmsMe, 212, 221},    {kStorageSmsSim1, 213, 222},    {kStorageSmsSim2, 214, 223},
        {kStorageChMissed, 215, 224}, {kStorageChReceived, 216, 225}, {kStorageChDialed, 217, 226},
        {kStorageCalendar, 23, 26},   {kStorageTodo, 24, 27},         {kStorageNotepad, 25, 28},
    };
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
    const RecordList one = NotepadRecords({L"one"});
    for (const StorageCase& op : kEveryStorage) {
        // The table is looked up by op.storage, and the ASSERT checks the row it finds, so the
        // rows must stay in storage-index order.
        const Titles& expected = titles.at(op.storage);
        ASSERT_EQ(expected.storage, op.storage);
        // The results of the save and the load are not checked here; only exactly one begin entry
        // and one end entry with the expected titles.
        RunOperation([&] { return (app_.*op.save)(op.sub, Document(), one, Fields(op.storage)); });
        EXPECT_EQ(ProgressMessages(kWmProgressBegin),
                  std::vector<JournalEntry>{ToProgress(kWmProgressBegin, expected.save)})
            << "storage " << op.storage;
        RunOperation([&] {
            return (app_.*op.load)(op.sub, Document(), List(op.storage), Fields(op.storage));
        });
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, expected.load, 0)})
            << "storage " << op.storage;
    }
}

// An empty list saves with result 0 but announces no begin or end, only the disabled UI. The
// document's bytes stay exactly as they were when it was created.
TEST_F(DataFileOperationsTest, SavingAnEmptyListAnnouncesNothingAndLeavesTheDocument) {
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
    const std::vector<uint8_t> created = scratch_.Read(L"record.xml");

    EXPECT_EQ(RunOperation([&] {
                  return app_.SavePhoneBookRecords(1, Document(), {}, Fields(kStoragePbSim1));
              }),
              0);
    EXPECT_EQ(journal_, std::vector<JournalEntry>{ToMain(kWmUiDisabled)});
    EXPECT_EQ(scratch_.Read(L"record.xml"), created);
}

TEST_F(DataFileOperationsTest, LoadedSmsRecordsAreSortedIntoTheBoxOfTheirStatus) {
    struct StatusCase {
        const wchar_t* status;
        const wchar_t* boxCode;
        int box;
    };
    // The box comes from status and box code together. Status 7 gives box 2 with code 10 and with
    // code 3. Status 3 gives box 1 with code 2, but -1 with code 12.
    const std::vector<StatusCase> cases = {
        {L"1", L"8", 0},   // unread in the SIM inbox
        {L"5", L"10", 1},  // sent
        {L"7", L"10", 2},  // draft in the shared SIM folder
        {L"7", L"3", 2},   // draft in the phone's draft folder
        {L"3", L"2", 1},   // a read message in the sent folder
        {L"3", L"12", -1}, // a folder the phone does not have
    };
    RecordList messages;
    std::vector<int> expected;
    for (const StatusCase& c : cases) {
        RecValue& record = messages.emplace_back();
        record.SetValue(kSmsFieldRecipients, L"+4930123");
        record.SetValue(kSmsFieldStatus, c.status);
        record.SetValue(kSmsFieldBoxCode, c.boxCode);
        expected.push_back(c.box);
    }
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);

    const int result = RunOperation([&] {
        const int saved = app_.SaveSmsRecords(1, Document(), messages, Fields(kStorageSmsSim1));
        // The load runs only when the save returned 0; otherwise the save's code is the result.
        return saved != 0 ? saved
                          : app_.LoadSmsRecords(1, Document(), List(kStorageSmsSim1),
                                                Fields(kStorageSmsSim1));
    });

    ASSERT_EQ(result, 0);
    // The load keeps the records in their saved order, so each box lines up with its case.
    EXPECT_EQ(BoxesOf(List(kStorageSmsSim1)), expected);
}

TEST_F(DataFileOperationsTest, DamagedDataFilesGiveAClearCodeAndKeepEveryList) {
    struct Damage {
        const char* name;
        std::function<void()> write;
        int decodeResult; // 0, or -1 for any failure of the coder
        // What the progress window's warning line says: the file is damaged, or (a file that is
        // not there) cannot be read; nothing when the file decodes.
        std::vector<std::wstring> told;
    };
    const std::vector<std::wstring> damaged = {L"text 4130"};
    std::vector<uint8_t> whole;
    // The lambdas capture whole by reference. It is filled after the table is built but before any
    // lambda runs.
    const std::vector<Damage> damages = {
        {"truncated",
         [&] {
             // Writes only the first half of the good data file's bytes.
             scratch_.Write(L"backup.qzd", {whole.begin(), whole.begin() + whole.size() / 2});
         },
         -1, damaged},
        {"empty", [&] { scratch_.Write(L"backup.qzd", {}); }, -1, damaged},
        {"missing", [&] { DeleteFileW(DataFile().c_str()); }, -1, {L"text 4143"}},
        {"document cut off",
         [&] { WriteCodedDocument("<Tavik><PB><ME Num=\"2\"><PB_RECORD_000><Name>A</Name>"); },
         0,
         {}},
        {"not a document", [&] { WriteCodedDocument("plain text, no markup"); }, 0, {}},
        {"storage elements missing", [&] { WriteCodedDocument("<Tavik></Tavik>"); }, 0, {}},
    };
    // Each storage gets one distinct record, "saved N", so a load that wrongly succeeded would put
    // visible values into the lists.
    std::vector<RecordList> lists;
    for (int storage = 0; storage < kStorageCount; ++storage) {
        lists.push_back(NotepadRecords({L"saved " + std::to_wstring(storage)}));
    }
    WriteDataFile(lists);
    whole = scratch_.Read(L"backup.qzd");
    // The guard makes sure the truncated half is a real, non-empty cut of the file.
    ASSERT_GT(whole.size(), 16u);

    for (const Damage& damage : damages) {
        damage.write();
        // A document from an earlier read must not pass for this file's contents.
        ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
        const std::vector<Rows> before = FillListsWithMine();

        int decoded = -2;
        const int result = RunOperation([&] {
            decoded = app_.DecodeDataFile(DataFile(), Document());
            for (const StorageCase& op : kEveryStorage) {
                // Every load must return kResultDocumentUnreadable, whether the decode failed or
                // produced a damaged document.
                EXPECT_EQ((app_.*op.load)(op.sub, Document(), List(op.storage), Fields(op.storage)),
                          kResultDocumentUnreadable)
                    << damage.name << ", storage " << op.storage;
            }
            return decoded;
        });

        // A coded document decodes with 0. A refused file gives a nonzero code that must not be
        // the code for a client that could not be created.
        if (damage.decodeResult == 0) {
            EXPECT_EQ(result, 0) << damage.name;
        } else {
            EXPECT_NE(result, 0) << damage.name;
            EXPECT_NE(result, kZentabrelClientFailed) << damage.name;
        }
        // The last end entry comes from the last load and carries title 28 with the unreadable
        // code.
        EXPECT_EQ(ProgressMessages(kWmProgressEnd).back(),
                  ToProgress(kWmProgressEnd, 28, kResultDocumentUnreadable))
            << damage.name;
        // In words: a file the coder refuses, by its name, and then that the loads find no
        // document; a document that decoded but is damaged, at every storage.
        std::vector<std::wstring> texts = damage.told;
        std::vector<JournalEntry> messages;
        if (damage.decodeResult == 0) {
            // A document that decoded but is damaged gives one progress message per storage and no
            // text of its own.
            messages.assign(std::size(kEveryStorage),
                            ToProgress(kWmProgressMessage, kStrDataFileUnreadable));
        } else {
            // A refused file adds one "text 4143" per storage after its own text, and sends no
            // progress messages.
            texts.insert(texts.end(), std::size(kEveryStorage), L"text 4143");
        }
        EXPECT_EQ(progress_->messageTexts, texts) << damage.name;
        EXPECT_EQ(ProgressMessages(kWmProgressMessage), messages) << damage.name;
        // Whatever the damage, every list must still hold its "mine" record.
        EXPECT_EQ(ValuesOfEveryList(), before) << damage.name;
    }
}

// A data file that decodes to more than any phone's records could make, though within the file
// coder's own cap, is refused as unreadable before it is parsed (a parse of millions of tiny
// elements takes more memory than the program has), told in words that name the file; no
// document is left for a load to read.
TEST_F(DataFileOperationsTest, ADataFileBeyondWhatAPhoneHoldsIsRefusedBeforeItIsParsed) {
    std::string tiny = "<Tavik><PB><ME>";
    // The loop runs from 0 through the cap inclusive, so it writes kMaxRecordDocumentElements + 1
    // elements, one more than the cap.
    for (int i = 0; i <= kMaxRecordDocumentElements; ++i) {
        tiny += "<a/>";
    }
    tiny += "</ME><SIM1/><SIM2/></PB></Tavik>";
    const struct {
        const char* name;
        std::function<void()> write;
        int result;
    } cases[] = {
        {"a million tiny elements", [&] { WriteCodedDocument(tiny); },
         kResultDocumentUnreadable},
        {"a header that claims more than a document may hold",
         [&] {
             WriteCodedDocument("<Tavik/>");
             std::vector<uint8_t> coded = scratch_.Read(L"backup.qzd");
             // Writes the claimed size into bytes 8 to 11 of the coded file, lowest byte first:
             // byte i gets the bits 8*i and up.
             const uint32_t claimed = kMaxRecordDocumentBytes + 1;
             for (int i = 0; i < 4; ++i) {
                 coded.at(8 + i) = static_cast<uint8_t>(claimed >> (8 * i));
             }
             scratch_.Write(L"backup.qzd", coded);
         },
         kResultDecodedTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(RunOperation([&] { return app_.DecodeDataFile(DataFile(), Document()); }),
                  c.result);
        // Neither refusal may leave a document behind.
        EXPECT_FALSE(PathExists(Document()));
        // Both refusals show the same single text, naming the file.
        EXPECT_EQ(progress_->messageTexts, std::vector<std::wstring>{L"text 4130"});
    }
}

TEST_F(DataFileOperationsTest, AStorageTheDataKindDoesNotHaveIsRefusedUntouched) {
    struct BadSub {
        StorageIndex listOf;
        int sub;
        SaveRecords save;
        LoadRecords load;
    };
    // Each case pairs one kind of storage with a sub value that kind does not have, such as 3 or
    // -1 for the phone book and 1 for the calendar.
    const std::vector<BadSub> cases = {
        {kStoragePbMe, 3, &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords},
        {kStoragePbMe, -1, &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords},
        {kStorageSmsMe, 3, &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
        {kStorageChMissed, 3, &CTavikApp::SaveCallHistoryRecords,
         &CTavikApp::LoadCallHistoryRecords},
        {kStorageCalendar, 1, &CTavikApp::SaveCalendarRecords, &CTavikApp::LoadCalendarRecords},
        {kStorageTodo, 1, &CTavikApp::SaveTodoRecords, &CTavikApp::LoadTodoRecords},
        {kStorageNotepad, -1, &CTavikApp::SaveNotepadRecords, &CTavikApp::LoadNotepadRecords},
    };
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
    const RecordList notes = NotepadRecords({L"a note"});
    // The document holds one saved note. Its bytes, read next, must still be the same after every
    // refused save.
    ASSERT_EQ(app_.SaveNotepadRecords(0, Document(), notes, Fields(kStorageNotepad)), 0);
    const std::vector<uint8_t> document = scratch_.Read(L"record.xml");

    for (const BadSub& c : cases) {
        const RecordList mine = NotepadRecords({L"mine"});
        // The list is preset, so a refused load must leave "mine" in it.
        List(c.listOf) = mine;
        EXPECT_EQ(
            RunOperation([&] { return (app_.*c.save)(c.sub, Document(), mine, Fields(c.listOf)); }),
            kResultDocumentUnreadable)
            << c.listOf << "/" << c.sub;
        EXPECT_EQ(RunOperation([&] {
                      return (app_.*c.load)(c.sub, Document(), List(c.listOf), Fields(c.listOf));
                  }),
                  kResultDocumentUnreadable)
            << c.listOf << "/" << c.sub;
        // A refused storage announces nothing to the progress window.
        EXPECT_TRUE(ProgressMessages(kWmProgressBegin).empty()) << c.listOf << "/" << c.sub;
        EXPECT_EQ(KeptValuesOf(List(c.listOf), Fields(c.listOf)),
                  KeptValuesOf(mine, Fields(c.listOf)));
    }
    // None of the refused saves changed the document.
    EXPECT_EQ(scratch_.Read(L"record.xml"), document);
}

TEST_F(DataFileOperationsTest, AFileCoderThatCannotBeCreatedGivesTheClientsCode) {
    // SUCCEEDED also accepts the result for COM already being initialized. If a later ASSERT
    // fails, CoUninitialize is skipped.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
    scratch_.Write(L"backup.qzd", BytesOf("earlier backup"));
    {
        // The override lasts until the closing brace. Inside it, creating the component fails for
        // both calls.
        CComponentOverride missing(L"Zentabrel.ZentabrelSvr", CreationFails);
        EXPECT_EQ(app_.EncodeDataFile(Document(), DataFile()), kZentabrelClientFailed);
        // A failed encode leaves the earlier backup's bytes in place.
        EXPECT_EQ(scratch_.Read(L"backup.qzd"), BytesOf("earlier backup"));
        EXPECT_EQ(app_.DecodeDataFile(DataFile(), scratch_.File(L"decoded.xml")),
                  kZentabrelClientFailed);
    }
    // One message box for each failed call, encode and decode.
    EXPECT_EQ(messages_.Texts().size(), 2u);
    // Each call has a client of its own: once the coder is there again, it is used.
    EXPECT_EQ(app_.EncodeDataFile(Document(), DataFile()), 0);
    EXPECT_NE(scratch_.Read(L"backup.qzd"), BytesOf("earlier backup"));
    CoUninitialize();
}

// A failure of the machine is told as such: the file that could not be read or written and the
// system's reason, never that a good file is damaged. A data file that would not open again is
// told by its name, and the older file stays.
TEST_F(DataFileOperationsTest, AFailureOfTheMachineIsToldNamingTheFileAndTheReason) {
    // Every text looks like "text N %s | %s", so the expected strings show the id followed by
    // whatever each placeholder is replaced with.
    app_.SetTextLookup([](int id) { return L"text " + std::to_wstring(id) + L" %s | %s"; });
    // A good data file is written first. Its bytes, read below, must survive every case.
    WriteDataFile(std::vector<RecordList>(kStorageCount, NotepadRecords({L"a note"})));
    ASSERT_EQ(app_.CreateDataDocument(Document()), 0);
    // The folder does not exist, so any path under it fails with the runtime's text for ENOENT.
    const std::wstring missingFolder = scratch_.File(L"missing\\");
    const std::wstring noSuchFile = GetRuntimeErrorLine(ENOENT);
    const struct {
        const char* name;
        std::function<int()> run;
        std::wstring told;
    } cases[] = {
        {"a temporary folder that is not there",
         [&] { return app_.DecodeDataFile(DataFile(), missingFolder + L"record.xml"); },
         L"text 4144 " + missingFolder + L"record.xml | " + noSuchFile},
        {"a data file another program holds",
         [&] {
             // Share mode 0 keeps the file opened for the whole decode, so the decoder's open
             // fails with a sharing violation.
             const win32::UniqueHandle held = win32::OwnFileHandle(CreateFileW(
                 DataFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             return app_.DecodeDataFile(DataFile(), scratch_.File(L"decoded.xml"));
         },
         L"text 4143 " + DataFile() + L" | " + GetSystemErrorLine(ERROR_SHARING_VIOLATION)},
        {"a document that cannot be made",
         [&] { return app_.CreateDataDocument(missingFolder + L"record.xml"); },
         L"text 4144 " + missingFolder + L"record.xml | " + noSuchFile},
        {"a data file that cannot be made",
         [&] { return app_.EncodeDataFile(Document(), missingFolder + L"backup.qzd"); },
         L"text 4144 " + missingFolder + L"backup.qzd | " + noSuchFile},
        {"a document gone before it is loaded",
         [&] {
             return app_.LoadNotepadRecords(0, scratch_.File(L"gone.xml"), List(kStorageNotepad),
                                            Fields(kStorageNotepad));
         },
         L"text 4143 " + scratch_.File(L"gone.xml") + L" | " + noSuchFile},
        {"a data file that would not open again",
         [&] {
             // The markup is left unclosed. The encode must refuse it and keep the existing data
             // file.
             scratch_.Write(L"broken.xml", BytesOf("<Tavik><NP>"));
             return app_.EncodeDataFile(scratch_.File(L"broken.xml"), DataFile());
         },
         L"text 4142 backup.qzd | %s"},
    };
    const std::vector<uint8_t> dataFile = scratch_.Read(L"backup.qzd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case fails, shows exactly its one text, sends no progress message and leaves the
        // data file's bytes untouched.
        EXPECT_NE(RunOperation(c.run), 0);
        EXPECT_EQ(progress_->messageTexts, std::vector<std::wstring>{c.told});
        EXPECT_TRUE(ProgressMessages(kWmProgressMessage).empty());
        EXPECT_EQ(scratch_.Read(L"backup.qzd"), dataFile);
    }
}

} // namespace
