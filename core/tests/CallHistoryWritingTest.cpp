// The call-history writer against the simulated phone: the log is emptied first and the list
// written from its end, so the phone's log reads as the list, newest first.
#include "CommandLines.h"
#include "EngineHarness.h"
#include "SimStorageRecords.h"
#include "TextIds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

RecValue CallRecord(const std::wstring& name, const std::wstring& number) {
    RecValue record;
    record.SetValue(1, name);
    record.SetValue(2, number);
    record.SetValue(3, L"2025/03/05");
    record.SetValue(4, L"18:02");
    return record;
}

class CallHistoryWritingTest : public EngineFixture {
protected:
    CSimStorage& Log(StorageIndex storage) { return phone_.Phone().Storage(storage); }

    int Write(int list, const RecordList& records, StorageIndex storage) {
        return RunOperation(
            [&] { return app_.WriteCallHistoryToPhone(list, records, Fields(storage)); });
    }
};

TEST_F(CallHistoryWritingTest, EachLogReadsBackAsTheListAfterItsOldEntriesAreCleared) {
    const struct {
        int list;
        StorageIndex storage;
        int titleId;
    } cases[] = {
        {0, kStorageChMissed, 200}, {1, kStorageChReceived, 201}, {2, kStorageChDialed, 202}};
    const RecordList list = {CallRecord(L"Zoë", L"+4930111"), CallRecord(L"", L"+4930222"),
                             CallRecord(L"王小明", L"+86138")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const int used = Log(c.storage).Used();
        ASSERT_GT(used, 0);

        EXPECT_EQ(Write(c.list, list, c.storage), 0);

        EXPECT_EQ(ValuesOf(Log(c.storage)), ValuesOf(list.begin(), list.end()));
        const std::string category = "AT+WCUSTC=\"CH\",";
        const std::vector<std::string> commands = phone_.TakeCommands();
        // Every clear is of position 1 of this list.
        const std::string clearFirst = category + "3,0,2," + std::to_string(c.list) + ",1";
        EXPECT_EQ(StartingWith(commands, category + "3,0,"),
                  std::vector<std::string>(used, clearFirst));
        EXPECT_EQ(ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{ToProgress(kWmProgressEnd, c.titleId, 0)});
        EXPECT_TRUE(ProgressMessages(kWmProgressWritten).empty());
        EXPECT_TRUE(ProgressMessages(kWmProgressMessage).empty());
    }
}

TEST_F(CallHistoryWritingTest, TheLastRecordOfTheListGoesFirstWithIndexOne) {
    const RecordList list = {CallRecord(L"A", L"1"), CallRecord(L"B", L"2")};

    EXPECT_EQ(Write(0, list, kStorageChMissed), 0);

    // The phone book's command definitions ask for an index: 1 for the last record, then 2.
    const std::vector<std::string> writes =
        StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"CH\",2,0,");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].find(",0,0,\"1\",1,\"B\","), std::string::npos) << writes[0];
    EXPECT_NE(writes[1].find(",0,0,\"2\",1,\"A\","), std::string::npos) << writes[1];
}

TEST_F(CallHistoryWritingTest, ALogHoldsOnlyTheLastRecordsOfALongerListWithoutAMessage) {
    // A log that holds no more than its capacity, as the phone counts it.
    Log(kStorageChDialed).EraseAll();
    Log(kStorageChDialed).SetCapacity(3);
    RecordList list;
    for (const wchar_t* number : {L"1", L"2", L"3", L"4", L"5"}) {
        list.push_back(CallRecord(L"", number));
    }

    EXPECT_EQ(Write(2, list, kStorageChDialed), 0);

    EXPECT_EQ(ValuesOf(Log(kStorageChDialed)), ValuesOf(std::next(list.begin(), 2), list.end()));
    EXPECT_EQ(StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"CH\",2,0,").size(), 3u);
    EXPECT_TRUE(ProgressMessages(kWmProgressMessage).empty());
}

TEST_F(CallHistoryWritingTest, AnEmptyListEmptiesTheLogWithoutAskingTheWriteRule) {
    EXPECT_EQ(Write(1, RecordList(), kStorageChReceived), 0);

    EXPECT_EQ(Log(kStorageChReceived).Used(), 0);
    EXPECT_TRUE(StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"CH\",2,").empty());
    for (const JournalEntry& entry : journal_) {
        EXPECT_NE(entry.message, kWmAskWriteRule);
    }
}

TEST_F(CallHistoryWritingTest, AFailingClearStopsTheRunWithItsResult) {
    phone_.Device().Responder().Faults().SetStatusAtRecord(kStorageChMissed, 1, 2);
    const SimRecords before = ValuesOf(Log(kStorageChMissed));

    EXPECT_EQ(Write(0, {CallRecord(L"A", L"1")}, kStorageChMissed), kResultPhoneAbort);

    EXPECT_EQ(ValuesOf(Log(kStorageChMissed)), before);
    EXPECT_TRUE(StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"CH\",2,").empty());
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, 200, kResultPhoneAbort)});
}

// The log is emptied before the first write: a value that would change its command, here in
// the third record, stops the run before that, and the log keeps its entries.
TEST_F(CallHistoryWritingTest, AValueThatWouldChangeACommandStopsTheRunBeforeTheLogIsEmptied) {
    const SimRecords before = ValuesOf(Log(kStorageChMissed));
    ASSERT_FALSE(before.empty());
    const RecordList list = {CallRecord(L"Ann", L"+4930111"), CallRecord(L"Bob", L"+4930222"),
                             CallRecord(L"Cy", L"12\"34")};

    EXPECT_EQ(Write(0, list, kStorageChMissed), kResultUnsafeValue);

    EXPECT_EQ(ValuesOf(Log(kStorageChMissed)), before);
    const std::vector<std::string> commands = phone_.TakeCommands();
    EXPECT_TRUE(StartingWith(commands, "AT+WCUSTC=\"CH\",3,").empty());
    EXPECT_TRUE(StartingWith(commands, "AT+WCUSTC=\"CH\",2,").empty());
}

// A control character in a value sent as it stands edits the phone's command line (a backspace
// deletes what came before it, Ctrl-Z ends the command, Escape cancels it): refused like a quote.
TEST_F(CallHistoryWritingTest, AControlCharacterInAnUncodedValueStopsTheRun) {
    const std::wstring numbers[] = {L"+49\b\b\b900", L"123\x1A", L"\x1B" L"123", L"123\x7F",
                                    L"12\t34", L"12\r"};
    for (const std::wstring& number : numbers) {
        SCOPED_TRACE(testing::PrintToString(number));
        const SimRecords before = ValuesOf(Log(kStorageChMissed));

        EXPECT_EQ(Write(0, {CallRecord(L"Ann", L"1"), CallRecord(L"Bob", number)},
                        kStorageChMissed),
                  kResultUnsafeValue);

        EXPECT_EQ(ValuesOf(Log(kStorageChMissed)), before);
        const std::vector<std::string> commands = phone_.TakeCommands();
        EXPECT_TRUE(StartingWith(commands, "AT+WCUSTC=\"CH\",3,").empty());
        EXPECT_TRUE(StartingWith(commands, "AT+WCUSTC=\"CH\",2,").empty());
    }
}

// Without the free-index search the writer sends the record's own index as it stands, so that
// value is checked as well.
TEST_F(CallHistoryWritingTest, AnIndexSentAsItStandsIsCheckedToo) {
    LoadChangedDatabase("<PB NeedFindEmptyIndex=\"1\"", "<PB NeedFindEmptyIndex=\"0\"");
    const SimRecords before = ValuesOf(Log(kStorageChMissed));
    RecValue record = CallRecord(L"Ann", L"+4930111");
    record.SetValue(0, L"1\r\nAT+CFUN=0");

    EXPECT_EQ(Write(0, {record}, kStorageChMissed), kResultUnsafeValue);

    EXPECT_EQ(ValuesOf(Log(kStorageChMissed)), before);
    EXPECT_TRUE(StartingWith(phone_.TakeCommands(), "AT+WCUSTC=\"CH\",3,").empty());
}

TEST_F(CallHistoryWritingTest, AListNumberOutsideTheThreeLogsIsNotHandled) {
    for (const int list : {-1, 3}) {
        EXPECT_EQ(Write(list, {CallRecord(L"A", L"1")}, kStorageChMissed), kResultNotHandled);
        EXPECT_TRUE(StartingWith(phone_.TakeCommands(), "AT+WCUSTC").empty());
    }
}

} // namespace
