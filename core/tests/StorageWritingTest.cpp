// The storage writers of notepad, to-do list, calendar, SMS and phone book against the simulated
// phone: what ends up in the phone's storage, which commands it heard, and what the progress
// window was told.
#include "EngineHarness.h"
#include "SimStorageRecords.h"
#include "StorageReadingCases.h"
#include "TextIds.h"

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a record from field-number/text pairs by way of SimRecord, so a test can state a list
// record in the same shape the simulated storage holds its records.
RecValue RecordOf(std::initializer_list<std::pair<const int32_t, std::wstring>> values) {
    return ToRecValue(0, SimRecord(values));
}

// True only when both lists hold the same values and, pairwise in order, the same GetValue(0). The
// four-iterator std::equal also returns false when the lengths differ. The tests use it to check
// that a writer left the caller's list exactly as it was handed in.
bool SameRecords(const RecordList& a, const RecordList& b) {
    return ValuesOf(a) == ValuesOf(b) &&
           std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.GetValue(0) == y.GetValue(0); });
}

// Keeps the wParam of each journal entry in journal order. Comparing only this first parameter
// lets a test check which messages arrived without pinning down their lParam.
std::vector<WPARAM> FirstParams(const std::vector<JournalEntry>& entries) {
    std::vector<WPARAM> params;
    for (const JournalEntry& entry : entries) {
        params.push_back(entry.wParam);
    }
    return params;
}

// rfind(prefix, 0) looks for a match only at position 0, so it is a plain prefix test. An empty
// command list gives false.
bool AnyCommandStartsWith(const std::vector<std::string>& commands, const std::string& prefix) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// The count of parts and the part number that lead each part-write command.
std::vector<std::pair<int, int>> PartNumbers(const std::vector<std::string>& commands,
                                             const std::string& partWrite) {
    // Commands without the prefix are skipped, so the pairs come out in the order the parts were
    // sent.
    std::vector<std::pair<int, int>> parts;
    for (const std::string& command : commands) {
        if (command.rfind(partWrite, 0) == 0) {
            // After the prefix: the parameter count, then the count of parts and the part.
            std::stringstream params(command.substr(partWrite.size()));
            std::string count, total, part;
            // The first comma-separated field is the parameter count, read and discarded. For
            // example, a suffix "6,3,2,..." yields the pair (3, 2).
            std::getline(params, count, ',');
            std::getline(params, total, ',');
            std::getline(params, part, ',');
            // std::stoi throws on a field that is not a number, so a malformed part command ends
            // the test with an exception.
            parts.emplace_back(std::stoi(total), std::stoi(part));
        }
    }
    return parts;
}

// Counts the commands with the prefix, using the same position-0 test as AnyCommandStartsWith.
int CountCommandsStartingWith(const std::vector<std::string>& commands, const std::string& prefix) {
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
}

// The shipped phone database with some attributes changed, for command definitions the shipped
// one does not have.
std::wstring DatabaseWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    // Reads the whole database file as raw bytes, so the text replacements below see it exactly as
    // shipped.
    std::ifstream in(std::filesystem::path(PHONESIM_DATABASE), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first occurrence of each `from` is replaced. A `from` that is not found is reported
    // as a test failure, and the remaining changes are still applied.
    for (const auto& [from, to] : changes) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    }
    // With 0 as the unique number, GetTempFileNameW creates a new empty file with a unique name in
    // the temp folder. The changed text then overwrites that file. The caller owns the file and
    // must delete it, as UseDatabase does.
    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"tdb", 0, path);
    std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
    return path;
}

class StorageWritingTest : public EngineFixture {
protected:
    // The fault rules the simulated device's responder applies to incoming commands. Tests add
    // rules here to make chosen commands answer an error, a status or nothing at all.
    CSimFaults& Faults() { return phone_.Device().Responder().Faults(); }
    // The simulated phone's own copy of a storage. Tests seed it before a run and compare it with
    // the list afterwards.
    CSimStorage& PhoneStorage(StorageIndex storage) { return phone_.Phone().Storage(storage); }

    // Calls the writer through the member pointer on app_, inside RunOperation, and returns the
    // writer's result. `storage` is the writer's own storage number (0 to 2). `fieldsOf` picks the
    // simulated storage whose field list is handed over. The two must be kept consistent by the
    // caller.
    int Write(Writer writer, int storage, const RecordList& list, StorageIndex fieldsOf) {
        return RunOperation([&] { return (app_.*writer)(storage, list, Fields(fieldsOf)); });
    }

    // Loads a database with the given changes in place of the shipped one. ASSERT_EQ ends the test
    // if loading fails. The temp file is deleted right after Load returns.
    void UseDatabase(const std::vector<std::pair<std::string, std::string>>& changes) {
        const std::wstring path = DatabaseWith(changes);
        ASSERT_EQ(app_.GetPhoneDatabase().Load(path, CopyPlainDatabase), 0);
        DeleteFileW(path.c_str());
    }

    // Fills a storage with records at the indices.
    void PutRecords(StorageIndex storage, std::initializer_list<int32_t> indices) {
        // Erases first, so afterwards exactly the given indices are used. Each record holds field
        // 1 as "old <index>".
        PhoneStorage(storage).EraseAll();
        for (int32_t index : indices) {
            PhoneStorage(storage).Put(index, {{1, L"old " + std::to_wstring(index)}});
        }
    }
};

// One storage of each writer, with the kind's title and storage-full message.
struct StorageCase {
    // Test name printed by PrintTo and used to name the instantiated tests.
    const char* name;
    Writer writer;
    // The storage number passed to the writer. The phone-book and SMS writers appear below with 0,
    // 1 and 2, the other writers only with 0.
    int storage;
    // Simulated storage that is seeded, inspected, and whose field list is used.
    StorageIndex index;
    // Title id expected in the progress begin and end messages.
    int titleId;
    // Message id expected when the storage runs out of room during an append.
    int fullMessage;
};

// googletest calls this to print a parameter in failure output, so the case name is shown rather
// than the raw bytes.
void PrintTo(const StorageCase& c, std::ostream* os) {
    *os << c.name;
}

// One row per writer and storage. Both parametrised suites built from this table run every row.
const StorageCase kStorageCases[] = {
    {"PbMe", &CTavikApp::WritePhoneBookToPhone, 0, kStoragePbMe, 194, kStrMobileStorageFull},
    {"PbSim1", &CTavikApp::WritePhoneBookToPhone, 1, kStoragePbSim1, 195, kStrSim1Full},
    {"PbSim2", &CTavikApp::WritePhoneBookToPhone, 2, kStoragePbSim2, 196, kStrSim2Full},
    {"SmsMe", &CTavikApp::WriteSmsToPhone, 0, kStorageSmsMe, 197, kStrMobileStorageFull},
    {"SmsSim1", &CTavikApp::WriteSmsToPhone, 1, kStorageSmsSim1, 198, kStrSim1Full},
    {"SmsSim2", &CTavikApp::WriteSmsToPhone, 2, kStorageSmsSim2, 199, kStrSim2Full},
    {"Calendar", &CTavikApp::WriteCalendarToPhone, 0, kStorageCalendar, 20, kStrMobileStorageFull},
    {"Todo", &CTavikApp::WriteTodoToPhone, 0, kStorageTodo, 21, kStrMobileStorageFull},
    {"Notepad", &CTavikApp::WriteNotepadToPhone, 0, kStorageNotepad, 22, kStrMobileStorageFull},
};

class EveryStorageTest : public StorageWritingTest,
                         public testing::WithParamInterface<StorageCase> {};

// Overwrite: the storage must end up holding the list, in list order, and the progress window must
// see one begin, an erase step and a write step, one written count and one end.
TEST_P(EveryStorageTest, OverwriteLeavesExactlyTheListInTheStorage) {
    const StorageCase& c = GetParam();
    // The phone's own records in reverse order: only writing the list can give that order.
    RecordList list = ListOf(PhoneStorage(c.index));
    // At least two records are needed, or reversing would not change the order and the check below
    // could pass without any write.
    ASSERT_GE(list.size(), 2u);
    list.reverse();
    // Copy taken before the run, to prove afterwards that the writer did not alter the list it was
    // given.
    const RecordList before = list;
    // Queued answer to the write-rule question. Each question the run asks takes one answer from
    // answers_.
    answers_.push_back(kAnswerOverwrite);

    EXPECT_EQ(Write(c.writer, c.storage, list, c.index), 0);

    EXPECT_EQ(ValuesOf(PhoneStorage(c.index)), ValuesOf(list));
    EXPECT_TRUE(SameRecords(list, before));
    // Exactly one begin message, carrying the case's title id.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressBegin)),
              std::vector<WPARAM>{WPARAM(c.titleId)});
    // Overwrite shows two steps, in order: erasing first, then writing.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressStep)),
              (std::vector<WPARAM>{kStrErasingRecords, kStrWritingRecords}));
    // The written count equals the list size, since every record fits.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{list.size()});
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, c.titleId, 0)});
    // The progress window received exactly one text line during the run.
    EXPECT_EQ(progress_->messageTexts, std::vector<std::wstring>{L"text 243"});
}

// The example of a storage with capacity 10 and 8 used records, appended a list of 5.
TEST_P(EveryStorageTest, AppendStopsWhenTheRoomIsUsedUp) {
    // Walkthrough: capacity 10 with 8 used leaves room for 2. Of the 5 records appended, 2 are
    // written, 3 are dropped, and the storage ends full.
    const StorageCase& c = GetParam();
    RecordList list = ListOf(PhoneStorage(c.index));
    // Pads a short list by repeating its first record. resize(5) then trims a longer list to
    // exactly 5.
    while (list.size() < 5) {
        list.push_back(list.front());
    }
    list.resize(5);
    // The capacity is set before PutRecords seeds indices 1 to 8, leaving 10 - 8 = 2 free.
    PhoneStorage(c.index).SetCapacity(10);
    PutRecords(c.index, {1, 2, 3, 4, 5, 6, 7, 8});
    answers_.push_back(kAnswerAppend);

    EXPECT_EQ(Write(c.writer, c.storage, list, c.index), 0);

    // 8 seeded plus the 2 that fit gives 10.
    EXPECT_EQ(PhoneStorage(c.index).Used(), 10);
    // The case's storage-full message arrives exactly once, when the room is used up.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressMessage)),
              std::vector<WPARAM>{WPARAM(c.fullMessage)});
    // The written count is 2, the records that fit, not the 5 in the list.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{2});
    // Append has only the writing step: there is no erase step.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressStep)),
              std::vector<WPARAM>{kStrWritingRecords});
}

// Each instantiated test is named after its case, such as
// Writers/EveryStorageTest.AppendStopsWhenTheRoomIsUsedUp/PbSim1.
INSTANTIATE_TEST_SUITE_P(Writers, EveryStorageTest, testing::ValuesIn(kStorageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageWritingTest, ARefusedClearAllFallsBackToClearingOneByOne) {
    RecordList list = ListOf(PhoneStorage(kStoragePbSim1));
    list.resize(2);
    // The clear-all command for the phone book answers ERROR, so the writer must erase some other
    // way.
    Faults().AddRule({SimFault::kError, "AT+WCUSTC=\"PB\",4,1", 0, 1});
    answers_.push_back(kAnswerOverwrite);

    // The run still succeeds and the storage holds exactly the two-record list.
    EXPECT_EQ(Write(&CTavikApp::WritePhoneBookToPhone, 1, list, kStoragePbSim1), 0);

    EXPECT_EQ(ValuesOf(PhoneStorage(kStoragePbSim1)), ValuesOf(list));
    const std::vector<std::string> commands = phone_.TakeCommands();
    // The refused clear-all went out once. The one-by-one clear command then went out six times
    // for the seeded SIM1 storage.
    EXPECT_EQ(CountCommandsStartingWith(commands, "AT+WCUSTC=\"PB\",4,1,"), 1);
    EXPECT_EQ(CountCommandsStartingWith(commands, "AT+WCUSTC=\"PB\",4,0,"), 6);
}

TEST_F(StorageWritingTest, TheClearAllWaitRunsForTheUsedCountTimesThePerRecordTime) {
    // The changed database sets the clear-all time per record from 100 to 200 and ClearCmd from
    // 3000 to 1000. Only the per-record time shows in the expected waits.
    UseDatabase({{"<PB QueryCmd=\"3000\" ReadCmd=\"3000\" WriteCmd=\"5000\" ClearCmd=\"3000\" "
                  "SendCmd=\"5000\" ClearAllOneRecord=\"100\"/>",
                  "<PB QueryCmd=\"3000\" ReadCmd=\"3000\" WriteCmd=\"5000\" ClearCmd=\"1000\" "
                  "SendCmd=\"5000\" ClearAllOneRecord=\"200\"/>"}});
    struct Case {
        int32_t used;
        LPARAM waitMs;
    };
    // The wait is the used count times the per-record time: 30 × 200 = 6000 and 3 × 200 = 600.
    for (const Case& c : {Case{30, 6000}, Case{3, 600}}) {
        SCOPED_TRACE(c.used);
        // Refills the storage on each pass, so the used count the writer reads is exactly c.used.
        PhoneStorage(kStoragePbMe).EraseAll();
        for (int32_t index = 1; index <= c.used; ++index) {
            PhoneStorage(kStoragePbMe).Put(index, {{1, L"x"}, {2, L"1"}});
        }
        const RecordList list = {RecordOf({{1, L"Ann"}, {2, L"+4930"}})};
        answers_.push_back(kAnswerOverwrite);

        EXPECT_EQ(Write(&CTavikApp::WritePhoneBookToPhone, 0, list, kStoragePbMe), 0);

        // Exactly one WaitOn message, carrying the used count and the computed wait.
        EXPECT_EQ(ProgressMessages(kWmProgressWaitOn),
                  std::vector<JournalEntry>{ToProgress(kWmProgressWaitOn, c.used, c.waitMs)});
        // The wait is closed exactly once.
        EXPECT_EQ(ProgressMessages(kWmProgressWaitOff).size(), 1u);
        EXPECT_EQ(ValuesOf(PhoneStorage(kStoragePbMe)), ValuesOf(list));
    }
}

TEST_F(StorageWritingTest, ARecordTooLongForOneCommandGoesInPartsAndReadsBackEqual) {
    // 400 copies of one non-ASCII character. The record is too long for a single write command, so
    // it has to be split.
    const std::wstring note(400, L'\x00E4');
    const RecordList list = {RecordOf({{1, L"short"}}), RecordOf({{1, note}})};
    answers_.push_back(kAnswerOverwrite);

    EXPECT_EQ(Write(&CTavikApp::WriteNotepadToPhone, 0, list, kStorageNotepad), 0);

    EXPECT_EQ(ValuesOf(PhoneStorage(kStorageNotepad)), ValuesOf(list));
    const std::vector<std::string> commands = phone_.TakeCommands();
    // The short record goes out as one plain write (2,0). The long one goes out as part writes
    // (2,1), which PartNumbers collects.
    EXPECT_EQ(CountCommandsStartingWith(commands, "AT+WCUSTC=\"NP\",2,0,"), 1);
    const std::vector<std::pair<int, int>> parts = PartNumbers(commands, "AT+WCUSTC=\"NP\",2,1,");
    ASSERT_GT(parts.size(), 1u);
    // Each part carries the total count and its own 1-based number, in sending order. For 3 parts
    // that is (3,1), (3,2), (3,3).
    for (size_t part = 0; part < parts.size(); ++part) {
        EXPECT_EQ(parts[part], std::make_pair(int(parts.size()), int(part + 1)));
    }
}

TEST_F(StorageWritingTest, FreeIndicesFillTheGapsThenFollowTheLastUsedIndex) {
    // Indices 1, 2 and 4 are used. Appending 4 records fills the gap at 3 first, then continues
    // after 4 with 5, 6 and 7.
    PutRecords(kStoragePbMe, {1, 2, 4});
    RecordList list;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) {
        list.push_back(RecordOf({{1, name}, {2, L"123"}}));
    }
    answers_.push_back(kAnswerAppend);

    EXPECT_EQ(Write(&CTavikApp::WritePhoneBookToPhone, 0, list, kStoragePbMe), 0);

    const auto& records = PhoneStorage(kStoragePbMe).Records();
    const std::vector<std::pair<int32_t, std::wstring>> expected = {
        {3, L"A"}, {5, L"B"}, {6, L"C"}, {7, L"D"}};
    for (const auto& [index, name] : expected) {
        // ASSERT stops the loop at the first missing index, since records.at(index) would
        // otherwise throw.
        ASSERT_EQ(records.count(index), 1u) << index;
        EXPECT_EQ(records.at(index).at(1), name);
    }
    // The search that finds 5 learns that nothing follows 4: it asks no more after that.
    EXPECT_EQ(CountCommandsStartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"PB\",1,2,"), 5);
}

// The notepad writer does no free-index search: its writes carry no chosen index, and the phone
// places the records.
TEST_F(StorageWritingTest, WithoutTheFreeIndexSearchThePhoneChoosesTheIndex) {
    PutRecords(kStorageNotepad, {2});
    const RecordList list = {RecordOf({{1, L"one"}}), RecordOf({{1, L"two"}})};
    answers_.push_back(kAnswerAppend);

    EXPECT_EQ(Write(&CTavikApp::WriteNotepadToPhone, 0, list, kStorageNotepad), 0);

    const std::vector<std::string> commands = phone_.TakeCommands();
    // Both records went out with the same leading parameters, so neither carried an index of its
    // own.
    EXPECT_EQ(CountCommandsStartingWith(commands, "AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,"), 2);
    // No free-index query was sent.
    EXPECT_FALSE(AnyCommandStartsWith(commands, "AT+WCUSTC=\"NP\",0,2,"));
    // One seeded record plus the two written gives 3.
    EXPECT_EQ(PhoneStorage(kStorageNotepad).Used(), 3);
}

TEST_F(StorageWritingTest, AnEmptyListOnlyErasesWhenTheEditorAskedToClearTheStorage) {
    // Request 0 means the editor did not ask for a clear; request 1 means it did.
    for (const int request : {0, 1}) {
        SCOPED_TRACE(request);
        PutRecords(kStorageTodo, {1, 3});
        app_.ClearStorageRequest() = request;
        // Asked by mistake, the question would cancel the run.
        answers_ = {kAnswerWriteCancel};

        EXPECT_EQ(Write(&CTavikApp::WriteTodoToPhone, 0, RecordList(), kStorageTodo), 0);

        // The answer is still queued, so the write-rule question was never asked for an empty
        // list.
        EXPECT_EQ(answers_.size(), 1u);
        // Request 1 erases both seeded records. Request 0 leaves the 2 seeded records in place.
        EXPECT_EQ(PhoneStorage(kStorageTodo).Used(), request == 1 ? 0 : 2);
        // The request is reset to 0 after the run in both cases, so it cannot carry over into the
        // next write.
        EXPECT_EQ(app_.ClearStorageRequest(), 0);
        // With nothing to write there is no written count.
        EXPECT_TRUE(ProgressMessages(kWmProgressWritten).empty());
        // The run still ends once, with the to-do title from kStorageCases and result 0.
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 21, 0)});
    }
}

TEST_F(StorageWritingTest, CancellingTheWriteRuleStopsBeforeAnythingIsErased) {
    const SimRecords before = ValuesOf(PhoneStorage(kStoragePbMe));
    const RecordList list = {RecordOf({{1, L"Ann"}, {2, L"1"}})};
    answers_.push_back(kAnswerWriteCancel);

    // Cancelling at the write-rule question gives kResultAborted.
    EXPECT_EQ(Write(&CTavikApp::WritePhoneBookToPhone, 0, list, kStoragePbMe), kResultAborted);

    EXPECT_EQ(ValuesOf(PhoneStorage(kStoragePbMe)), before);
    const std::vector<std::string> commands = phone_.TakeCommands();
    // Neither the command group 4 nor the group 3, which the phone-book clear and write use in the
    // other tests, was sent.
    EXPECT_FALSE(AnyCommandStartsWith(commands, "AT+WCUSTC=\"PB\",4,"));
    EXPECT_FALSE(AnyCommandStartsWith(commands, "AT+WCUSTC=\"PB\",3,"));
    // The end message carries the phone-book title and the abort result.
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 194, kResultAborted)});
}

// A progress window that aborts the operation when the write reaches a record.
class AbortingProgressWindow : public IProgressWindow {
public:
    // RecordingWindow appends each message to the journal and then calls the callback, which reads
    // the journal's last entry as the message just received. writing_ is declared before window_,
    // so it is initialised before the callback can run.
    AbortingProgressWindow(std::vector<JournalEntry>& journal, CTavikApp& app, int abortAtDone)
        : window_(Receiver::ProgressWindow, journal, [this, &journal, &app, abortAtDone](UINT m) {
              const JournalEntry& entry = journal.back();
              // Position messages count only once the writing step has begun. Positions reported
              // while erasing must not trigger the abort.
              if (m == kWmProgressStep && entry.wParam == WPARAM(kStrWritingRecords)) {
                  writing_ = true;
              }
              // Aborts when the written position reaches abortAtDone. With -1 the test relies on
              // no position ever carrying that value, so the run is not aborted.
              if (writing_ && m == kWmProgressPosition && entry.lParam == abortAtDone) {
                  app.AbortOperation();
              }
          }) {}
    HWND GetProgressHwnd() const override { return window_.Hwnd(); }
    void ShowMessageText(const std::wstring&) override {}

private:
    bool writing_ = false;
    RecordingWindow window_;
};

TEST_F(StorageWritingTest, AnAbortOrASilentPhoneAtARecordEndsTheRunThere) {
    // The notepad write wait drops from 5000 to 300. That bounds how long the silent-phone case
    // waits on its unanswered write.
    UseDatabase({{"<NP QueryCmd=\"3000\" ReadCmd=\"3000\" WriteCmd=\"5000\"",
                  "<NP QueryCmd=\"3000\" ReadCmd=\"3000\" WriteCmd=\"300\""}});
    RecordList list;
    for (const wchar_t* text : {L"one", L"two", L"three", L"four"}) {
        list.push_back(RecordOf({{1, text}}));
    }
    const RecordList before = list;
    struct Case {
        const char* name;
        bool abort;
        int result;
    };
    // Both ways of stopping are expected to leave the same two records in place, differing only in
    // the result code.
    for (const Case& c :
         {Case{"abort", true, kResultAborted}, Case{"silence", false, kResultNoReply}}) {
        SCOPED_TRACE(c.name);
        // Clears storage and faults from the previous pass, so each case starts empty and without
        // rules.
        PhoneStorage(kStorageNotepad).EraseAll();
        Faults().Clear();
        // Installed before the run, so the writer's progress window is the aborting one. It is set
        // for both cases, with -1 making it inert for the silence case.
        app_.SetProgressWindowFactory([this, c](HWND) {
            return std::make_unique<AbortingProgressWindow>(journal_, app_, c.abort ? 2 : -1);
        });
        if (!c.abort) {
            // A silence rule on the plain notepad write. The expectations below show the run
            // stopping after two records stored.
            Faults().AddRule({SimFault::kSilence, "AT+WCUSTC=\"NP\",2,0", 2, 1});
        }
        answers_.push_back(kAnswerAppend);

        EXPECT_EQ(Write(&CTavikApp::WriteNotepadToPhone, 0, list, kStorageNotepad), c.result);

        // Only the first two records reached the phone, in list order.
        RecordList written = list;
        written.resize(2);
        EXPECT_EQ(ValuesOf(PhoneStorage(kStorageNotepad)), ValuesOf(written));
        EXPECT_TRUE(SameRecords(list, before));
        // The written count reports the 2 records stored, not the 4 in the list.
        EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{2});
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 22, c.result)});
    }
}

// For each kind with a check: a record that passes it and one that fails it, the message that
// says what the kind's records need, and the beginning of its used-count query.
struct CheckCase {
    const char* name;
    Writer writer;
    StorageIndex index;
    // A record the kind's check accepts.
    RecValue passing;
    // A record the kind's check rejects.
    RecValue failing;
    // Message id for a list in which no record can be written.
    int nothingWritable;
    // Prefix of the used-count query. It must be the last command sent when nothing is writable.
    const char* usedCountQuery;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// An SMS record whose status (field 5) and box (field 6) are chosen by the caller. The other
// fields are fixed, with the text "Hi" in field 4.
RecValue SmsWithStatus(const wchar_t* status, const wchar_t* box) {
    return RecordOf({{1, L"+4930"}, {4, L"Hi"}, {5, status}, {6, box}, {9, L"1"}, {10, L"0"}});
}

class RecordCheckTest : public StorageWritingTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(RecordCheckTest, ARecordFailingItsCheckIsPassedOver) {
    const CheckCase& c = GetParam();
    // The failing record sits between two passing ones. Only the passing two are written, in
    // order.
    const RecordList list = {c.passing, c.failing, c.passing};
    answers_.push_back(kAnswerOverwrite);

    EXPECT_EQ(Write(c.writer, 0, list, c.index), 0);

    EXPECT_EQ(ValuesOf(PhoneStorage(c.index)), ValuesOf(RecordList{c.passing, c.passing}));
    // The written count is 2: the failing record is passed over, not counted.
    EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{2});
    // The bar stops short of the total.
    EXPECT_EQ(ProgressMessages(kWmProgressPosition).back(), ToProgress(kWmProgressPosition, 3, 2));
}

// A list of such records only: nothing of it can go to the phone, so whatever the write rule
// nothing is erased or written, the user is told what the records lack, and the run fails.
TEST_P(RecordCheckTest, AListWithNothingWritableLeavesTheStorageAsItWas) {
    const CheckCase& c = GetParam();
    const RecordList list = {c.failing, c.failing};
    // Both write rules must behave alike, since the check runs before anything is erased.
    for (const int rule : {kAnswerOverwrite, kAnswerAppend}) {
        SCOPED_TRACE(rule);
        const SimRecords before = ValuesOf(PhoneStorage(c.index));
        // The storage must hold records, or "nothing was erased" would prove nothing.
        ASSERT_FALSE(before.empty());
        answers_ = {rule};

        EXPECT_EQ(Write(c.writer, 0, list, c.index), kResultNothingWritable);

        EXPECT_EQ(ValuesOf(PhoneStorage(c.index)), before);
        const std::vector<std::string> commands = phone_.TakeCommands();
        ASSERT_FALSE(commands.empty());
        // The check happens after the used-count query and before any erase or write.
        EXPECT_EQ(commands.back().rfind(c.usedCountQuery, 0), 0u) << "nothing after the used count";
        EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressMessage)),
                  std::vector<WPARAM>{WPARAM(c.nothingWritable)});
        EXPECT_TRUE(ProgressMessages(kWmProgressWritten).empty());
        ASSERT_EQ(ProgressMessages(kWmProgressEnd).size(), 1u);
        // Exactly one end message, carrying kResultNothingWritable.
        EXPECT_EQ(ProgressMessages(kWmProgressEnd).front().lParam, kResultNothingWritable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, RecordCheckTest,
    testing::Values(CheckCase{"TodoWithoutText", &CTavikApp::WriteTodoToPhone, kStorageTodo,
                              RecordOf({{1, L"Call"}, {4, L"1"}}), RecordOf({{4, L"1"}}),
                              kStrNoTaskWritable, "AT+WCUSTC=\"TDL\",0,1,"},
                    CheckCase{"CalendarEndingBeforeItStarts", &CTavikApp::WriteCalendarToPhone,
                              kStorageCalendar,
                              RecordOf({{1, L"Meet"},
                                        {4, L"10/03/2025"},
                                        {5, L"09:00"},
                                        {6, L"10/03/2025"},
                                        {7, L"10:00"},
                                        {10, L"1"}}),
                              RecordOf({{1, L"Meet"},
                                        {4, L"10/03/2025"},
                                        {5, L"09:00"},
                                        {6, L"09/03/2025"},
                                        {7, L"10:00"},
                                        {10, L"1"}}),
                              kStrNoEventWritable, "AT+WCUSTC=\"CLD\",0,1,"},
                    CheckCase{"CalendarWithoutSubject", &CTavikApp::WriteCalendarToPhone,
                              kStorageCalendar, RecordOf({{1, L"Meet"}, {4, L"2025/03/10"}}),
                              RecordOf({{4, L"2025/03/10"}}), kStrNoEventWritable,
                              "AT+WCUSTC=\"CLD\",0,1,"},
                    CheckCase{"PhoneBookWithoutNumber", &CTavikApp::WritePhoneBookToPhone,
                              kStoragePbMe, RecordOf({{1, L"Ann"}, {5, L"+49 30"}}),
                              RecordOf({{1, L"Bob"}, {2, L"--"}}), kStrNoContactWritable,
                              "AT+WCUSTC=\"PB\",1,1,"},
                    CheckCase{"SmsNotToBeWritten", &CTavikApp::WriteSmsToPhone, kStorageSmsMe,
                              SmsWithStatus(L"3", L"0"), SmsWithStatus(L"9", L"0"),
                              kStrNoSmsWritable, "AT+WCUSTC=\"SMS\",1,1,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageWritingTest, AnSmsTextIsTheLastPairOfItsRecord) {
    // Fields 5, 6, 9 and 10 follow the text field 4 in the record. The text must still close the
    // write command.
    const RecordList list = {SmsWithStatus(L"3", L"0")};
    answers_.push_back(kAnswerAppend);

    EXPECT_EQ(Write(&CTavikApp::WriteSmsToPhone, 0, list, kStorageSmsMe), 0);

    const std::vector<std::string> commands = phone_.TakeCommands();
    const auto write = std::find_if(commands.begin(), commands.end(), [](const std::string& c) {
        return c.rfind("AT+WCUSTC=\"SMS\",3,0,", 0) == 0;
    });
    ASSERT_NE(write, commands.end());
    // The command ends with the text pair, field 4 and its quoted value.
    EXPECT_TRUE(write->ends_with(",4,\"Hi\"")) << *write;
}

// A value that would change its command stops the run before anything is erased or written,
// also when it sits in the last part of a record split into parts (eight pairs fill the first
// part) or in the third record of an Overwrite; the warning line says which record and field.
TEST_F(StorageWritingTest, AValueThatWouldChangeACommandStopsTheRunBeforeThePhoneChanges) {
    // The warning format keeps %d and %s for the record number and the field name. Every other id
    // renders as "text <id>", so a field name shows up in the warning as its text id.
    app_.SetTextLookup([](int id) {
        return id == kStrUnsafeValueAt ? std::wstring(L"record %d, field %s")
                                       : L"text " + std::to_wstring(id);
    });
    // Eight pairs fill the first part of a split write, so the value "7,8" of field 10, which
    // holds a comma, falls in the last part.
    const RecValue split = RecordOf({{1, L"Ann"},
                                     {2, L"1"},
                                     {3, L"2"},
                                     {4, L"3"},
                                     {5, L"4"},
                                     {6, L"5"},
                                     {7, L"6"},
                                     {10, L"7,8"}});
    const struct {
        const char* name;
        RecordList list;
        std::wstring warning;
    } cases[] = {
        {"last part of a split record", {split}, L"record 1, field text 1010"},
        {"third record",
         {RecordOf({{1, L"Ann"}, {2, L"+4930"}}), RecordOf({{1, L"Bob"}, {2, L"+4940"}}),
          RecordOf({{1, L"Cy"}, {2, L"12\"34"}})},
         L"record 3, field text 1002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeds two records, so that an erase would be visible in the comparison below.
        PutRecords(kStoragePbMe, {1, 2});
        const SimRecords before = ValuesOf(PhoneStorage(kStoragePbMe));
        answers_ = {kAnswerOverwrite};

        EXPECT_EQ(Write(&CTavikApp::WritePhoneBookToPhone, 0, c.list, kStoragePbMe),
                  kResultUnsafeValue);

        EXPECT_EQ(ValuesOf(PhoneStorage(kStoragePbMe)), before);
        const std::vector<std::string> commands = phone_.TakeCommands();
        EXPECT_FALSE(AnyCommandStartsWith(commands, "AT+WCUSTC=\"PB\",3,"));
        EXPECT_FALSE(AnyCommandStartsWith(commands, "AT+WCUSTC=\"PB\",4,"));
        // One answer was used up, which shows the write-rule question was asked before the check
        // stopped the run.
        EXPECT_EQ(answers_.size(), 1u) << "the write rule was asked";
        ASSERT_NE(progress_, nullptr);
        // The last text line names the record by 1-based position and the field by its looked-up
        // name.
        EXPECT_EQ(progress_->messageTexts.back(), c.warning);
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 194, kResultUnsafeValue)});
    }
}

// A SIM taken out in the middle of a write: the phone answers the next write "absent" and stores
// nothing. The run ends there with the storage gone, the count telling only what was stored; the
// call history's writer likewise.
TEST_F(StorageWritingTest, AWriteAnsweredAbsentEndsTheRunWithTheStorageGone) {
    const struct {
        const char* name;
        Writer writer;
        int storage;
        StorageIndex index;
        RecValue record;
        const char* write;
        int titleId;
        // Expected used count afterwards: for SIM1, the seeded records plus the one stored before
        // the absent answer.
        int stored; // records in the storage afterwards
        // Expected written counts. The call-history writer reports none at all.
        std::vector<WPARAM> writtenCounts;
    } cases[] = {
        {"phone book appended to SIM1",
         &CTavikApp::WritePhoneBookToPhone,
         1,
         kStoragePbSim1,
         RecordOf({{1, L"Ann"}, {2, L"+4930"}}),
         "AT+WCUSTC=\"PB\",3,0,",
         195,
         7,
         {1}},
        {"dialed calls",
         &CTavikApp::WriteCallHistoryToPhone,
         2,
         kStorageChDialed,
         RecordOf({{1, L"Ann"}, {2, L"+4930"}}),
         "AT+WCUSTC=\"CH\",2,0,",
         202,
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Faults().Clear();
        // A status rule that answers a write command with kSimStatusAbsent. The expectations show
        // the first write stored and the second answered absent.
        Faults().AddRule({SimFault::kStatus, c.write, 1, -1, 0, kSimStatusAbsent});
        answers_ = {kAnswerAppend};
        // Three records, so the absent answer arrives with one record still unsent.
        const RecordList list = {c.record, c.record, c.record};

        EXPECT_EQ(Write(c.writer, c.storage, list, c.index), kResultStorageAbsent);

        EXPECT_EQ(PhoneStorage(c.index).Used(), c.stored);
        // Two writes went out: the one stored and the one answered absent. The third was never
        // sent.
        EXPECT_EQ(CountCommandsStartingWith(phone_.TakeCommands(), c.write), 2);
        EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressWritten)), c.writtenCounts);
        EXPECT_EQ(
            ProgressMessages(kWmProgressEnd),
            std::vector<JournalEntry>{ToProgress(kWmProgressEnd, c.titleId, kResultStorageAbsent)});
    }
}

// Nothing was written: the run fails, for the SMS as for the phone book.
TEST_F(StorageWritingTest, AStorageWithoutCapacityEndsTheRunWithItsMessageAndFails) {
    // SIM2 is out: its storages report no capacity.
    phone_.Phone().SetSimPresent(2, false);
    struct Case {
        std::string category;
        Writer writer;
        StorageIndex index;
    };
    for (const Case& c : {Case{"PB", &CTavikApp::WritePhoneBookToPhone, kStoragePbSim2},
                          Case{"SMS", &CTavikApp::WriteSmsToPhone, kStorageSmsSim2}}) {
        SCOPED_TRACE(c.category);
        const RecordList list = ListOf(PhoneStorage(c.index));

        // The writers get storage number 2, matching the SIM2 storages.
        EXPECT_EQ(Write(c.writer, 2, list, c.index), kResultStorageMissing);

        // The user is told SIM2 is missing.
        EXPECT_EQ(FirstParams(ProgressMessages(kWmProgressMessage)),
                  std::vector<WPARAM>{kStrNoSim2});
        // No end message: as the comment at AStorageThePhoneRefusesToSelectIsMissing says, the
        // caller's finish reports the end.
        EXPECT_TRUE(ProgressMessages(kWmProgressEnd).empty());
        // No write command reached the missing storage.
        EXPECT_FALSE(
            AnyCommandStartsWith(phone_.TakeCommands(), "AT+WCUSTC=\"" + c.category + "\",3,"));
    }
}

TEST_F(StorageWritingTest, AStorageNumberTheKindDoesNotHaveIsNotHandled) {
    const struct {
        Writer writer;
        // Each number lies outside the storages the kind accepts in kStorageCases: notepad and
        // to-do take only 0, phone book and SMS only 0 to 2.
        int storage;
    } cases[] = {{&CTavikApp::WriteNotepadToPhone, 1},
                 {&CTavikApp::WriteTodoToPhone, -1},
                 {&CTavikApp::WritePhoneBookToPhone, 3},
                 {&CTavikApp::WriteSmsToPhone, 3}};
    for (const auto& c : cases) {
        const RecordList list = {RecordOf({{1, L"x"}})};
        // kStorageNotepad only supplies a field list. The run must stop before fields or phone
        // come into play.
        EXPECT_EQ(Write(c.writer, c.storage, list, kStorageNotepad), kResultNotHandled);
        // The end message carries title 0, as no kind's title applies.
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 0, kResultNotHandled)});
        // Not a single storage command was sent.
        EXPECT_FALSE(AnyCommandStartsWith(phone_.TakeCommands(), "AT+WCUSTC"));
    }
}

// Appends without asking, as the backup options may fix it.
void AppendWithoutAsking(CTavikApp& app) {
    // The scripted tests queue no answers, so the write rule is fixed through the backup options
    // instead of being asked.
    AppSetting_s settings;
    app.GetOptions(settings);
    settings.Backup.WriteOption = kBackupWriteAppend;
    app.SetOptions(settings);
}

// A phone that refuses to select a SIM slot without its SIM, by a status or a plain ERROR: that
// storage is missing, as one without room; nothing is written there, the write fails and the
// caller's finish reports the end. The SMS writer meets it as the phone-book writer does.
TEST(ScriptedPhoneWriting, AStorageThePhoneRefusesToSelectIsMissing) {
    struct Kind {
        std::wstring category;
        Writer writer;
        StorageIndex fields;
        RecValue record;
    };
    const Kind kinds[] = {
        {L"PB", &CTavikApp::WritePhoneBookToPhone, kStoragePbMe,
         RecordOf({{1, L"Ann"}, {2, L"1"}})},
        {L"SMS", &CTavikApp::WriteSmsToPhone, kStorageSmsMe,
         RecordOf({{1, L"+4930"}, {4, L"Hi"}, {5, L"1"}, {6, L"0"}})},
    };
    struct Case {
        int storage;
        std::vector<WPARAM> messages;
    };
    // Storage 0 is refused without a message. Storages 1 and 2 name their missing SIM.
    const Case cases[] = {{0, {}}, {1, {kStrNoSim1}}, {2, {kStrNoSim2}}};
    for (const Kind& kind : kinds) {
        for (const Refusal how : kRefusals) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << std::string(kind.category.begin(), kind.category.end()) << ", "
                             << RefusalName(how) << ", storage " << c.storage);
                ScriptedEngine engine;
                // The scripted phone refuses the given kind's storage selection in the way `how`
                // names.
                engine.Refuse(kind.category, 0, 1, how);
                const RecordList list = {kind.record};

                EXPECT_EQ(engine.Run([&](CTavikApp& app) {
                    return (app.*kind.writer)(c.storage, list, app.GetFieldList(kind.fields));
                }),
                          kResultStorageMissing);

                EXPECT_EQ(FirstParams(engine.ProgressMessages(kWmProgressMessage)), c.messages);
                EXPECT_TRUE(engine.ProgressMessages(kWmProgressEnd).empty());
                // The only record command sent is the selection "0,1,1,<storage>". Nothing follows
                // the refusal.
                EXPECT_EQ(engine.RecordCommands(),
                          std::vector<std::wstring>{L"AT+WCUSTC=\"" + kind.category + L"\",0,1,1," +
                                                    std::to_wstring(c.storage)});
            }
        }
    }
}

TEST(ScriptedPhoneWriting, AFreeIndexSearchThatFindsNoGapEndsTheRunAsAFullStorage) {
    // Room for one record, the phone says, yet it names its one index as used.
    ScriptedEngine engine;
    // The scripted replies for the phone book's queries, keyed by query number.
    engine.Reply(L"PB", 1, 0, L"0", {L"1"});
    engine.Reply(L"PB", 1, 3, L"0", {L"0", L"1", L"2"});
    engine.Reply(L"PB", 1, 1, L"0", {L"0"});
    engine.Reply(L"PB", 1, 2, L"0", {L"1"});
    const RecordList list = {RecordOf({{1, L"Ann"}, {2, L"1"}})};

    // The run still returns 0: a full storage ends an append without failing it.
    EXPECT_EQ(engine.Run([&](CTavikApp& app) {
        AppendWithoutAsking(app);
        return app.WritePhoneBookToPhone(0, list, app.GetFieldList(kStoragePbMe));
    }),
              0);

    // With no gap found, the run reports the storage as full, exactly as a real lack of room
    // would.
    EXPECT_EQ(FirstParams(engine.ProgressMessages(kWmProgressMessage)),
              std::vector<WPARAM>{kStrMobileStorageFull});
    // The written count is 0.
    EXPECT_EQ(FirstParams(engine.ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{0});
    for (const std::wstring& command : engine.RecordCommands()) {
        // No phone-book write (group 3) went out.
        EXPECT_EQ(command.rfind(L"AT+WCUSTC=\"PB\",3,", 0), std::wstring::npos);
    }
}

// A count of records in use that the storage cannot hold, above its capacity or below 0, is a
// bad reply with its message: taken as it stands it drives the erase through 2^31 commands or
// overflows the free room. Nothing is cleared or written. The writers of every kind, the call
// history's and the update writer of a synchronisation alike.
TEST(ScriptedPhoneWriting, AUsedCountTheStorageCannotHoldIsABadReply) {
    // One writer under test, with the query kind its capacity and used-count commands carry.
    struct Writer {
        const char* name;
        std::wstring category;
        int queryKind; // of capacity and used count
        StorageIndex fields;
        RecValue record;
        std::function<int(CTavikApp&, const RecordList&, RecFieldList&)> write;
    };
    // The update writer of a synchronisation needs a record marked for adding.
    RecValue meeting = RecordOf({{1, L"Meeting"}, {4, L"01/02/25"}, {5, L"10:00"}});
    meeting.SetSyncMark(kSyncMarkAdd);
    const Writer writers[] = {
        {"notepad", L"NP", 0, kStorageNotepad, RecordOf({{1, L"a note"}}),
         [](CTavikApp& app, const RecordList& list, RecFieldList& fields) {
             return app.WriteNotepadToPhone(0, list, fields);
         }},
        {"phone book", L"PB", 1, kStoragePbMe, RecordOf({{1, L"Ann"}, {2, L"1"}}),
         [](CTavikApp& app, const RecordList& list, RecFieldList& fields) {
             return app.WritePhoneBookToPhone(0, list, fields);
         }},
        {"call history", L"CH", 0, kStorageChMissed, RecordOf({{1, L"+4930"}}),
         [](CTavikApp& app, const RecordList& list, RecFieldList& fields) {
             return app.WriteCallHistoryToPhone(0, list, fields);
         }},
        {"calendar update", L"CLD", 0, kStorageCalendar, meeting,
         [](CTavikApp& app, const RecordList& list, RecFieldList& fields) {
             return app.WriteCalendarWithUpdate(0, list, fields);
         }},
    };
    for (const Writer& writer : writers) {
        // All three exceed what a capacity of 10 allows: 11 is above it, 2147483647 is the int
        // maximum, and -1 is below 0.
        for (const wchar_t* used : {L"11", L"2147483647", L"-1"}) {
            SCOPED_TRACE(testing::Message() << writer.name << ", used count "
                                            << testing::PrintToString(std::wstring(used)));
            ScriptedEngine engine;
            // The capacity query answers 10, and the used-count query answers the bad value.
            engine.Reply(writer.category, writer.queryKind, 0, L"0", {L"10"});
            engine.Reply(writer.category, writer.queryKind, 1, L"0", {used});
            const RecordList list = {writer.record};

            EXPECT_EQ(engine.Run([&](CTavikApp& app) {
                AppendWithoutAsking(app);
                return writer.write(app, list, app.GetFieldList(writer.fields));
            }),
                      kResultBadReply);

            EXPECT_EQ(FirstParams(engine.ProgressMessages(kWmProgressMessage)),
                      std::vector<WPARAM>{kStrPhoneAnswerOutOfOrder});
            const std::wstring usedQuery = L"AT+WCUSTC=\"" + writer.category + L"\"," +
                                           std::to_wstring(writer.queryKind) + L",1,";
            const std::vector<std::wstring> commands = engine.RecordCommands();
            ASSERT_FALSE(commands.empty());
            // Nothing is sent after the used-count query, so neither a clear nor a write took
            // place.
            EXPECT_EQ(commands.back().rfind(usedQuery, 0), 0u) << "nothing after the used count";
        }
    }
}

// A phone whose used count is more than it holds: the erase asks for the lowest used record only
// until the phone says none is left.
TEST(ScriptedPhoneWriting, ClearingOneByOneStopsWhenThePhoneHasNoneLeft) {
    ScriptedEngine engine;
    // Capacity 100 for the notepad storage. The respond override below handles the used count and
    // the lowest-used query.
    engine.Reply(L"NP", 0, 0, L"0", {L"100"});
    engine.Reply(L"NP", 0, 3, L"0", {L"0", L"1"});
    bool cleared = false;
    // Keeps the scripted responder, so commands not handled below still get its answers.
    const auto scripted = engine.script_->respond;
    engine.script_->respond = [&](const std::wstring& sent) -> std::vector<std::wstring> {
        const auto answer = [](const std::wstring& head, const std::wstring& value) {
            return std::vector<std::wstring>{L"\r\nAT+WCUSTCR=\"NP\"," + head + L",0,1," + value +
                                             L"\r\n\r\nOK\r\n"};
        };
        // The used count stays 100 until record 7 is cleared, then drops to 0.
        if (sent.rfind(L"AT+WCUSTC=\"NP\",0,1,", 0) == 0) {
            return answer(L"0,1", cleared ? L"0" : L"100");
        }
        // The lowest used index is 7 until it is cleared. After that the answer 0 means none is
        // left.
        if (sent.rfind(L"AT+WCUSTC=\"NP\",0,2,", 0) == 0) {
            return answer(L"0,2", cleared ? L"0" : L"7");
        }
        // Marks record 7 as cleared but does not return here, so the clear command still gets the
        // scripted answer.
        if (sent.rfind(L"AT+WCUSTC=\"NP\",3,0,1,7", 0) == 0) {
            cleared = true;
        }
        return scripted(sent);
    };
    const RecordList list = {RecordOf({{1, L"a note"}})};

    EXPECT_EQ(engine.Run([&](CTavikApp& app) {
        AppSetting_s settings;
        app.GetOptions(settings);
        // Sets the write rule to Overwrite, so the run starts by erasing the storage.
        settings.Backup.WriteOption = kBackupWriteOverwrite;
        app.SetOptions(settings);
        return app.WriteNotepadToPhone(0, list, app.GetFieldList(kStorageNotepad));
    }),
              0);

    std::vector<std::wstring> erase;
    for (const std::wstring& command : engine.RecordCommands()) {
        if (command.rfind(L"AT+WCUSTC=\"NP\",0,2,", 0) == 0 ||
            command.rfind(L"AT+WCUSTC=\"NP\",3,0,", 0) == 0) {
            erase.push_back(command);
        }
    }
    // Walkthrough: ask for the lowest used index (7), clear 7, ask again and get 0, then stop.
    // That is one clear, although the used count claimed 100.
    EXPECT_EQ(erase, (std::vector<std::wstring>{L"AT+WCUSTC=\"NP\",0,2,1,0",
                                                L"AT+WCUSTC=\"NP\",3,0,1,7",
                                                L"AT+WCUSTC=\"NP\",0,2,1,0"}));
    // After the erase, the one-note list is written in full.
    EXPECT_EQ(FirstParams(engine.ProgressMessages(kWmProgressWritten)), std::vector<WPARAM>{1});
}

} // namespace
