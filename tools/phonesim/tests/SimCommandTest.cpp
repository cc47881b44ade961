// Every command the phone knows, each from a fresh test phone, with the exact bytes it answers.
#include "SimCaseName.h"
#include "SimTestPhone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the command table: the lines in before set the phone up, and reply is the exact bytes
// expected for command, echo included; an empty reply means the phone stays silent.
struct CommandCase {
    const char* name;
    std::vector<std::string> before; // sent first, replies not looked at
    std::string command;
    std::string reply;
};

// Lets googletest show a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// In the record replies the category, kind and command come back first, then a status, then a
// count of the values that follow. For example, "pb read" answers 0,7 and then seven values: index
// 3 plus the pairs 0/"3", 1/"Bob" and 2/"222". The rows show status 0 for success, 1 for an absent
// SIM, 3 for a bad parameter, 4 for a free index and 5 for a full storage. Rows that depend on
// earlier state list the set-up lines in before rather than relying on another row.
const CommandCase kCommandCases[] = {
    // Plain AT commands.
    {"attention", {}, "AT", kOk},
    {"verbose", {}, "ATV1", kOk},
    {"numeric codes", {}, "ATV0", "\r\n0\r\n"},
    {"numeric error", {"ATV0"}, "AT+NOPE", "\r\n4\r\n"},
    {"numeric record reply",
     {"ATV0"},
     "AT+WCUSTC=\"NP\",0,1,0",
     "\r\nAT+WCUSTCR=\"NP\",0,1,0,1,1\r\n\r\n0\r\n"},
    {"echo on", {}, "ATE1", kOk},
    {"echo shows the line", {"ATE1"}, "AT", "AT\r" + kOk},
    {"lower case", {}, "atv1", kOk},
    {"firmware", {}, "AT+CGMR", "\r\nTVK-PS 2.31.07\r\n" + kOk},
    {"sim 1 for data", {}, "AT+WTEST=10,0", kOk},
    {"absent sim 2 for data", {}, "AT+WTEST=10,1", kError},
    {"other test function", {}, "AT+WTEST=11,0", kError},
    {"context", {}, "at+cgdcont=1,\"IP\",\"internet.example\"", kOk},
    {"context with empty apn", {}, "at+cgdcont=1,\"IP\",\"\"", kOk},
    {"context without quotes", {}, "at+cgdcont=1,IP,internet", kError},
    {"context id out of range", {}, "at+cgdcont=0,\"IP\",\"x\"", kError},
    {"set-up command", {}, "AT+CGQREQ=1,0,0,3,0,0", kOk},
    {"unknown command", {}, "AT+CFUN=1", kError},
    {"not an AT line", {}, "hello", ""},

    // Phone book: the selected storage is ME until another is selected.
    {"pb select sim1", {}, "AT+WCUSTC=\"PB\",0,1,1,1", RecordReply("\"PB\",0,1,0,0")},
    {"pb select storage 3", {}, "AT+WCUSTC=\"PB\",0,1,1,3", RecordReply("\"PB\",0,1,3,0")},
    {"pb capacity", {}, "AT+WCUSTC=\"PB\",1,0,0", RecordReply("\"PB\",1,0,0,1,10")},
    {"pb capacity sim1",
     {"AT+WCUSTC=\"PB\",0,1,1,1"},
     "AT+WCUSTC=\"PB\",1,0,0",
     RecordReply("\"PB\",1,0,0,1,5")},
    {"pb capacity absent sim2",
     {"AT+WCUSTC=\"PB\",0,1,1,2"},
     "AT+WCUSTC=\"PB\",1,0,0",
     RecordReply("\"PB\",1,0,0,1,0")},
    {"pb used", {}, "AT+WCUSTC=\"PB\",1,1,0", RecordReply("\"PB\",1,1,0,1,2")},
    {"pb used absent sim2",
     {"AT+WCUSTC=\"PB\",0,1,1,2"},
     "AT+WCUSTC=\"PB\",1,1,0",
     RecordReply("\"PB\",1,1,1,0")},
    {"pb next used from 0", {}, "AT+WCUSTC=\"PB\",1,2,1,0", RecordReply("\"PB\",1,2,0,1,1")},
    {"pb next used from 1", {}, "AT+WCUSTC=\"PB\",1,2,1,1", RecordReply("\"PB\",1,2,0,1,3")},
    {"pb next used none", {}, "AT+WCUSTC=\"PB\",1,2,1,3", RecordReply("\"PB\",1,2,0,1,0")},
    {"pb field list", {}, "AT+WCUSTC=\"PB\",1,3,1,0", RecordReply("\"PB\",1,3,0,3,0,1,2")},
    {"pb field list of absent sim2", {}, "AT+WCUSTC=\"PB\",1,3,1,2", RecordReply("\"PB\",1,3,1,0")},
    {"pb field list of storage 5", {}, "AT+WCUSTC=\"PB\",1,3,1,5", RecordReply("\"PB\",1,3,3,0")},
    {"pb read",
     {},
     "AT+WCUSTC=\"PB\",2,0,1,3",
     RecordReply("\"PB\",2,0,0,7,3,0,\"3\",1,\"Bob\",2,\"222\"")},
    {"pb read sim1",
     {"AT+WCUSTC=\"PB\",0,1,1,1"},
     "AT+WCUSTC=\"PB\",2,0,1,2",
     RecordReply("\"PB\",2,0,0,7,2,0,\"2\",1,\"Sim\",2,\"333\"")},
    {"pb read free index", {}, "AT+WCUSTC=\"PB\",2,0,1,2", RecordReply("\"PB\",2,0,4,0")},
    {"pb read beyond capacity", {}, "AT+WCUSTC=\"PB\",2,0,1,11", RecordReply("\"PB\",2,0,3,0")},
    {"pb write, phone picks index",
     {},
     "AT+WCUSTC=\"PB\",3,0,4,0,\"0\",1,\"Cy\"",
     RecordReply("\"PB\",3,0,0,1,2")},
    {"pb write at index",
     {},
     "AT+WCUSTC=\"PB\",3,0,4,0,\"7\",2,\"999\"",
     RecordReply("\"PB\",3,0,0,1,7")},
    {"pb write index -1", {}, "AT+WCUSTC=\"PB\",3,0,2,0,\"-1\"", RecordReply("\"PB\",3,0,0,1,2")},
    {"pb write unknown field",
     {},
     "AT+WCUSTC=\"PB\",3,0,4,0,\"0\",9,\"x\"",
     RecordReply("\"PB\",3,0,3,0")},
    {"pb write index beyond capacity",
     {},
     "AT+WCUSTC=\"PB\",3,0,2,0,\"11\"",
     RecordReply("\"PB\",3,0,3,0")},
    {"pb write index not a number",
     {},
     "AT+WCUSTC=\"PB\",3,0,2,0,\"x\"",
     RecordReply("\"PB\",3,0,3,0")},
    {"pb write value as number", {}, "AT+WCUSTC=\"PB\",3,0,2,0,5", kError},
    {"pb write part 1 of 2",
     {},
     "AT+WCUSTC=\"PB\",3,1,4,2,1,0,\"0\"",
     RecordReply("\"PB\",3,1,0,0")},
    {"pb write part 2 of 2",
     {"AT+WCUSTC=\"PB\",3,1,4,2,1,0,\"0\""},
     "AT+WCUSTC=\"PB\",3,1,4,2,2,1,\"Di\"",
     RecordReply("\"PB\",3,1,0,1,2")},
    {"pb write part 2 without part 1",
     {},
     "AT+WCUSTC=\"PB\",3,1,4,2,2,1,\"Di\"",
     RecordReply("\"PB\",3,1,3,0")},
    {"pb write part with a pair cut short", {}, "AT+WCUSTC=\"PB\",3,1,5,2,1,0,\"0\",1", kError},
    {"pb clear", {}, "AT+WCUSTC=\"PB\",4,0,1,3", RecordReply("\"PB\",4,0,0,0")},
    {"pb clear free index", {}, "AT+WCUSTC=\"PB\",4,0,1,2", RecordReply("\"PB\",4,0,4,0")},
    {"pb clear index 0", {}, "AT+WCUSTC=\"PB\",4,0,1,0", RecordReply("\"PB\",4,0,3,0")},
    {"pb clear storage", {}, "AT+WCUSTC=\"PB\",4,1,1,10", RecordReply("\"PB\",4,1,0,0")},
    {"pb has no send", {}, "AT+WCUSTC=\"PB\",5,0,4,1,1,0,\"1\"", kError},
    {"pb unknown kind", {}, "AT+WCUSTC=\"PB\",9,9,0", kError},

    // SMS: the phone book's vocabulary plus sending.
    {"sms capacity", {}, "AT+WCUSTC=\"SMS\",1,0,0", RecordReply("\"SMS\",1,0,0,1,5")},
    {"sms field list", {}, "AT+WCUSTC=\"SMS\",1,3,1,0", RecordReply("\"SMS\",1,3,0,5,0,1,4,5,6")},
    {"sms read",
     {},
     "AT+WCUSTC=\"SMS\",2,0,1,1",
     RecordReply("\"SMS\",2,0,0,11,1,0,\"1\",1,\"+222\",4,\"Hi\",5,\"3\",6,\"0\"")},
    {"sms used sim1",
     {"AT+WCUSTC=\"SMS\",0,1,1,1"},
     "AT+WCUSTC=\"SMS\",1,1,0",
     RecordReply("\"SMS\",1,1,0,1,0")},
    {"sms send",
     {"AT+WCUSTC=\"SMS\",0,1,1,1"},
     "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+49301\",1,\"0\",2,\"Hello\"",
     RecordReply("\"SMS\",5,0,0,0")},
    {"sms send through absent sim2",
     {"AT+WCUSTC=\"SMS\",0,1,1,2"},
     "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+49301\",1,\"0\",2,\"Hello\"",
     RecordReply("\"SMS\",5,0,1,0")},
    {"sms send to a bad number",
     {},
     "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"12-34\",1,\"0\",2,\"Hello\"",
     RecordReply("\"SMS\",5,0,3,0")},
    {"sms send without coding",
     {},
     "AT+WCUSTC=\"SMS\",5,0,6,1,1,0,\"123\",2,\"Hello\"",
     RecordReply("\"SMS\",5,0,3,0")},

    // Call history: the list is the first parameter of every command.
    {"ch capacity", {}, "AT+WCUSTC=\"CH\",0,0,1,0", RecordReply("\"CH\",0,0,0,1,3")},
    {"ch used", {}, "AT+WCUSTC=\"CH\",0,1,1,0", RecordReply("\"CH\",0,1,0,1,2")},
    {"ch used of dialed", {}, "AT+WCUSTC=\"CH\",0,1,1,2", RecordReply("\"CH\",0,1,0,1,0")},
    {"ch used of list 3", {}, "AT+WCUSTC=\"CH\",0,1,1,3", RecordReply("\"CH\",0,1,3,0")},
    {"ch field list", {}, "AT+WCUSTC=\"CH\",0,2,1,0", RecordReply("\"CH\",0,2,0,3,0,1,2")},
    {"ch read position 2",
     {},
     "AT+WCUSTC=\"CH\",1,0,2,0,2",
     RecordReply("\"CH\",1,0,0,7,2,0,\"2\",1,\"Dan\",2,\"555\"")},
    {"ch read position 3", {}, "AT+WCUSTC=\"CH\",1,0,2,0,3", RecordReply("\"CH\",1,0,4,0")},
    {"ch clear first", {}, "AT+WCUSTC=\"CH\",3,0,2,0,1", RecordReply("\"CH\",3,0,0,0")},
    {"ch write", {}, "AT+WCUSTC=\"CH\",2,0,5,1,0,\"1\",2,\"666\"", RecordReply("\"CH\",2,0,0,1,1")},
    {"ch without list", {}, "AT+WCUSTC=\"CH\",0,0,0", kError},
    {"ch list as text", {}, "AT+WCUSTC=\"CH\",0,0,1,\"0\"", kError},

    // Calendar, to-do list and notepad: one storage each, no selection.
    {"np capacity", {}, "AT+WCUSTC=\"NP\",0,0,0", RecordReply("\"NP\",0,0,0,1,4")},
    {"np used", {}, "AT+WCUSTC=\"NP\",0,1,0", RecordReply("\"NP\",0,1,0,1,1")},
    {"np next used", {}, "AT+WCUSTC=\"NP\",0,2,1,0", RecordReply("\"NP\",0,2,0,1,2")},
    {"np field list", {}, "AT+WCUSTC=\"NP\",0,3,0", RecordReply("\"NP\",0,3,0,2,0,1")},
    {"np read", {}, "AT+WCUSTC=\"NP\",1,0,1,2", RecordReply("\"NP\",1,0,0,5,2,0,\"2\",1,\"Milk\"")},
    {"np write", {}, "AT+WCUSTC=\"NP\",2,0,4,0,\"5\",1,\"Eggs\"", RecordReply("\"NP\",2,0,3,0")},
    {"np write in one part",
     {},
     "AT+WCUSTC=\"NP\",2,1,6,1,1,0,\"0\",1,\"Eggs\"",
     RecordReply("\"NP\",2,1,0,1,1")},
    {"np clear", {}, "AT+WCUSTC=\"NP\",3,0,1,2", RecordReply("\"NP\",3,0,0,0")},
    {"np clear storage", {}, "AT+WCUSTC=\"NP\",3,1,1,4", RecordReply("\"NP\",3,1,0,0")},
    {"cld capacity", {}, "AT+WCUSTC=\"CLD\",0,0,0", RecordReply("\"CLD\",0,0,0,1,5")},
    {"cld field list", {}, "AT+WCUSTC=\"CLD\",0,3,0", RecordReply("\"CLD\",0,3,0,3,0,1,4")},
    {"tdl used", {}, "AT+WCUSTC=\"TDL\",0,1,0", RecordReply("\"TDL\",0,1,0,1,0")},
    {"tdl write",
     {},
     "AT+WCUSTC=\"TDL\",2,0,4,0,\"0\",1,\"Call\"",
     RecordReply("\"TDL\",2,0,0,1,1")},
    {"np select is not a command", {}, "AT+WCUSTC=\"NP\",0,1,1,0", kError},
    {"unknown category", {}, "AT+WCUSTC=\"XX\",0,0,0", kError},
    {"lower-case category", {}, "AT+WCUSTC=\"np\",0,0,0", kError},
    {"count too high", {}, "AT+WCUSTC=\"NP\",0,0,1", kError},
    {"count too low", {}, "AT+WCUSTC=\"NP\",0,2,0,1", kError},
};

// Holds no state of its own; it exists only so TEST_P can draw the table's rows as parameters.
class CommandTable : public testing::TestWithParam<CommandCase> {};

// Each row gets its own CSimSession, so no row sees records written or storages selected by
// another. The replies to the set-up lines are thrown away, and only the last reply is compared,
// byte for byte.
TEST_P(CommandTable, AnswersExactly) {
    const CommandCase& c = GetParam();
    CSimSession session;
    for (const std::string& command : c.before) {
        session.Send(command);
    }
    EXPECT_EQ(session.Send(c.command), c.reply);
}

// SimCaseName makes each row's name a test name: "pb read sim1" is listed as "pb_read_sim1".
INSTANTIATE_TEST_SUITE_P(Sim, CommandTable, testing::ValuesIn(kCommandCases),
                         SimCaseName<CommandCase>);

// What the commands change, read back from the phone.
TEST(SimCommandEffects, WriteStoresRecordUnderTheIndexItReports) {
    // Storage 1 is selected first, so the write lands in the SIM 1 phone book. Index "0" lets the
    // phone pick the index. The count 6 covers the index pair and two field pairs.
    CSimSession session;
    session.Send("AT+WCUSTC=\"PB\",0,1,1,1");
    session.Send("AT+WCUSTC=\"PB\",3,0,6,0,\"0\",1,\"Cy\",2,\"+123\"");
    // The record is found at index 1, and it holds only fields 1 and 2: the index pair is not
    // stored as a field.
    const SimRecord* stored = session.Phone().Storage(kStoragePbSim1).Find(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, (SimRecord{{1, L"Cy"}, {2, L"+123"}}));
    // The phone-memory book still holds its two starting records, which shows the write went only
    // to the selected storage.
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Used(), 2);
}

TEST(SimCommandEffects, WriteAtUsedIndexReplacesTheRecord) {
    CSimSession session;
    // Index 3 already holds Bob with number 222. Writing only field 1 replaces the whole record,
    // so field 2 is gone and is not merged.
    session.Send("AT+WCUSTC=\"PB\",3,0,4,0,\"3\",1,\"Bo\"");
    EXPECT_EQ(*session.Phone().Storage(kStoragePbMe).Find(3), (SimRecord{{1, L"Bo"}}));
}

TEST(SimCommandEffects, WriteToFullStorageIsRefused) {
    CSimSession session;
    // The notepad holds 4 records and starts with one, at index 2. These three writes, each
    // carrying just the index pair (count 2), fill indexes 1, 3 and 4.
    session.Send("AT+WCUSTC=\"NP\",2,0,2,0,\"1\"");
    session.Send("AT+WCUSTC=\"NP\",2,0,2,0,\"3\"");
    session.Send("AT+WCUSTC=\"NP\",2,0,2,0,\"4\"");
    // With every index taken, a write that lets the phone pick gets status 5, and the used count
    // stays at 4.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,\"x\""),
              RecordReply("\"NP\",2,0,5,0"));
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Used(), 4);
}

TEST(SimCommandEffects, ClearAndClearStorageRemoveRecords) {
    CSimSession session;
    // Clearing index 1 leaves one of the two starting records.
    session.Send("AT+WCUSTC=\"PB\",4,0,1,1");
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Used(), 1);
    // Clearing the whole storage empties the phone-memory book, while the SMS storage keeps its
    // record.
    session.Send("AT+WCUSTC=\"PB\",4,1,1,10");
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Used(), 0);
    EXPECT_EQ(session.Phone().Storage(kStorageSmsMe).Used(), 1);
}

TEST(SimCommandEffects, MalformedCommandChangesNothing) {
    CSimSession session;
    // Each of these three lines is answered ERROR and changes nothing. The first gives a count of
    // 0 where a parameter is needed. The second gives the storage as quoted text instead of a
    // number. The third gives a count of 3 but ends with a field number that has no value.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",4,1,0"), "\r\nERROR\r\n");
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",4,1,1,\"10\""), "\r\nERROR\r\n");
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,3,0,\"0\",1"), "\r\nERROR\r\n");
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Used(), 2);
}

TEST(SimCommandEffects, CallLogTakesNewEntriesFirstAndClosesGaps) {
    CSimSession session;
    // The missed-call log holds 3 entries and starts with 2: 555 at position 2. The new entry goes
    // to position 1 whatever index it names, here "9", and the older entries move down, so 555
    // ends up at 3.
    session.Send("AT+WCUSTC=\"CH\",2,0,5,0,0,\"9\",2,\"666\"");
    const CSimStorage& missed = session.Phone().Storage(kStorageChMissed);
    ASSERT_EQ(missed.Used(), 3);
    EXPECT_EQ(missed.Find(1)->at(2), L"666");
    EXPECT_EQ(missed.Find(3)->at(2), L"555");
    // The log is now full, so writing 777 pushes out the oldest entry, 555. The order becomes 777,
    // 666, 444, which leaves 444 at position 3.
    session.Send("AT+WCUSTC=\"CH\",2,0,5,0,0,\"1\",2,\"777\"");
    EXPECT_EQ(missed.Used(), 3) << "the oldest entry falls out of a full log";
    EXPECT_EQ(missed.Find(3)->at(2), L"444");
    // Clearing position 1 removes 777, and the later entries move up, so 666 is first again.
    session.Send("AT+WCUSTC=\"CH\",3,0,2,0,1");
    EXPECT_EQ(missed.Used(), 2);
    EXPECT_EQ(missed.Find(1)->at(2), L"666");
}

TEST(SimCommandEffects, SentSmsIsKeptWithItsSim) {
    CSimSession session;
    // Selecting storage 1 makes the SMS go out through SIM 1, and the sent list records it with
    // slot 1.
    session.Send("AT+WCUSTC=\"SMS\",0,1,1,1");
    session.Send("AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+49301\",1,\"0\",2,\"Hello\"");
    ASSERT_EQ(session.Phone().SentSms().size(), 1u);
    const SimSentSms_s& sms = session.Phone().SentSms()[0];
    EXPECT_EQ(sms.slot, 1);
    EXPECT_EQ(sms.number, L"+49301");
    EXPECT_EQ(sms.coding, 0);
    EXPECT_EQ(sms.text, L"Hello");
}

TEST(SimCommandEffects, DataSimAndContextAreKept) {
    CSimSession session;
    // SIM 2 is made present first; otherwise AT+WTEST=10,1 would be answered ERROR and the data
    // slot would stay unchanged.
    session.Phone().SetSimPresent(2, true);
    session.Send("AT+WTEST=10,1");
    session.Send("at+cgdcont=1,\"IP\",\"web.example\"");
    // The parameter 1 in AT+WTEST=10,1 selects data slot 2, and context 1 keeps the APN without
    // its quotes.
    EXPECT_EQ(session.Phone().DataSlot(), 2);
    EXPECT_EQ(session.Phone().Contexts().at(1), "web.example");
}

} // namespace
