/*
 * Tests the record command executor on a port link to a simulated phone. Each RunCustomCommand
 * call with a category, a command kind and sub, and parameters must send one AT+WCUSTC line in the
 * form shown, and return the phone's reply parsed into category, status and parameters. Further
 * tests cover how phone statuses become result codes, link failures passing through, aborting a
 * waiting command, a long record written in parts and joined back, SIM storage detection,
 * field-list marking and the clear timeout arithmetic.
 */
#include "RecordCommands.h"

#include "CmdPacker.h"
#include "DelayedAbort.h"
#include "PhoneText.h"
#include "RecordVocabulary.h"
#include "ResultCodes.h"
#include "ScriptedQuorvi.h"
#include "SimulatedPhone.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using Param = std::variant<int, std::wstring>;
using Strings = std::vector<std::wstring>;

// Adds numbers with AddInt and texts with AddString in the given order. The cases show texts
// quoted on the line and numbers bare, preceded by their count: {0, L"4", 1, L"=41na", 2, L"77"}
// becomes 6,0,"4",1,"=41na",2,"77".
CmdParamList ParamsOf(const std::vector<Param>& values) {
    CmdParamList params;
    for (const Param& value : values) {
        if (const int* number = std::get_if<int>(&value)) {
            params.AddInt(*number, 0);
        } else {
            params.AddString(std::get<std::wstring>(value), 0);
        }
    }
    return params;
}

// Returns the reply's parameters as text, in order, for comparison with a case's expected list.
Strings ParamsOf(const CmdReply& reply) {
    Strings params;
    for (int i = 0; i < reply.GetParamCount(); ++i) {
        params.push_back(reply.GetParam(i));
    }
    return params;
}

constexpr int kTimeoutMs = 1000;

// The executor on a port link to the simulated phone.
class RecordCommandsTest : public testing::Test {
protected:
    // Declared in dependency order: the link is built from the phone's factory, and commands_
    // captures this to read aborted_, which is declared before it.
    SimulatedPhone phone_;
    CPortLink link_{phone_.Factory()};
    int aborted_ = 0;
    CRecordCommands commands_{link_, [this] { return aborted_; }};

    void SetUp() override {
        ASSERT_EQ(link_.SetPort(L"COM7"), 0);
        ASSERT_EQ(link_.OpenPort(), 0);
        std::wstring reply;
        ASSERT_EQ(link_.Transact(L"ATE0", L"OK", reply, kTimeoutMs), 0);
        // Discards ATE0 from the phone's log so each test's checks see only its own commands.
        phone_.TakeCommands();
    }

    int Run(const wchar_t* category, RecordCommand command, const std::vector<Param>& params,
            CmdReply& reply, int timeoutMs = kTimeoutMs) {
        return commands_.RunCustomCommand(category, command.kind, command.sub, ParamsOf(params),
                                          reply, timeoutMs);
    }
};

TEST_F(RecordCommandsTest, EveryCommandGoesOutAsThePhoneExpectsIt) {
    namespace pb = pb_sms;
    namespace one = single_storage;
    namespace ch = call_history;
    // The cases share one phone and run in order, so later ones see what earlier ones did. Each
    // line has the form category, kind, sub, count of parameters, then the parameters: pb::kWrite
    // is 3,0 with 6 parameters.
    const struct {
        const wchar_t* category;
        RecordCommand command;
        std::vector<Param> params;
        const char* sent;
        Strings reply;
    } cases[] = {
        {kCategoryPb, pb::kSelectStorage, {1}, "AT+WCUSTC=\"PB\",0,1,1,1", {}},
        {kCategoryPb, pb::kCapacity, {}, "AT+WCUSTC=\"PB\",1,0,0", {L"5"}},
        {kCategoryPb, pb::kSelectStorage, {0}, "AT+WCUSTC=\"PB\",0,1,1,0", {}},
        {kCategoryPb, pb::kUsedCount, {}, "AT+WCUSTC=\"PB\",1,1,0", {L"4"}},
        {kCategoryPb, pb::kNextUsedIndex, {3}, "AT+WCUSTC=\"PB\",1,2,1,3", {L"5"}},
        {kCategoryPb, pb::kFieldList, {0}, "AT+WCUSTC=\"PB\",1,3,1,0", {L"0", L"1", L"2"}},
        {kCategoryPb,
         pb::kRead,
         {1},
         "AT+WCUSTC=\"PB\",2,0,1,1",
         {L"1", L"0", L"1", L"1", L"Zo=C3=AB", L"2", L"+4930"}},
        {kCategoryPb,
         pb::kWrite,
         {0, L"4", 1, L"=41na", 2, L"77"},
         "AT+WCUSTC=\"PB\",3,0,6,0,\"4\",1,\"=41na\",2,\"77\"",
         {L"4"}},
        {kCategoryPb, pb::kClear, {4}, "AT+WCUSTC=\"PB\",4,0,1,4", {}},
        {kCategorySms,
         pb::kSendSms,
         {1, 1, 0, L"+4930", 1, L"0", 2, L"Hi"},
         "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+4930\",1,\"0\",2,\"Hi\"",
         {}},
        {kCategoryCld, one::kCapacity, {}, "AT+WCUSTC=\"CLD\",0,0,0", {L"5"}},
        {kCategoryCld, one::kUsedCount, {}, "AT+WCUSTC=\"CLD\",0,1,0", {L"1"}},
        {kCategoryCld, one::kNextUsedIndex, {0}, "AT+WCUSTC=\"CLD\",0,2,1,0", {L"2"}},
        {kCategoryCld, one::kFieldList, {}, "AT+WCUSTC=\"CLD\",0,3,0", {L"0", L"1", L"4"}},
        {kCategoryCld,
         one::kRead,
         {2},
         "AT+WCUSTC=\"CLD\",1,0,1,2",
         {L"2", L"0", L"2", L"1", L"Dentist", L"4", L"2027/03/03"}},
        {kCategoryTdl,
         one::kWrite,
         {0, L"0", 1, L"Call"},
         "AT+WCUSTC=\"TDL\",2,0,4,0,\"0\",1,\"Call\"",
         {L"1"}},
        {kCategoryNp, one::kClear, {2}, "AT+WCUSTC=\"NP\",3,0,1,2", {}},
        {kCategoryNp, one::kClearStorage, {4}, "AT+WCUSTC=\"NP\",3,1,1,4", {}},
        {kCategoryCh, ch::kFieldList, {0}, "AT+WCUSTC=\"CH\",0,2,1,0", {L"0", L"1", L"2"}},
        {kCategoryCh, ch::kCapacity, {0}, "AT+WCUSTC=\"CH\",0,0,1,0", {L"3"}},
        {kCategoryCh, ch::kUsedCount, {0}, "AT+WCUSTC=\"CH\",0,1,1,0", {L"2"}},
        {kCategoryCh,
         ch::kRead,
         {0, 1},
         "AT+WCUSTC=\"CH\",1,0,2,0,1",
         {L"1", L"0", L"1", L"1", L"Eve", L"2", L"444"}},
        {kCategoryCh, ch::kClearFirst, {0, 1}, "AT+WCUSTC=\"CH\",3,0,2,0,1", {}},
        {kCategoryCh,
         ch::kWrite,
         {0, 1, L"Ann", 2, L"9"},
         "AT+WCUSTC=\"CH\",2,0,5,0,1,\"Ann\",2,\"9\"",
         {L"1"}},
        {kCategoryPb, pb::kClearStorage, {10}, "AT+WCUSTC=\"PB\",4,1,1,10", {}},
    };
    for (const auto& c : cases) {
        CmdReply reply;
        EXPECT_EQ(Run(c.category, c.command, c.params, reply), 0) << c.sent;
        EXPECT_EQ(phone_.TakeCommands(), std::vector<std::string>{c.sent});
        EXPECT_EQ(reply.GetCategory(), c.category) << c.sent;
        EXPECT_EQ(reply.GetStatus(), 0) << c.sent;
        EXPECT_EQ(ParamsOf(reply), c.reply) << c.sent;
    }
    // What the writes, clears and the send did to the phone.
    const CSimPhone& phone = phone_.Phone();
    // Zero only because the last case clears the whole phonebook storage after the earlier write.
    EXPECT_EQ(phone.Storage(kStoragePbMe).Used(), 0);
    ASSERT_EQ(phone.SentSms().size(), 1u);
    EXPECT_EQ(phone.SentSms()[0].text, L"Hi");
    EXPECT_EQ(phone.Storage(kStorageTodo).Find(1)->at(1), L"Call");
    EXPECT_EQ(phone.Storage(kStorageNotepad).Used(), 0);
    EXPECT_EQ(phone.Storage(kStorageChMissed).Find(1)->at(1), L"Ann");
    EXPECT_EQ(phone.Storage(kStorageChMissed).Find(2)->at(1), L"Dan");
}

// Statuses 0 and 5 both count as success, the listed non-zero statuses each have their own result,
// and anything else such as 6 or -1 is a bad reply. The reply still carries the raw status, and
// MapPhoneStatus called directly must agree with the executor.
TEST_F(RecordCommandsTest, ThePhoneStatusBecomesTheResultCode) {
    const struct {
        int status;
        int result;
    } cases[] = {
        {0, 0},
        {5, 0},
        {1, kResultStorageAbsent},
        {2, kResultPhoneAbort},
        {3, kResultPhoneBadParam},
        {4, kResultPhoneNotFound},
        {100, kResultPhoneStatus100},
        {101, kResultPhoneStatus101},
        {200, kResultPhoneStatus200},
        {201, kResultPhoneStatus201},
        {6, kResultBadReply},
        {-1, kResultBadReply},
    };
    for (const auto& c : cases) {
        // Each case overwrites the status the phone gives for record 3, so only the current case's
        // value is in effect.
        phone_.Device().Responder().Faults().SetStatusAtRecord(kStoragePbMe, 3, c.status);
        CmdReply reply;
        EXPECT_EQ(Run(kCategoryPb, pb_sms::kRead, {3}, reply), c.result) << c.status;
        EXPECT_EQ(reply.GetStatus(), c.status);
        EXPECT_EQ(MapPhoneStatus(c.status), c.result) << c.status;
    }
}

// An error reply to the read becomes kResultBadReply, and silence to the clear becomes
// kResultNoReply after the 200 ms timeout, measured as at least 200 and under 400 ms.
TEST_F(RecordCommandsTest, AFailureOfTheLinkIsReturnedUnchanged) {
    CSimFaults& faults = phone_.Device().Responder().Faults();
    faults.AddRule({SimFault::kError, "AT+WCUSTC=\"PB\",2", 0, 1});
    faults.AddRule({SimFault::kSilence, "AT+WCUSTC=\"PB\",4", 0, 1});
    CmdReply reply;
    EXPECT_EQ(Run(kCategoryPb, pb_sms::kRead, {1}, reply), kResultBadReply);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Run(kCategoryPb, pb_sms::kClear, {1}, reply, 200), kResultNoReply);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 200u);
    EXPECT_LT(waited, 200u + 200u);
    // A text that would change the command is refused before anything is sent.
    EXPECT_EQ(Run(kCategoryPb, pb_sms::kWrite, {0, L"1", 2, L"1,2"}, reply), kResultUnsafeValue);
    // Two commands, the read and the clear, because the refused write never reached the line.
    // Record 1 is still stored, so the silenced clear was not carried out.
    EXPECT_EQ(phone_.TakeCommands().size(), 2u);
    EXPECT_TRUE(phone_.Phone().Storage(kStoragePbMe).Find(1));
}

TEST_F(RecordCommandsTest, AnAbortEndsAWaitingCommandWithinAPollInterval) {
    phone_.Device().Responder().Faults().AddRule({SimFault::kSilence, "AT+WCUSTC", 0, -1});
    const DelayedAbort abort(150);
    link_.SetAbortEvent(abort.Event());
    CmdReply reply;
    // The 10-second timeout is far beyond the abort, so kResultAborted can only come from the
    // abort event and not from the wait running out.
    EXPECT_EQ(Run(kCategoryPb, pb_sms::kUsedCount, {}, reply, 10000), kResultAborted);
    EXPECT_LE(abort.SinceSet(), kAbortLatencyLimitMs);
}

TEST_F(RecordCommandsTest, ALongRecordWrittenInPartsIsJoinedBackEqual) {
    // Every character takes six characters on the line, so the text needs several commands.
    std::wstring text;
    // 300 characters cycling through 32 code points; at six line characters each, that is about
    // 1800 characters, which the packer must split into at least four commands.
    for (int i = 0; i < 300; ++i) {
        text += static_cast<wchar_t>(0x00E0 + i % 32);
    }
    CmdPacker packer;
    packer.Add(0, L"4");
    packer.Add(1, EncodePhoneText(text));
    packer.Add(2, L"+49301234567");
    ASSERT_GE(packer.GetCommandCount(), 4);
    constexpr RecordCommand kWriteParts = pb_sms::kWriteParts;
    CmdReply reply;
    for (int j = 0; j < packer.GetCommandCount(); ++j) {
        CmdParamList params;
        BuildPackedParams(packer, j, false, params);
        ASSERT_EQ(commands_.RunCustomCommand(kCategoryPb, kWriteParts.kind, kWriteParts.sub, params,
                                             reply, kTimeoutMs),
                  0);
    }
    EXPECT_EQ(ParamsOf(reply), Strings{L"4"});
    const std::vector<std::string> sent = phone_.TakeCommands();
    ASSERT_EQ(sent.size(), static_cast<size_t>(packer.GetCommandCount()));
    for (size_t j = 0; j < sent.size(); ++j) {
        const std::string head = "AT+WCUSTC=\"PB\",3,1,";
        // Every part must go out as the write-parts command, and no line may exceed its head plus
        // 20 characters plus CmdPacker::kTextLimit.
        EXPECT_EQ(sent[j].rfind(head, 0), 0u) << sent[j];
        EXPECT_LE(sent[j].size(), head.size() + 20 + CmdPacker::kTextLimit) << sent[j];
    }

    ASSERT_EQ(Run(kCategoryPb, pb_sms::kRead, {4}, reply), 0);
    // Reading record 4 back must give the whole encoded text in one parameter, and the stored
    // field must decode to the original text.
    EXPECT_EQ(ParamsOf(reply),
              (Strings{L"4", L"0", L"4", L"1", EncodePhoneText(text), L"2", L"+49301234567"}));
    EXPECT_EQ(phone_.Phone().Storage(kStoragePbMe).Find(4)->at(1), text);
}

TEST_F(RecordCommandsTest, ASimStorageIsThereWhenItCanBeSelectedAndHasRoom) {
    SystemDef_s sms;
    int present = -1;
    // Present means the selection succeeded and the capacity query answered; exactly those two
    // commands go out for storage 1.
    EXPECT_EQ(commands_.SmsExistsAt(1, sms, present), 0);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(phone_.TakeCommands(),
              (std::vector<std::string>{"AT+WCUSTC=\"SMS\",0,1,1,1", "AT+WCUSTC=\"SMS\",1,0,0"}));
    EXPECT_EQ(commands_.SmsExistsAt(2, sms, present), 0);
    EXPECT_EQ(present, 0);
}

// Refused by a status or by a plain ERROR.
TEST(SmsExistsAt, ARefusedSelectionMeansAbsentWithoutAskingForTheCapacity) {
    // The script refuses any command containing ",0,1," and answers everything else with a
    // capacity reply. Only one command may be sent, so a refused selection must not lead on to the
    // capacity query. The call still returns 0, with absence reported only through present.
    for (const wchar_t* refusal :
         {L"\r\nAT+WCUSTCR=\"SMS\",0,1,1,0\r\n\r\nOK\r\n", L"\r\nERROR\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(refusal)));
        auto script = std::make_shared<QuorviScript>();
        script->respond = [refusal](const std::wstring& sent) -> std::vector<std::wstring> {
            if (sent.find(L",0,1,") != std::wstring::npos) {
                return {refusal};
            }
            return {L"\r\nAT+WCUSTCR=\"SMS\",1,0,0,1,50\r\n\r\nOK\r\n"};
        };
        CPortLink link(ScriptedFactory(script));
        CRecordCommands commands(link, [] { return 0; });
        int present = -1;
        EXPECT_EQ(commands.SmsExistsAt(2, SystemDef_s(), present), 0);
        EXPECT_EQ(present, 0);
        EXPECT_EQ(script->sent.size(), 1u);
    }
}

// All four fields start valid; after the reply is applied, only ids 0 and 2 stay valid, and ids 1
// and 3 are cleared.
TEST(FieldList, MarksValidExactlyTheDefinitionsThePhoneNames) {
    RecFieldList fields;
    for (int id = 0; id < 4; ++id) {
        RecField_s field;
        field.FieldID = id;
        field.ValidField = 1;
        fields.Add(field);
    }
    CmdReply reply;
    ASSERT_TRUE(reply.Parse(L"AT+WCUSTCR=\"PB\",1,3,0,4,0,2,7,-1"));
    ApplyFieldList(reply, fields);
    EXPECT_EQ(fields[0].ValidField, 1);
    EXPECT_EQ(fields[1].ValidField, 0);
    EXPECT_EQ(fields[2].ValidField, 1);
    EXPECT_EQ(fields[3].ValidField, 0);
}

// The expectations fit the larger of ClearCmd and ClearAllOneRecord times the count: 100 × 10 is
// 1000, so 3000; 100 × 50 is 5000. A product beyond int range gives INT_MAX, and a negative count
// gives ClearCmd.
TEST(ClearStorageTimeout, IsTheLargerOfTheTwoAndNeverOverflows) {
    SystemDef_s def;
    def.ClearCmd = 3000;
    def.ClearAllOneRecord = 100;
    EXPECT_EQ(ClearStorageTimeout(def, 10), 3000);
    EXPECT_EQ(ClearStorageTimeout(def, 50), 5000);
    EXPECT_EQ(ClearStorageTimeout(def, 2000000000), INT_MAX);
    EXPECT_EQ(ClearStorageTimeout(def, -5), 3000);
}

} // namespace
