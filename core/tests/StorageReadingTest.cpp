#include "DataFile.h"
#include "EngineHarness.h"
#include "ScriptedQuorvi.h"
#include "StorageReadingCases.h"
#include "TextIds.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A record a reader must not leave behind.
RecValue Leftover() {
    RecValue record;
    record.SetValue(1, L"left over");
    return record;
}

class StorageReadingTest : public EngineFixture {
protected:
    int Read(const StorageCase& c) {
        return RunOperation(
            [&] { return (app_.*c.read)(c.sub, List(c.storage), Fields(c.storage)); });
    }

    std::vector<int> ShownMessages() const {
        std::vector<int> ids;
        for (const JournalEntry& entry : ProgressMessages(kWmProgressMessage)) {
            ids.push_back(static_cast<int>(entry.wParam));
        }
        return ids;
    }
};

TEST_F(StorageReadingTest, EveryStorageGivesThePhonesRecordsFieldByField) {
    for (const StorageCase& c : kEveryStorage) {
        SCOPED_TRACE(c.name);
        List(c.storage).push_back(Leftover());
        ASSERT_EQ(Read(c), 0);
        const CSimStorage& phoneStorage = phone_.Phone().Storage(c.storage);
        const int fieldCount = Fields(c.storage).GetCount();
        ASSERT_FALSE(phoneStorage.Records().empty());
        EXPECT_EQ(ValuesOf(List(c.storage), fieldCount), ExpectedRecords(phoneStorage, fieldCount));
        for (int id = 0; id < fieldCount; ++id) {
            EXPECT_EQ(Fields(c.storage)[id].ValidField, phoneStorage.FindField(id) ? 1 : 0)
                << "field " << id;
        }
        const std::vector<JournalEntry> end = {
            ToProgress(kWmProgressEnd, static_cast<WPARAM>(c.title), 0)};
        EXPECT_EQ(ProgressMessages(kWmProgressEnd), end);
    }
}

TEST_F(StorageReadingTest, OneReadReportsEveryStepInOrderAndSendsTheStoragesCommands) {
    app_.SetIdentifyFlag(0);
    const StorageCase& sim2 = CaseOf(kStoragePbSim2);
    ASSERT_EQ(Read(sim2), 0);

    const WPARAM title = 187;
    const std::vector<JournalEntry> expected = {
        ToMain(kWmUiDisabled),
        ToProgress(kWmProgressBegin, title),
        ToProgress(kWmProgressStep, kStrReadingRecord),
        ToProgress(kWmProgressPosition, 4, 0),
        ToProgress(kWmProgressPosition, 4, 1),
        ToProgress(kWmProgressPosition, 4, 2),
        ToProgress(kWmProgressPosition, 4, 3),
        ToProgress(kWmProgressPosition, 4, 4),
        ToProgress(kWmProgressEnd, title, 0),
    };
    EXPECT_EQ(journal_, expected);
    const std::vector<std::string> commands = {
        "ATV1",
        "ATE0",
        "AT+WCUSTC=\"PB\",0,1,1,2", // select SIM2
        "AT+WCUSTC=\"PB\",1,0,0",   // capacity
        "AT+WCUSTC=\"PB\",1,3,1,2", // field list of SIM2
        "AT+WCUSTC=\"PB\",1,1,0",   // used count
        "AT+WCUSTC=\"PB\",1,2,1,0",
        "AT+WCUSTC=\"PB\",2,0,1,1",
        "AT+WCUSTC=\"PB\",1,2,1,1",
        "AT+WCUSTC=\"PB\",2,0,1,2",
        "AT+WCUSTC=\"PB\",1,2,1,2",
        "AT+WCUSTC=\"PB\",2,0,1,3",
        "AT+WCUSTC=\"PB\",1,2,1,3",
        "AT+WCUSTC=\"PB\",2,0,1,4",
        "AT+WCUSTC=\"PB\",1,2,1,4", // none follows the last: the read is complete
    };
    EXPECT_EQ(phone_.TakeCommands(), commands);
}

TEST_F(StorageReadingTest, CallHistoryIsReadByPositionWithoutIndexQueries) {
    app_.SetIdentifyFlag(0);
    ASSERT_EQ(Read(CaseOf(kStorageChReceived)), 0);
    const std::vector<std::string> commands = {
        "ATV1",
        "ATE0",
        "AT+WCUSTC=\"CH\",0,2,1,1", // field list of the received calls
        "AT+WCUSTC=\"CH\",0,1,1,1", // used count
        "AT+WCUSTC=\"CH\",1,0,2,1,1",
        "AT+WCUSTC=\"CH\",1,0,2,1,2",
    };
    EXPECT_EQ(phone_.TakeCommands(), commands);
    ASSERT_EQ(List(kStorageChReceived).size(), 2u);
    EXPECT_EQ(List(kStorageChReceived).front().GetValue(1), L"J\x00FCrgen Gro\x00DF");
    EXPECT_EQ(List(kStorageChReceived).back().GetValue(1), L"\x0141ukasz Wi\x015Bniewski");
}

TEST_F(StorageReadingTest, TheSingleStoragesWalkTheirUsedIndices) {
    app_.SetIdentifyFlag(0);
    phone_.Phone().Storage(kStorageTodo).EraseAll();
    phone_.Phone().Storage(kStorageTodo).Put(3, {{1, L"Call back"}});
    phone_.Phone().Storage(kStorageTodo).Put(9, {{1, L"Pay rent"}});
    ASSERT_EQ(Read(CaseOf(kStorageTodo)), 0);
    const std::vector<std::string> commands = {
        "ATV1",
        "ATE0",
        "AT+WCUSTC=\"TDL\",0,3,0",
        "AT+WCUSTC=\"TDL\",0,1,0",
        "AT+WCUSTC=\"TDL\",0,2,1,0",
        "AT+WCUSTC=\"TDL\",1,0,1,3",
        "AT+WCUSTC=\"TDL\",0,2,1,3",
        "AT+WCUSTC=\"TDL\",1,0,1,9",
        "AT+WCUSTC=\"TDL\",0,2,1,9",
    };
    EXPECT_EQ(phone_.TakeCommands(), commands);
    EXPECT_EQ(ValuesOf(List(kStorageTodo), 2),
              (std::vector<Values>{{L"3", L"Call back"}, {L"9", L"Pay rent"}}));
}

TEST_F(StorageReadingTest, SmsRecordsGetTheBoxOfTheirStatusFields) {
    // Status 7 (draft) in a sent folder of a SIM is the drafts box; folder 12 is no box.
    phone_.Phone().Storage(kStorageSmsMe).Put(7, {{4, L"odd"}, {5, L"3"}, {6, L"12"}});
    const struct {
        StorageIndex storage;
        std::vector<int> boxes;
    } cases[] = {
        {kStorageSmsMe, {0, 0, 0, 1, 1, 2, -1}},
        {kStorageSmsSim1, {0, 1, 2}},
        {kStorageSmsSim2, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CaseOf(c.storage).name);
        ASSERT_EQ(Read(CaseOf(c.storage)), 0);
        std::vector<int> boxes;
        for (const RecValue& record : List(c.storage)) {
            boxes.push_back(record.GetSmsBox());
        }
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(StorageReadingTest, CalendarRecordsPassTheDateCheck) {
    CSimStorage& calendar = phone_.Phone().Storage(kStorageCalendar);
    calendar.EraseAll();
    // An all-day event that repeats, and a timed event whose end lies before its start.
    calendar.Put(1, {{1, L"Birthday"},
                     {3, L"4"},
                     {4, L"02/04/25"},
                     {5, L"00:00"},
                     {6, L"02/04/25"},
                     {7, L"23:59"},
                     {10, L"10"}});
    calendar.Put(2, {{1, L"Meeting"},
                     {3, L"0"},
                     {4, L"11/03/25"},
                     {5, L"14:00"},
                     {6, L"10/03/25"},
                     {7, L"15:00"},
                     {10, L"1"}});
    ASSERT_EQ(Read(CaseOf(kStorageCalendar)), 0);
    ASSERT_EQ(List(kStorageCalendar).size(), 2u);

    const RecValue& allDay = List(kStorageCalendar).front();
    EXPECT_EQ((std::vector<int>{allDay.GetValueFlag(4), allDay.GetValueFlag(5),
                                allDay.GetValueFlag(6), allDay.GetValueFlag(7)}),
              (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(allDay.GetValue(6), L"02/04/25");

    const RecValue& timed = List(kStorageCalendar).back();
    EXPECT_EQ(timed.GetValue(6), L"11/03/25");
    EXPECT_EQ(timed.GetValue(7), L"14:00");
}

TEST_F(StorageReadingTest, FieldsThePhoneDoesNotReportBecomeInvalid) {
    CSimStorage& notepad = phone_.Phone().Storage(kStorageNotepad);
    notepad.SetFields({{1, true}});
    ASSERT_EQ(Read(CaseOf(kStorageNotepad)), 0);
    EXPECT_EQ(Fields(kStorageNotepad)[0].ValidField, 0);
    EXPECT_EQ(Fields(kStorageNotepad)[1].ValidField, 1);
    // The phone sends no index, so field 0 stays empty.
    EXPECT_EQ(ValuesOf(List(kStorageNotepad), 2).front(),
              (Values{L"", L"WLAN: G\x00E4ste / Passwort steht am K\x00FChlschrank"}));

    notepad.SetFields({{0, false}, {1, true}});
    ASSERT_EQ(Read(CaseOf(kStorageNotepad)), 0);
    EXPECT_EQ(Fields(kStorageNotepad)[0].ValidField, 1);
}

// A storage without a SIM, or without records: a message, result 0 and an empty list.
TEST_F(StorageReadingTest, AnAbsentSimOrAnEmptyStorageShowsItsMessage) {
    const struct {
        StorageIndex storage;
        int message;
        bool endReported;
    } cases[] = {
        {kStoragePbSim1, kStrNoSim1, false},     {kStoragePbSim2, kStrNoSim2, false},
        {kStorageSmsSim2, kStrNoSim2, false},    {kStoragePbMe, kStrNoDataMe, true},
        {kStorageSmsSim1, kStrNoDataSim1, true}, {kStoragePbSim2, kStrNoDataSim2, true},
        {kStorageChDialed, kStrNoDataMe, true},  {kStorageCalendar, kStrNoDataMe, true},
        {kStorageTodo, kStrNoDataMe, true},      {kStorageNotepad, kStrNoDataMe, true},
    };
    for (const auto& c : cases) {
        const StorageCase& storage = CaseOf(c.storage);
        SCOPED_TRACE(std::string(storage.name) + (c.endReported ? " empty" : " without SIM"));
        phone_.Phone().SetSimPresent(1, c.endReported);
        phone_.Phone().SetSimPresent(2, c.endReported);
        if (c.endReported) {
            phone_.Phone().Storage(c.storage).EraseAll();
        }
        List(c.storage).push_back(Leftover());

        EXPECT_EQ(Read(storage), 0);
        EXPECT_TRUE(List(c.storage).empty());
        EXPECT_EQ(ShownMessages(), std::vector<int>{c.message});
        EXPECT_TRUE(ProgressMessages(kWmProgressStep).empty());
        // Without a SIM the read stops at once and leaves the end to the caller's finish.
        EXPECT_EQ(ProgressMessages(kWmProgressEnd).size(), c.endReported ? 1u : 0u);
    }
}

// The phone's answer that the storage is absent: to its queries before the walk, the storage is
// missing (its message, an empty list, success, the end left to the caller's finish); to a read
// in the walk, the storage went away during the read, which ends there with that failure, and no
// empty record stands in the list for the one not read.
TEST_F(StorageReadingTest, AStorageAnsweredAbsentIsMissingOrGoneDuringTheRead) {
    CSimFaults& faults = phone_.Device().Responder().Faults();
    const auto absentTo = [&faults](const char* prefix) {
        return [&faults, prefix] {
            faults.AddRule({SimFault::kStatus, prefix, 0, -1, 0, kSimStatusAbsent});
        };
    };
    const auto absentAt = [&faults](StorageIndex storage, int32_t index) {
        return [&faults, storage, index] {
            faults.SetStatusAtRecord(storage, index, kSimStatusAbsent);
        };
    };
    const struct {
        const char* name;
        StorageIndex storage;
        std::function<void()> fault;
        int result;
        size_t records;
        std::vector<int> messages;
        size_t endReports;
    } cases[] = {
        {"used count of SIM1",
         kStoragePbSim1,
         absentTo("AT+WCUSTC=\"PB\",1,1"),
         0,
         0,
         {kStrNoSim1},
         0},
        {"capacity of SIM2",
         kStorageSmsSim2,
         absentTo("AT+WCUSTC=\"SMS\",1,0"),
         0,
         0,
         {kStrNoSim2},
         0},
        {"third message of SIM1",
         kStorageSmsSim1,
         absentAt(kStorageSmsSim1, 3),
         kResultStorageAbsent,
         2,
         {},
         1},
        {"second missed call",
         kStorageChMissed,
         absentAt(kStorageChMissed, 2),
         kResultStorageAbsent,
         1,
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults.Clear();
        c.fault();
        List(c.storage).push_back(Leftover());

        EXPECT_EQ(Read(CaseOf(c.storage)), c.result);

        EXPECT_EQ(List(c.storage).size(), c.records);
        for (const RecValue& record : List(c.storage)) {
            EXPECT_FALSE(record.GetValue(1).empty() && record.GetValue(2).empty())
                << "an empty record";
        }
        EXPECT_EQ(ShownMessages(), c.messages);
        EXPECT_EQ(ProgressMessages(kWmProgressEnd).size(), c.endReports);
    }
}

// An SMS that arrives during the read in a slot before the last one pushes the last message out
// of a walk that trusts the count given at its start: one more look past the last record read
// finds it, and the read says that it is incomplete.
TEST_F(StorageReadingTest, AMessageArrivingInAnEarlierSlotDuringTheReadMakesItIncomplete) {
    app_.SetIdentifyFlag(0);
    CSimStorage& sim1 = phone_.Phone().Storage(kStorageSmsSim1);
    ASSERT_EQ(sim1.Used(), 3);
    SimFaultRule_s arrival{SimFault::kArrival, "AT+WCUSTC=\"SMS\",1,2,1,1", 0, 1};
    arrival.arrival = {kStorageSmsSim1, 2, *sim1.Find(2)};
    sim1.Erase(2);
    phone_.Device().Responder().Faults().AddRule(arrival);

    EXPECT_EQ(Read(CaseOf(kStorageSmsSim1)), kResultReadIncomplete);

    const std::vector<std::string> commands = {
        "ATV1",
        "ATE0",
        "AT+WCUSTC=\"SMS\",0,1,1,1",
        "AT+WCUSTC=\"SMS\",1,0,0",
        "AT+WCUSTC=\"SMS\",1,3,1,1",
        "AT+WCUSTC=\"SMS\",1,1,0", // two messages, at 1 and 3
        "AT+WCUSTC=\"SMS\",1,2,1,0",
        "AT+WCUSTC=\"SMS\",2,0,1,1",
        "AT+WCUSTC=\"SMS\",1,2,1,1", // one arrives at 2
        "AT+WCUSTC=\"SMS\",2,0,1,2",
        "AT+WCUSTC=\"SMS\",1,2,1,2", // 3 follows the last one read
    };
    EXPECT_EQ(phone_.TakeCommands(), commands);
    EXPECT_EQ(List(kStorageSmsSim1).size(), 2u);
    EXPECT_EQ(ShownMessages(), std::vector<int>{kStrReadIncomplete});
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 189, kResultReadIncomplete)});
}

// A storage argument outside the data kind's storages: only the phone check reaches the phone.
TEST_F(StorageReadingTest, AStorageTheKindDoesNotHaveIsNotHandled) {
    app_.SetIdentifyFlag(0);
    const struct {
        StorageIndex kind;
        int storage;
    } cases[] = {
        {kStoragePbMe, 3},     {kStorageSmsMe, -1}, {kStorageChMissed, 3},
        {kStorageCalendar, 1}, {kStorageTodo, 2},   {kStorageNotepad, -1},
    };
    for (const auto& c : cases) {
        const StorageCase& kind = CaseOf(c.kind);
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.storage));
        List(c.kind).push_back(Leftover());
        const int result = RunOperation(
            [&] { return (app_.*kind.read)(c.storage, List(c.kind), Fields(c.kind)); });

        EXPECT_EQ(result, kResultNotHandled);
        EXPECT_TRUE(List(c.kind).empty());
        EXPECT_EQ(phone_.TakeCommands(), (std::vector<std::string>{"ATV1", "ATE0"}));
        const std::vector<JournalEntry> reports = {
            ToProgress(kWmProgressBegin, 0), ToProgress(kWmProgressEnd, 0, kResultNotHandled)};
        EXPECT_EQ(ProgressMessages(kWmProgressBegin).front(), reports.front());
        EXPECT_EQ(ProgressMessages(kWmProgressEnd), std::vector<JournalEntry>{reports.back()});
    }
}

// A phone that fails a read keeps the records read before it; the result is the failure's.
TEST_F(StorageReadingTest, AFailingReadKeepsTheRecordsReadBeforeIt) {
    const struct {
        const char* name;
        SimFault fault; // a rule from the third read on
        int expected;
    } cases[] = {
        {"stops answering", SimFault::kSilence, kResultNoReply},
        {"answers ERROR", SimFault::kError, kResultBadReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        phone_.Device().Responder().Faults().Clear();
        phone_.Device().Responder().Faults().AddRule({c.fault, "AT+WCUSTC=\"NP\",1,0", 2, -1, 0});
        EXPECT_EQ(Read(CaseOf(kStorageNotepad)), c.expected);
        EXPECT_EQ(
            ValuesOf(List(kStorageNotepad), 2),
            (std::vector<Values>{{L"1", L"WLAN: G\x00E4ste / Passwort steht am K\x00FChlschrank"},
                                 {L"2", L"Parking level \x2212"
                                        L"2, spot 117"}}));
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 19, c.expected)});
    }
    // The phone's own refusal of one record ends the read with the status's code.
    phone_.Device().Responder().Faults().Clear();
    phone_.Device().Responder().Faults().SetStatusAtRecord(kStoragePbSim1, 4, 2);
    EXPECT_EQ(Read(CaseOf(kStoragePbSim1)), kResultPhoneAbort);
    EXPECT_EQ(List(kStoragePbSim1).size(), 3u);
}

// The progress window of this test acts on the second record's progress, while the worker
// waits for it, and later on a message that a helper thread posts to it.
class OperationControlDuringReadTest : public StorageReadingTest {
protected:
    static constexpr UINT kWmLater = WM_USER + 900;
    static constexpr DWORD kLaterMs = 300;

    class ActingProgressWindow : public IProgressWindow {
    public:
        ActingProgressWindow(std::vector<JournalEntry>& journal,
                             std::function<void(UINT, HWND)> act)
            : window_(Receiver::ProgressWindow, journal,
                      [this, act](UINT message) { act(message, window_.Hwnd()); }) {}
        HWND GetProgressHwnd() const override { return window_.Hwnd(); }
        void ShowMessageText(const std::wstring&) override {}

    private:
        RecordingWindow window_;
    };

    // now: what happens as the second record is reported; later: what happens kLaterMs after.
    int ReadNotepadActing(std::function<void()> now, std::function<void()> later) {
        std::thread poster;
        app_.SetProgressWindowFactory([&](HWND) {
            return std::make_unique<ActingProgressWindow>(journal_, [&](UINT message, HWND hwnd) {
                const JournalEntry& last = journal_.back();
                if (message == kWmProgressPosition && last.lParam == 2) {
                    now();
                    if (later) {
                        poster = std::thread([hwnd] {
                            Sleep(kLaterMs);
                            PostMessageW(hwnd, kWmLater, 0, 0);
                        });
                    }
                } else if (message == kWmLater) {
                    later();
                }
            });
        });
        const int result = Read(CaseOf(kStorageNotepad));
        if (poster.joinable()) {
            poster.join();
        }
        return result;
    }

    // The progress reports of records, with the helper's message where it came.
    std::vector<JournalEntry> Steps() const {
        std::vector<JournalEntry> steps;
        for (const JournalEntry& entry : journal_) {
            if (entry.message == kWmProgressPosition || entry.message == kWmLater) {
                steps.push_back(entry);
            }
        }
        return steps;
    }
};

TEST_F(OperationControlDuringReadTest, PauseAndAbortAreSeenAtTheNextRecord) {
    const auto step = [](LPARAM done) { return ToProgress(kWmProgressPosition, 4, done); };
    const JournalEntry later = ToProgress(kWmLater);
    const struct {
        const char* name;
        std::function<void(CTavikApp&)> now;
        std::function<void(CTavikApp&)> later;
        int expected;
        std::vector<JournalEntry> steps;
    } cases[] = {
        {"abort", &CTavikApp::AbortOperation, nullptr, kResultAborted, {step(0), step(1), step(2)}},
        {"pause, then resume",
         &CTavikApp::PauseOperation,
         &CTavikApp::ResumeOperation,
         0,
         {step(0), step(1), step(2), later, step(3), step(4)}},
        {"pause, then abort",
         &CTavikApp::PauseOperation,
         &CTavikApp::AbortOperation,
         kResultAborted,
         {step(0), step(1), step(2), later}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> afterwards;
        if (c.later) {
            afterwards = [&] { c.later(app_); };
        }
        const int result = ReadNotepadActing([&] { c.now(app_); }, afterwards);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(List(kStorageNotepad).size(), c.expected == 0 ? 4u : 2u);
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 19, c.expected)});
    }
}

// An application object whose phone plays replies from a table: each record command gets the
// reply of the first entry its text begins with, every other command "OK".
class ScriptedPhoneReadingTest : public testing::Test {
protected:
    void SetUp() override {
        script_->respond = [this](const std::wstring& sent) -> std::vector<std::wstring> {
            for (const auto& [command, reply] : replies_) {
                if (sent.rfind(command, 0) == 0) {
                    return {L"\r\n" + reply + L"\r\n\r\nOK\r\n"};
                }
            }
            return {L"\r\nOK\r\n"};
        };
        app_.SetPortName(L"COM1");
        app_.SetProgressWindowFactory(
            [this](HWND) { return std::make_unique<RecordingProgressWindow>(journal_); });
        ASSERT_TRUE(app_.CreateOperationEvents());
    }

    void LoadDatabase() {
        ASSERT_EQ(app_.GetPhoneDatabase().Load(PHONESIM_DATABASE, CopyPlainDatabase), 0);
    }

    int Read(Reader read, int storage, StorageIndex list) {
        app_.CreateProgressDialog(main_.Hwnd());
        int result = -1;
        RunWorker([&] {
            result = (app_.*read)(storage, app_.GetRecordList(list), app_.GetFieldList(list));
        });
        return result;
    }

    std::vector<std::wstring> RecordCommandsSent() const {
        std::vector<std::wstring> sent;
        for (const std::wstring& text : script_->sent) {
            if (text.rfind(L"AT+WCUSTC", 0) == 0) {
                sent.push_back(text.substr(0, text.find(L'\r')));
            }
        }
        return sent;
    }

    std::vector<JournalEntry> ToProgressWindow() const {
        std::vector<JournalEntry> found;
        for (const JournalEntry& entry : journal_) {
            if (entry.to == Receiver::ProgressWindow) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // A notepad of one note, at index 0, whose read the phone answers with readReply.
    void ScriptOneNote(const std::wstring& readReply) {
        const std::wstring head = L"AT+WCUSTC=\"NP\",";
        replies_ = {
            {head + L"0,3", L"AT+WCUSTCR=\"NP\",0,3,0,2,0,1"},
            {head + L"0,1", L"AT+WCUSTCR=\"NP\",0,1,0,1,1"},
            {head + L"0,2", L"AT+WCUSTCR=\"NP\",0,2,0,1,1"},
            {head + L"1,0", readReply},
        };
    }

    std::vector<std::pair<std::wstring, std::wstring>> replies_;
    std::shared_ptr<QuorviScript> script_ = std::make_shared<QuorviScript>();
    std::vector<JournalEntry> journal_;
    RecordingWindow main_{Receiver::MainWindow, journal_};
    CTavikApp app_{ScriptedFactory(script_)};
};

// A phone that will not select a storage (a SIM slot without its SIM) reads it as missing: its
// message, an empty list, success, and the end left to the caller's finish, so that a run over
// every storage goes on.
TEST_F(ScriptedPhoneReadingTest, ARefusedSelectionIsAMissingStorage) {
    LoadDatabase();
    const struct {
        Reader read;
        const wchar_t* category;
        int storage;
        int title;
        int message;
    } cases[] = {
        {&CTavikApp::ReadPhoneBookFromPhone, L"PB", 0, 185, kNoMessage},
        {&CTavikApp::ReadPhoneBookFromPhone, L"PB", 1, 186, kStrNoSim1},
        {&CTavikApp::ReadSmsFromPhone, L"SMS", 2, 190, kStrNoSim2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::wstring category = std::wstring(L"\"") + c.category + L"\"";
        replies_ = {{L"AT+WCUSTC=" + category + L",0,1,", L"AT+WCUSTCR=" + category + L",0,1,1,0"}};
        script_->sent.clear();
        journal_.clear();
        const StorageIndex list = c.read == &CTavikApp::ReadSmsFromPhone
                                      ? StorageIndex(kStorageSmsMe + c.storage)
                                      : StorageIndex(kStoragePbMe + c.storage);
        app_.GetRecordList(list).push_back(Leftover());

        EXPECT_EQ(Read(c.read, c.storage, list), 0);
        EXPECT_TRUE(app_.GetRecordList(list).empty());
        EXPECT_EQ(RecordCommandsSent().size(), 1u);
        std::vector<JournalEntry> expected = {ToProgress(kWmProgressBegin, c.title)};
        if (c.message != kNoMessage) {
            expected.push_back(ToProgress(kWmProgressMessage, c.message));
        }
        EXPECT_EQ(ToProgressWindow(), expected);
    }
}

// Replies are outside input: pairs whose id names no field, and an id without its value, are
// skipped; a phone-book walk that finds no used index while the count says more remain reads
// nothing and ends as a bad reply.
TEST_F(ScriptedPhoneReadingTest, OddRepliesNeverBecomeFieldValues) {
    LoadDatabase();
    const struct {
        const char* name;
        std::wstring readReply;
        Values values;
    } cases[] = {
        {"id beyond the definitions",
         L"AT+WCUSTCR=\"NP\",1,0,0,5,1,1,\"Milk\",7,\"x\"",
         {L"", L"Milk"}},
        {"negative id", L"AT+WCUSTCR=\"NP\",1,0,0,5,1,-1,\"x\",1,\"Milk\"", {L"", L"Milk"}},
        {"id without value", L"AT+WCUSTCR=\"NP\",1,0,0,4,1,0,\"1\",1", {L"1", L""}},
        {"quoted-printable",
         L"AT+WCUSTCR=\"NP\",1,0,0,3,1,1,\"=E2=82=AC 5=2C-\"",
         {L"", L"\x20AC 5,-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptOneNote(c.readReply);
        EXPECT_EQ(Read(&CTavikApp::ReadNotepadFromPhone, 0, kStorageNotepad), 0);
        EXPECT_EQ(ValuesOf(app_.GetRecordList(kStorageNotepad), 2), std::vector<Values>{c.values});
    }

    replies_ = {
        {L"AT+WCUSTC=\"PB\",0,1", L"AT+WCUSTCR=\"PB\",0,1,0,0"},
        {L"AT+WCUSTC=\"PB\",1,0", L"AT+WCUSTCR=\"PB\",1,0,0,1,10"},
        {L"AT+WCUSTC=\"PB\",1,3", L"AT+WCUSTCR=\"PB\",1,3,0,2,0,1"},
        {L"AT+WCUSTC=\"PB\",1,1", L"AT+WCUSTCR=\"PB\",1,1,0,1,2"},
        {L"AT+WCUSTC=\"PB\",1,2", L"AT+WCUSTCR=\"PB\",1,2,0,1,0"},
    };
    script_->sent.clear();
    journal_.clear();
    EXPECT_EQ(Read(&CTavikApp::ReadPhoneBookFromPhone, 0, kStoragePbMe), kResultBadReply);
    EXPECT_TRUE(app_.GetRecordList(kStoragePbMe).empty());
    for (const std::wstring& command : RecordCommandsSent()) {
        EXPECT_EQ(command.rfind(L"AT+WCUSTC=\"PB\",2,0", 0), std::wstring::npos) << command;
    }
    std::vector<JournalEntry> positions;
    for (const JournalEntry& entry : journal_) {
        if (entry.message == kWmProgressPosition) {
            positions.push_back(entry);
        }
    }
    EXPECT_EQ(positions, (std::vector<JournalEntry>{ToProgress(kWmProgressPosition, 2, 0)}));
}

// A read reply for another record than the one asked for, or one whose last value was cut short
// on its way (its count still right), never joins the list: the read ends as a bad reply.
TEST_F(ScriptedPhoneReadingTest, AReplyForAnotherRecordOrCutShortEndsTheRead) {
    LoadDatabase();
    const struct {
        const char* name;
        std::wstring readReply;
        std::vector<JournalEntry> messages;
    } cases[] = {
        {"another record",
         L"AT+WCUSTCR=\"NP\",1,0,0,3,2,1,\"Milk\"",
         {ToProgress(kWmProgressMessage, kStrPhoneAnswerOutOfOrder)}},
        {"last value cut short", L"AT+WCUSTCR=\"NP\",1,0,0,3,1,1,\"Mil", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptOneNote(c.readReply);
        journal_.clear();

        EXPECT_EQ(Read(&CTavikApp::ReadNotepadFromPhone, 0, kStorageNotepad), kResultBadReply);

        EXPECT_TRUE(app_.GetRecordList(kStorageNotepad).empty());
        std::vector<JournalEntry> messages;
        for (const JournalEntry& entry : ToProgressWindow()) {
            if (entry.message == kWmProgressMessage) {
                messages.push_back(entry);
            }
        }
        EXPECT_EQ(messages, c.messages);
    }
}

// A phone whose answers cannot be right ends the read with the bad reply and its message: a
// used count its storage cannot hold before anything is read; a next used index of 0 ("none") or
// one not past the index before while the count says more remain, where walking on would start
// over at the first record and read every record twice. The list keeps what was read.
TEST_F(ScriptedPhoneReadingTest, AnAnswerOutOfOrderEndsTheReadWithoutRepeats) {
    LoadDatabase();
    struct Kind {
        Reader read;
        StorageIndex list;
        std::wstring category;
        int title;
        std::wstring queryKind; // of capacity, field list, used count and next used index
        std::wstring readKind;
    };
    const Kind phoneBook{&CTavikApp::ReadPhoneBookFromPhone, kStoragePbMe, L"PB", 185, L"1", L"2"};
    const Kind notepad{&CTavikApp::ReadNotepadFromPhone, kStorageNotepad, L"NP", 19, L"0", L"1"};
    const struct {
        const char* name;
        const Kind& kind;
        const wchar_t* used;
        const wchar_t* thirdNext; // the next used index after 2
        std::vector<std::wstring> names; // of the records in the list afterwards
    } cases[] = {
        {"phone book: none while more remain", phoneBook, L"4", L"0", {L"R1", L"R2"}},
        {"phone book: the same index again", phoneBook, L"4", L"2", {L"R1", L"R2"}},
        {"phone book: an index before", phoneBook, L"4", L"1", {L"R1", L"R2"}},
        {"notepad: none while more remain", notepad, L"3", L"0", {L"R1", L"R2"}},
        {"notepad: the same index again", notepad, L"3", L"2", {L"R1", L"R2"}},
        {"phone book: more in use than its capacity", phoneBook, L"2147483647", L"3", {}},
        {"phone book: fewer than none in use", phoneBook, L"-1", L"3", {}},
        {"notepad: fewer than none in use", notepad, L"-2147483648", L"3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring command = L"AT+WCUSTC=\"" + c.kind.category + L"\",";
        const std::wstring reply = L"AT+WCUSTCR=\"" + c.kind.category + L"\",";
        const std::wstring query = c.kind.queryKind + L",";
        const std::wstring readRecord = c.kind.readKind + L",0,";
        // The phone book's storage selection last: the notepad's used count is "0,1" too.
        replies_ = {
            {command + query + L"0", reply + query + L"0,0,1,10"},
            {command + query + L"3", reply + query + L"3,0,2,0,1"},
            {command + query + L"1", reply + query + L"1,0,1," + c.used},
            {command + query + L"2,1,0", reply + query + L"2,0,1,1"},
            {command + query + L"2,1,1", reply + query + L"2,0,1,2"},
            {command + query + L"2,1,2", reply + query + L"2,0,1," + c.thirdNext},
            {command + readRecord + L"1,1", reply + readRecord + L"0,3,1,1,\"R1\""},
            {command + readRecord + L"1,2", reply + readRecord + L"0,3,2,1,\"R2\""},
            {command + readRecord + L"1,3", reply + readRecord + L"0,3,3,1,\"R3\""},
            {command + L"0,1", reply + L"0,1,0,0"},
        };
        journal_.clear();
        app_.GetRecordList(c.kind.list).push_back(Leftover());

        EXPECT_EQ(Read(c.kind.read, 0, c.kind.list), kResultBadReply);

        std::vector<std::wstring> names;
        for (const RecValue& record : app_.GetRecordList(c.kind.list)) {
            names.push_back(record.GetValue(1));
        }
        EXPECT_EQ(names, c.names);
        std::vector<JournalEntry> told;
        for (const JournalEntry& entry : ToProgressWindow()) {
            if (entry.message == kWmProgressMessage || entry.message == kWmProgressEnd) {
                told.push_back(entry);
            }
        }
        EXPECT_EQ(told, (std::vector<JournalEntry>{
                            ToProgress(kWmProgressMessage, kStrPhoneAnswerOutOfOrder),
                            ToProgress(kWmProgressEnd, c.kind.title, kResultBadReply)}));
    }
}

// Without the phone database nothing is sent; the read still reports its begin and end.
TEST_F(ScriptedPhoneReadingTest, WithoutAPhoneDatabaseNothingIsSent) {
    app_.GetRecordList(kStorageTodo).push_back(Leftover());
    EXPECT_EQ(Read(&CTavikApp::ReadTodoFromPhone, 0, kStorageTodo), kResultDatabaseError);
    EXPECT_TRUE(script_->sent.empty());
    EXPECT_TRUE(app_.GetRecordList(kStorageTodo).empty());
    const std::vector<JournalEntry> expected = {
        ToProgress(kWmProgressMessage, kStrDatabaseError), ToProgress(kWmProgressBegin, 18),
        ToProgress(kWmProgressEnd, 18, kResultDatabaseError)};
    EXPECT_EQ(ToProgressWindow(), expected);
}

} // namespace
