/*
 * Runs WriteCalendarWithUpdate and WritePhoneBookWithUpdate against a simulated phone and against
 * a scripted engine, then checks what each run left behind. Each test builds records whose sync
 * mark says whether to keep, clear or write them. Field 0 carries the phone index as text. The
 * fixture runs the operation and returns its result code. The checks compare three things: the AT
 * commands the phone received, the records the simulated storage now holds, and the progress
 * messages journalled for the progress window. The last test checks CTavikApp::FormatRecordDate on
 * its own.
 */
#include "CommandLines.h"
#include "EngineHarness.h"
#include "TextIds.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using FieldValues = std::vector<std::pair<int, std::wstring>>;

// The calendar's subject and the phone book's name share id 1, which is why FirstFields reads
// field 1 for either kind of storage.
constexpr int kFieldSubject = 1;
constexpr int kFieldName = 1;
constexpr int kFieldMobile = 2;
constexpr int kFieldHomeAddress = 14;
constexpr int kFieldDescription = 9;

// Prefix of the free-index search command; StartingWith filters a run's commands by it, keeping
// the searched-from index at the end.
constexpr char kCalendarNextUsed[] = "AT+WCUSTC=\"CLD\",0,2,1,";
// Prefix of every calendar write, single or in parts, used to count the writes a run sent.
constexpr char kCalendarWrite[] = "AT+WCUSTC=\"CLD\",2,";

// Every calendar run that gets past the alive check sends these two queries first, as the expected
// command lists show.
const std::string kCalendarCapacity = "AT+WCUSTC=\"CLD\",0,0,0";
const std::string kCalendarUsedCount = "AT+WCUSTC=\"CLD\",0,1,0";

// Field 0 holds the phone index as text, and an empty index means the record has no place on the
// phone yet. The remaining fields are set in list order, so a repeated id keeps the later value.
RecValue MarkedRecord(int mark, const std::wstring& index, const FieldValues& values) {
    RecValue record;
    record.SetSyncMark(mark);
    record.SetValue(0, index);
    for (const auto& [id, value] : values) {
        record.SetValue(id, value);
    }
    return record;
}

RecValue NewEvent(const std::wstring& subject) {
    // An add without an index, so the writer has to find or be given a free slot for it.
    return MarkedRecord(kSyncMarkAdd, L"", {{kFieldSubject, subject}});
}

// The subject (or name) of every record of the storage, by index.
std::map<int32_t, std::wstring> FirstFields(const CSimStorage& storage) {
    std::map<int32_t, std::wstring> found;
    for (const auto& [index, record] : storage.Records()) {
        const auto field = record.find(1);
        // A record without field 1 still appears with an empty text, so a check sees every used
        // index.
        found[index] = field != record.end() ? field->second : L"";
    }
    return found;
}

CSimPhone UpdatePhone() {
    // The capacities here are the starting point; tests that need a fuller or smaller calendar
    // reset it themselves with EraseAll and SetCapacity.
    CSimPhone phone = BuildEmptyShippedPhone();
    phone.Storage(kStorageCalendar).SetCapacity(10);
    phone.Storage(kStoragePbMe).SetCapacity(10);
    phone.Storage(kStoragePbSim1).SetCapacity(5);
    phone.Storage(kStoragePbSim2).SetCapacity(5);
    return phone;
}

class UpdateWritingTest : public EngineFixture {
protected:
    UpdateWritingTest() : EngineFixture(UpdatePhone()) {}

    void PutEvents(const std::vector<int32_t>& indices) {
        for (int32_t index : indices) {
            // Stored straight into the simulated storage without any command, so "Old N" marks a
            // record that no run has rewritten.
            Calendar().Put(index, {{kFieldSubject, L"Old " + std::to_wstring(index)}});
        }
    }

    CSimStorage& Calendar() { return phone_.Phone().Storage(kStorageCalendar); }

    // Storage defaults to 0. Fields hands over the fixture's field list, which a test may change
    // before the run (see ANewVersionReplacesTheRecordAtItsIndex).
    int WriteCalendar(const RecordList& records, int storage = 0) {
        return RunOperation([&] {
            return app_.WriteCalendarWithUpdate(storage, records, Fields(kStorageCalendar));
        });
    }

    int WritePhoneBook(const RecordList& records, int storage) {
        return RunOperation([&] {
            // The storage number also chooses the field list, through a cast to StorageIndex.
            return app_.WritePhoneBookWithUpdate(storage, records,
                                                 Fields(static_cast<StorageIndex>(storage)));
        });
    }

    std::vector<JournalEntry> ProgressJournal() const {
        std::vector<JournalEntry> entries;
        // Keeps journal order, so a test can compare the exact sequence of step, position, begin
        // and updated messages.
        for (const JournalEntry& entry : journal_) {
            if (entry.to == Receiver::ProgressWindow) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    std::vector<JournalEntry> Messages() const { return ProgressMessages(kWmProgressMessage); }
    std::vector<JournalEntry> UpdatedCounts() const { return ProgressMessages(kWmProgressUpdated); }
};

TEST_F(UpdateWritingTest, EachMarkClearsWritesOrLeavesItsRecord) {
    PutEvents({1, 2});
    const RecordList records = {MarkedRecord(kSyncMarkUntouched, L"1", {{kFieldSubject, L"Kept"}}),
                                MarkedRecord(kSyncMarkDelete, L"2", {{kFieldSubject, L"Gone"}}),
                                NewEvent(L"Dentist")};
    // The untouched record sends nothing. The delete clears index 2 before any search. The
    // searches from 0 and 1 then leave 2 as the free slot, so "Dentist" is written over the record
    // just cleared, and the updated count comes to 1.
    EXPECT_EQ(WriteCalendar(records), 0);

    const Lines expected =
        Concat({kAliveCheck,
                {kCalendarCapacity, kCalendarUsedCount, "AT+WCUSTC=\"CLD\",3,0,1,2",
                 "AT+WCUSTC=\"CLD\",0,2,1,0", "AT+WCUSTC=\"CLD\",0,2,1,1",
                 "AT+WCUSTC=\"CLD\",2,0,4,0,\"2\",1,\"Dentist\""}});
    EXPECT_EQ(phone_.TakeCommands(), expected);
    EXPECT_EQ(FirstFields(Calendar()),
              (std::map<int32_t, std::wstring>{{1, L"Old 1"}, {2, L"Dentist"}}));
    // The synchronisation reports the end of the operation, not this step.
    const std::vector<JournalEntry> progress = {
        ToProgress(kWmProgressStep, kStrUpdatingRecord),
        ToProgress(kWmProgressPosition, 3, 0),
        ToProgress(kWmProgressBegin, kStrWriteCalendar),
        ToProgress(kWmProgressPosition, 3, 1),
        ToProgress(kWmProgressPosition, 3, 2),
        ToProgress(kWmProgressPosition, 3, 3),
        ToProgress(kWmProgressUpdated, 1),
    };
    // The step and the first position (3 records, 0 done) come before Begin; then one position
    // follows per record, in list order.
    EXPECT_EQ(ProgressJournal(), progress);
}

TEST_F(UpdateWritingTest, NewRecordsTakeTheFreeIndicesInOrder) {
    PutEvents({1, 2, 5});
    const RecordList records = {NewEvent(L"A"), NewEvent(L"B"), NewEvent(L"C"), NewEvent(L"D")};
    // With 1, 2 and 5 taken and a capacity of 10, the four new records go to 3, 4, 6 and 7 in list
    // order.
    EXPECT_EQ(WriteCalendar(records), 0);

    const Lines commands = phone_.TakeCommands();
    // The first search walks from 0 to the gap at 3, the second starts at 3 and finds 4, the
    // third walks past 5 to the end; after the end no search is needed.
    const Lines searches = {"AT+WCUSTC=\"CLD\",0,2,1,0", "AT+WCUSTC=\"CLD\",0,2,1,1",
                            "AT+WCUSTC=\"CLD\",0,2,1,2", "AT+WCUSTC=\"CLD\",0,2,1,3",
                            "AT+WCUSTC=\"CLD\",0,2,1,4", "AT+WCUSTC=\"CLD\",0,2,1,5"};
    EXPECT_EQ(StartingWith(commands, kCalendarNextUsed), searches);
    EXPECT_EQ(FirstFields(Calendar()), (std::map<int32_t, std::wstring>{{1, L"Old 1"},
                                                                        {2, L"Old 2"},
                                                                        {3, L"A"},
                                                                        {4, L"B"},
                                                                        {5, L"Old 5"},
                                                                        {6, L"C"},
                                                                        {7, L"D"}}));
    // One updated message at the end, counting the four writes.
    EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 4)});
}

TEST_F(UpdateWritingTest, RecordsThatNeedNoChangeSendNothingAfterTheRoomQueries) {
    PutEvents({1});
    // An untouched index that is not on the phone (3) and a delete whose index is empty or "0" all
    // leave nothing to send.
    const RecordList cases[] = {
        {MarkedRecord(kSyncMarkUntouched, L"1", {{kFieldSubject, L"Same"}}),
         MarkedRecord(kSyncMarkUntouched, L"3", {})},
        {MarkedRecord(kSyncMarkDelete, L"", {{kFieldSubject, L"Never on the phone"}})},
        {MarkedRecord(kSyncMarkDelete, L"0", {{kFieldSubject, L"Never on the phone"}})},
    };
    for (const RecordList& records : cases) {
        SCOPED_TRACE(records.size());
        EXPECT_EQ(WriteCalendar(records), 0);
        EXPECT_EQ(phone_.TakeCommands(),
                  Concat({kAliveCheck, {kCalendarCapacity, kCalendarUsedCount}}));
        EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 0)});
    }
    // After all three runs the calendar still holds only the record put at index 1.
    EXPECT_EQ(Calendar().Used(), 1);
}

// A full phone is a failure with the storage's full message: records of the merge did not reach
// the phone. New records that do not fit the free room stop the run before anything is written.
TEST_F(UpdateWritingTest, AFullStorageFailsWithItsMessage) {
    const struct {
        const char* name;
        int32_t capacity;
        std::vector<int32_t> used;
        bool refusesWrites;
        int writes;
    } cases[] = {
        // Three new records for one free slot: none is written, the replacement neither.
        {"more new records than free slots", 3, {1, 2}, false, 0},
        {"no free slot", 3, {1, 2, 3}, false, 0},
        // The count leaves room, but the phone answers the write with status 5.
        {"phone refusing the write", 10, {1}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar().EraseAll();
        Calendar().SetCapacity(c.capacity);
        PutEvents(c.used);
        // Each round starts from an emptied calendar. The storage-full fault is switched on only
        // for the refusing case, so the first two cases fail on the count alone.
        phone_.Device().Responder().Faults().SetStorageFull(kStorageCalendar, c.refusesWrites);
        const RecordList records = {NewEvent(L"A"), NewEvent(L"B"), NewEvent(L"C"),
                                    MarkedRecord(kSyncMarkAdd, L"1", {{kFieldSubject, L"New 1"}})};

        // The fourth record carries index 1 and would only replace that record, yet when the count
        // fails, no write at all is sent, not even this replacement.
        EXPECT_EQ(WriteCalendar(records), kResultMobileStorageFull);

        const Lines commands = phone_.TakeCommands();
        // The refusing case sends exactly one write. The status 5 answer then stops the run, so
        // "B", "C" and the replacement are never sent.
        EXPECT_EQ(StartingWith(commands, kCalendarWrite).size(), static_cast<size_t>(c.writes));
        std::map<int32_t, std::wstring> unchanged;
        for (int32_t index : c.used) {
            unchanged[index] = L"Old " + std::to_wstring(index);
        }
        // Every case leaves the old records untouched, including the one whose write was refused.
        EXPECT_EQ(FirstFields(Calendar()), unchanged);
        EXPECT_EQ(Messages(),
                  std::vector<JournalEntry>{ToProgress(kWmProgressMessage, kStrMobileStorageFull)});
        EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 0)});
    }
}

// A record to write that carries a phone index is the new version of the record there: written
// over it, it needs no free slot, also on a full phone. A phone that takes no index gets the
// old record cleared first and puts the new one where it likes.
TEST_F(UpdateWritingTest, ANewVersionReplacesTheRecordAtItsIndex) {
    const struct {
        const char* name;
        int indexValid;
        Lines commands;
    } cases[] = {
        {"the index sent",
         1,
         {"AT+WCUSTC=\"CLD\",2,0,4,0,\"2\",1,\"New2\"",
          "AT+WCUSTC=\"CLD\",2,0,4,0,\"1\",1,\"New1\""}},
        {"no index field",
         0,
         {"AT+WCUSTC=\"CLD\",3,0,1,2", "AT+WCUSTC=\"CLD\",2,0,2,1,\"New2\"",
          "AT+WCUSTC=\"CLD\",3,0,1,1", "AT+WCUSTC=\"CLD\",2,0,2,1,\"New1\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar().EraseAll();
        Calendar().SetCapacity(2);
        PutEvents({1, 2});
        // Fields returns the fixture's list by reference, so marking field 0 valid or not decides
        // whether this run's writes carry the index.
        RecFieldList& fields = Fields(kStorageCalendar);
        for (int position = 0; position < fields.GetCount(); ++position) {
            if (fields[position].FieldID == 0) {
                fields.SetValidField(position, c.indexValid);
            }
        }
        const RecordList records = {MarkedRecord(kSyncMarkAdd, L"2", {{kFieldSubject, L"New2"}}),
                                    MarkedRecord(kSyncMarkAdd, L"1", {{kFieldSubject, L"New1"}})};

        EXPECT_EQ(WriteCalendar(records), 0);

        // Without the index field, the writer clears 2 first and writes "New2" with no index; the
        // phone puts it in 2, the only free slot. Index 1 then goes the same way, so a full phone
        // still succeeds.
        EXPECT_EQ(phone_.TakeCommands(),
                  Concat({kAliveCheck, {kCalendarCapacity, kCalendarUsedCount}, c.commands}));
        EXPECT_EQ(FirstFields(Calendar()),
                  (std::map<int32_t, std::wstring>{{1, L"New1"}, {2, L"New2"}}));
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 2)});
    }
}

TEST_F(UpdateWritingTest, AFailingCommandLeavesTheRecordsAfterIt) {
    PutEvents({1, 2});
    // The fault makes the simulated phone answer a command for the calendar with a failing status.
    phone_.Device().Responder().Faults().SetStatusAtRecord(kStorageCalendar, 1, 2);
    const RecordList records = {MarkedRecord(kSyncMarkDelete, L"1", {}),
                                MarkedRecord(kSyncMarkDelete, L"2", {}), NewEvent(L"A")};
    // The clear of index 1 fails, and the run stops with kResultPhoneAbort. The second delete and
    // the new record are never sent, and both old records remain.
    EXPECT_EQ(WriteCalendar(records), kResultPhoneAbort);

    EXPECT_EQ(phone_.TakeCommands(),
              Concat({kAliveCheck,
                      {kCalendarCapacity, kCalendarUsedCount, "AT+WCUSTC=\"CLD\",3,0,1,1"}}));
    EXPECT_EQ(Calendar().Used(), 2);
}

TEST_F(UpdateWritingTest, WithoutTheFreeIndexSearchThePhoneChoosesTheIndex) {
    // The shipped database asks for the search; a copy that does not.
    LoadChangedDatabase("<CLD NeedFindEmptyIndex=\"1\"", "<CLD NeedFindEmptyIndex=\"0\"");
    PutEvents({1, 3});

    EXPECT_EQ(WriteCalendar({NewEvent(L"A"), NewEvent(L"B")}), 0);

    const Lines writes = {"AT+WCUSTC=\"CLD\",2,0,4,0,\"0\",1,\"A\"",
                          "AT+WCUSTC=\"CLD\",2,0,4,0,\"0\",1,\"B\""};
    const Lines commands = phone_.TakeCommands();
    EXPECT_TRUE(StartingWith(commands, kCalendarNextUsed).empty());
    // Every write carries index "0". With 1 and 3 taken, the simulated phone fills its own gaps,
    // giving "A" 2 and "B" 4.
    EXPECT_EQ(StartingWith(commands, kCalendarWrite), writes);
    EXPECT_EQ(Calendar().Find(2)->at(kFieldSubject), L"A");
    EXPECT_EQ(Calendar().Find(4)->at(kFieldSubject), L"B");
}

TEST_F(UpdateWritingTest, PhoneBookRecordsWithoutANumberAreLeftOut) {
    phone_.Phone().Storage(kStoragePbSim1).Put(1, {{kFieldName, L"Old"}, {kFieldMobile, L"1"}});
    // The second record's mobile field holds "n/a", which is not a number, so it is skipped
    // without a command or a progress step.
    const RecordList records = {
        MarkedRecord(kSyncMarkDelete, L"1", {{kFieldName, L"Old"}}),
        MarkedRecord(kSyncMarkAdd, L"", {{kFieldName, L"No number"}, {kFieldMobile, L"n/a"}}),
        MarkedRecord(kSyncMarkAdd, L"", {{kFieldName, L"Anna"}, {kFieldMobile, L"+4930111"}}),
    };
    EXPECT_EQ(WritePhoneBook(records, 1), 0);

    const Lines expected =
        Concat({kAliveCheck,
                {"AT+WCUSTC=\"PB\",0,1,1,1", "AT+WCUSTC=\"PB\",1,0,0", "AT+WCUSTC=\"PB\",1,1,0",
                 "AT+WCUSTC=\"PB\",4,0,1,1", "AT+WCUSTC=\"PB\",1,2,1,0",
                 "AT+WCUSTC=\"PB\",3,0,6,0,\"1\",1,\"Anna\",2,\"+4930111\""}});
    // The commands show the order for SIM 1: selection and room queries, the clear of index 1, one
    // search, and Anna's write into the slot just cleared.
    EXPECT_EQ(phone_.TakeCommands(), expected);
    EXPECT_EQ(FirstFields(phone_.Phone().Storage(kStoragePbSim1)),
              (std::map<int32_t, std::wstring>{{1, L"Anna"}}));
    // No progress step for the record left out.
    EXPECT_EQ(ProgressMessages(kWmProgressPosition),
              (std::vector<JournalEntry>{ToProgress(kWmProgressPosition, 3, 0),
                                         ToProgress(kWmProgressPosition, 3, 1),
                                         ToProgress(kWmProgressPosition, 3, 3)}));
    EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 1)});
}

TEST_F(UpdateWritingTest, ALongRecordIsCutToItsLimitsAndWrittenInParts) {
    // Thirty and eighty UCS-2 characters go past the name and address limits, and the record no
    // longer fits one command.
    const std::wstring name(30, L'\u4E2D');
    const std::wstring address(80, L'\u6587');
    const RecordList records = {MarkedRecord(
        kSyncMarkAdd, L"",
        {{kFieldName, name}, {kFieldMobile, L"+4930111"}, {kFieldHomeAddress, address}})};
    EXPECT_EQ(WritePhoneBook(records, 0), 0);

    // Prefix of phone-book writes; the parts of a split record all start "AT+WCUSTC=\"PB\",3,1,".
    const Lines writes = StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"PB\",3,");
    ASSERT_GT(writes.size(), 1u);
    for (size_t part = 0; part < writes.size(); ++part) {
        const std::string head = "AT+WCUSTC=\"PB\",3,1,";
        ASSERT_EQ(writes[part].rfind(head, 0), 0u) << writes[part];
        int params = 0;
        int count = 0;
        int number = 0;
        // Reads the three numbers after the head. The second must equal the number of parts and
        // the third must run from 1 upward, one per part in order.
        sscanf(writes[part].c_str() + head.size(), "%d,%d,%d", &params, &count, &number);
        EXPECT_EQ(count, static_cast<int>(writes.size()));
        EXPECT_EQ(number, static_cast<int>(part) + 1);
    }
    // Storage 0 is the phone's own book, and the record lands at index 1 there.
    const SimRecord* written = phone_.Phone().Storage(kStoragePbMe).Find(1);
    ASSERT_NE(written, nullptr);
    // The shipped limits for UCS-2 text: 20 characters of name, 50 of address.
    EXPECT_EQ(written->at(kFieldName), name.substr(0, 20));
    EXPECT_EQ(written->at(kFieldHomeAddress), address.substr(0, 50));
}

// The records are cleared and written in list order: a value that would change its command in
// a later record stops the run before the first clear, with the phone as it was.
TEST_F(UpdateWritingTest, AValueThatWouldChangeACommandStopsTheRunBeforeAnyClear) {
    phone_.Phone().Storage(kStoragePbMe).Put(1, {{kFieldName, L"Old"}, {kFieldMobile, L"1"}});
    const RecordList records = {
        MarkedRecord(kSyncMarkDelete, L"1", {}),
        MarkedRecord(kSyncMarkAdd, L"", {{kFieldName, L"Anna"}, {kFieldMobile, L"12,34"}})};

    // The comma in "12,34" would split the write command, so the run stops with
    // kResultUnsafeValue. It stops before the delete of index 1 is sent, and only the alive check
    // goes out.
    EXPECT_EQ(WritePhoneBook(records, 0), kResultUnsafeValue);

    EXPECT_EQ(phone_.TakeCommands(), kAliveCheck);
    EXPECT_EQ(FirstFields(phone_.Phone().Storage(kStoragePbMe)),
              (std::map<int32_t, std::wstring>{{1, L"Old"}}));
    EXPECT_EQ(UpdatedCounts(), std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 0)});
}

TEST_F(UpdateWritingTest, AStorageThatIsNotThereIsAFailure) {
    // Only SIM 2 is marked absent; calendar storage 1 and phone-book storage 3 are simply not
    // handled.
    phone_.Phone().SetSimPresent(2, false);
    const struct {
        const char* name;
        bool calendar;
        int storage;
        int result;
        Lines commands;
        std::vector<JournalEntry> messages;
    } cases[] = {
        {"calendar storage 1", true, 1, kResultNotHandled, kAliveCheck, {}},
        {"phone-book storage 3", false, 3, kResultNotHandled, kAliveCheck, {}},
        {"absent SIM 2",
         false,
         2,
         kResultStorageMissing,
         Concat({kAliveCheck, {"AT+WCUSTC=\"PB\",0,1,1,2", "AT+WCUSTC=\"PB\",1,0,0"}}),
         {ToProgress(kWmProgressMessage, kStrNoSim2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordList records = {
            MarkedRecord(kSyncMarkAdd, L"", {{kFieldName, L"Anna"}, {kFieldMobile, L"1"}})};
        const int result =
            c.calendar ? WriteCalendar(records, c.storage) : WritePhoneBook(records, c.storage);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(phone_.TakeCommands(), c.commands);
        EXPECT_EQ(Messages(), c.messages);
        // Each case, whatever its result, expects exactly one Begin.
        EXPECT_EQ(ProgressMessages(kWmProgressBegin).size(), 1u);
    }
}

// A refused selection, by a status or a plain ERROR, is the SIM missing: its message, no update,
// the count and no end of its own (the synchronisation reports the end).
TEST(UpdateWritingScripted, ARefusedStorageSelectionIsAMissingStorage) {
    for (const Refusal how : kRefusals) {
        SCOPED_TRACE(RefusalName(how));
        // A fresh engine for each kind of refusal, so no refusal carries over into the next round.
        ScriptedEngine engine;
        engine.Refuse(L"PB", 0, 1, how);
        const RecordList records = {MarkedRecord(kSyncMarkDelete, L"1", {})};
        EXPECT_EQ(engine.Run([&](CTavikApp& app) {
            return app.WritePhoneBookWithUpdate(1, records, app.GetFieldList(kStoragePbSim1));
        }),
                  kResultStorageMissing);

        // Only the selection of SIM 1 goes out; the delete of index 1 is never sent.
        EXPECT_EQ(engine.RecordCommands(),
                  std::vector<std::wstring>{L"AT+WCUSTC=\"PB\",0,1,1,1"});
        EXPECT_EQ(engine.ProgressMessages(kWmProgressMessage),
                  std::vector<JournalEntry>{ToProgress(kWmProgressMessage, kStrNoSim1)});
        EXPECT_EQ(engine.ProgressMessages(kWmProgressUpdated),
                  std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 0)});
        EXPECT_TRUE(engine.ProgressMessages(kWmProgressEnd).empty());
        // The failing run still calls the engine's close.
        EXPECT_GT(engine.CloseCalls(), 0);
    }
}

TEST(UpdateWritingScripted, APartThePhoneHasNoRoomForFailsTheRun) {
    ScriptedEngine engine;
    // The capacity query answers 10. The first part of a split calendar write answers status 5,
    // the status the simulated phone uses for a full storage.
    engine.Reply(L"CLD", 0, 0, L"0", {L"10"});
    engine.Reply(L"CLD", 2, 1, L"5");
    // 200 UCS-2 characters in two fields force the first record into parts.
    const std::wstring longText(200, L'\u4E2D');
    const RecordList records = {
        MarkedRecord(kSyncMarkAdd, L"", {{kFieldSubject, longText}, {kFieldDescription, longText}}),
        MarkedRecord(kSyncMarkAdd, L"",
                     {{kFieldSubject, L"Next"}, {kFieldDescription, L"Never sent"}})};
    EXPECT_EQ(engine.Run([&](CTavikApp& app) {
        return app.WriteCalendarWithUpdate(0, records, app.GetFieldList(kStorageCalendar));
    }),
              kResultMobileStorageFull);

    std::vector<std::wstring> writes;
    for (const std::wstring& command : engine.RecordCommands()) {
        if (command.rfind(L"AT+WCUSTC=\"CLD\",2,", 0) == 0) {
            writes.push_back(command);
        }
    }
    ASSERT_EQ(writes.size(), 1u);
    // The single write sent is the first part of the split record; the second record is never
    // sent.
    EXPECT_EQ(writes[0].rfind(L"AT+WCUSTC=\"CLD\",2,1,", 0), 0u);
    EXPECT_EQ(engine.ProgressMessages(kWmProgressMessage),
              std::vector<JournalEntry>{ToProgress(kWmProgressMessage, kStrMobileStorageFull)});
    EXPECT_EQ(engine.ProgressMessages(kWmProgressUpdated),
              std::vector<JournalEntry>{ToProgress(kWmProgressUpdated, 0)});
}

// Builds an OLE automation date with seconds at zero. A failed conversion is recorded in the
// calling test and returns 0.
DATE DateOf(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0) {
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    DATE date = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&time, &date));
    return date;
}

// A year before 1900 empties the whole result rather than part of it: "%Y/%m/%d" on 1899-12-30
// 12:00 (DATE 0.5) gives "". On the same date, "%H:%M" gives "12:00" and a day-and-month format
// still works. "%j" of 2028-03-01 is 31+29+1 = 61, shown as "061". An unknown conversion or a
// trailing "%" gives an empty string.
TEST(FormatRecordDate, ShowsTheYearOnlyFrom1900) {
    const struct {
        DATE date;
        std::wstring format;
        std::wstring text;
    } cases[] = {
        {DateOf(2027, 3, 3, 10, 5), L"%Y/%m/%d %H:%M", L"2027/03/03 10:05"},
        {DateOf(2027, 3, 3), L"%d/%m/%y", L"03/03/27"},
        {DateOf(2028, 3, 1), L"%j", L"061"},
        {DateOf(1900, 1, 1), L"%Y", L"1900"},
        {DateOf(1899, 12, 30, 12, 0), L"%Y/%m/%d", L""},
        {DateOf(1899, 12, 30, 12, 0), L"%y", L""},
        {DateOf(1899, 12, 30, 12, 0), L"%H:%M", L"12:00"},
        {DateOf(1850, 6, 1), L"%d.%m.", L"01.06."},
        {DateOf(2027, 3, 3), L"100%%", L"100%"},
        // A conversion the run-time does not know would stop the program.
        {DateOf(2027, 3, 3), L"%Q", L""},
        {DateOf(2027, 3, 3), L"%d %", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTavikApp::FormatRecordDate(c.date, c.format), c.text)
            << testing::PrintToString(c.format);
    }
}

} // namespace
