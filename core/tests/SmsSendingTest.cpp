/*
 * Checks how SendSmsThroughMobile turns an SmsSend_s into phone commands, messages kept as sent,
 * and progress reports. The fixture tests run each send through RunOperation against the simulated
 * phone. They then read the commands it captured with TakeCommands, the messages it kept with
 * SentSms, and the progress-window part of the journal. Sms builds the request with the coding
 * that CountGsmText picks, and SendParts pulls the part count and part number out of each send
 * command. The scripted tests instead give an engine fixed replies or refusals and check what it
 * recorded.
 */
#include "CommandLines.h"
#include "EngineHarness.h"
#include "PhoneText.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The title that the begin and end reports of a sending carry.
constexpr int kTitleSendSms = 203;
// The step reported once the sending starts, before the first position.
constexpr int kStepSendingSms = 305;
// The result when nothing gets sent: an empty or blank recipient list, or a part the phone
// refuses.
constexpr int kResultNotSent = 0xFFFF;
// Prefix of every send command; SendParts matches commands by it, and the fault rule in the
// phone-failure test targets it.
constexpr char kSendCommand[] = "AT+WCUSTC=\"SMS\",5,0,";

// Builds a request as the application would get it: the coding comes from CountGsmText on the same
// text, so a test never pairs a text with a coding it would not get. SIM choice is 1 unless given.
SmsSend_s Sms(const std::wstring& recipients, const std::wstring& text, int simChoice = 1) {
    SmsSend_s sms;
    sms.SimChoice = simChoice;
    sms.Recipients = recipients;
    sms.Text = text;
    CTavikApp::CountGsmText(text, sms.Coding);
    return sms;
}

// Cuts each wide character to a char, so only ASCII text, such as a command, prints as written in
// a failure message.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The count and part number of every send command, in order.
std::vector<std::pair<int, int>> SendParts(const Lines& commands) {
    std::vector<std::pair<int, int>> parts;
    for (const std::string& command : commands) {
        // rfind from position 0 only tests for the prefix at the start.
        if (command.rfind(kSendCommand, 0) == 0) {
            int params = 0;
            int count = 0;
            int part = 0;
            // sizeof counts the closing NUL, hence the -1 to start right after the prefix; for
            // ...,5,0,8,1,1,0,... the numbers read are 8, count 1 and part 1, and the first is
            // dropped. A command that does not parse leaves zeros.
            sscanf(command.c_str() + sizeof(kSendCommand) - 1, "%d,%d,%d", &params, &count, &part);
            parts.emplace_back(count, part);
        }
    }
    return parts;
}

class SmsSendingTest : public EngineFixture {
protected:
    // Runs the send as a worker operation and returns its result code.
    int Send(const SmsSend_s& sms) {
        return RunOperation([&] { return app_.SendSmsThroughMobile(sms); });
    }

    // Keeps only the entries sent to the progress window, in order, so main-window messages do not
    // disturb the comparisons.
    std::vector<JournalEntry> ProgressJournal() const {
        std::vector<JournalEntry> entries;
        for (const JournalEntry& entry : journal_) {
            if (entry.to == Receiver::ProgressWindow) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
};

TEST_F(SmsSendingTest, EveryRecipientGetsItsOwnSendCommands) {
    // The bracketed tag is not part of the number and ';' separates recipients; the reply-mode,
    // echo, storage selection and capacity commands go out once, before the two sends.
    EXPECT_EQ(Send(Sms(L"+4930111[Anna]; 0301234", L"Hi")), 0);

    const Lines expected = {
        "ATV1",
        "ATE0",
        "AT+WCUSTC=\"SMS\",0,1,1,1",
        "AT+WCUSTC=\"SMS\",1,0,0",
        "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+4930111\",1,\"0\",2,\"Hi\"",
        "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"0301234\",1,\"0\",2,\"Hi\"",
    };
    EXPECT_EQ(phone_.TakeCommands(), expected);
    // Positions count recipients: a total of 2, reported at 0 before the first send and after each
    // one.
    const std::vector<JournalEntry> progress = {
        ToProgress(kWmProgressBegin, kTitleSendSms), ToProgress(kWmProgressStep, kStepSendingSms),
        ToProgress(kWmProgressPosition, 2, 0),       ToProgress(kWmProgressPosition, 2, 1),
        ToProgress(kWmProgressPosition, 2, 2),       ToProgress(kWmProgressEnd, kTitleSendSms, 0),
    };
    EXPECT_EQ(ProgressJournal(), progress);
    const auto& sent = phone_.Phone().SentSms();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, L"+4930111");
    EXPECT_EQ(sent[1].number, L"0301234");
    // The slot follows the request's SIM choice of 1.
    EXPECT_EQ(sent[1].slot, 1);
    EXPECT_EQ(sent[1].text, L"Hi");
}

TEST_F(SmsSendingTest, ALongTextIsSentInNumberedPartsToEachRecipient) {
    // Two hundred CJK characters force UCS-2 and need more than one part.
    const std::wstring text(200, L'\u4E2D');
    EXPECT_EQ(Send(Sms(L"111,222", text, 2)), 0);

    const std::vector<std::pair<int, int>> parts = SendParts(phone_.TakeCommands());
    ASSERT_FALSE(parts.empty());
    // The part count is taken from the first send, not fixed here; the test holds that each
    // recipient gets parts 1 to count, in order, all under the same count.
    const int count = parts.front().first;
    ASSERT_GT(count, 1);
    std::vector<std::pair<int, int>> expected;
    for (int recipient = 0; recipient < 2; ++recipient) {
        for (int part = 1; part <= count; ++part) {
            expected.emplace_back(count, part);
        }
    }
    EXPECT_EQ(parts, expected);
    const auto& sent = phone_.Phone().SentSms();
    ASSERT_EQ(sent.size(), 2u);
    for (const SimSentSms_s& sms : sent) {
        EXPECT_EQ(sms.slot, 2);
        EXPECT_EQ(sms.coding, kSmsCodingUcs2);
        EXPECT_EQ(sms.text, text);
    }
}

// Quotes, CR LF, the euro sign and the extension characters stay in GSM coding; CJK text and a
// character outside the basic plane need UCS-2. In each case the phone must get the text
// unchanged.
TEST_F(SmsSendingTest, TheTextArrivesAsWrittenWithItsCoding) {
    const struct {
        std::wstring text;
        int coding;
    } cases[] = {
        {L"5 \u20AC, \"quoted\"\r\nnext line", kSmsCodingGsm},
        {L"{[~]}^|\\", kSmsCodingGsm},
        {L"\u4E2D\u6587 text", kSmsCodingUcs2},
        {L"Hi \U0001F600", kSmsCodingUcs2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        ASSERT_EQ(Send(Sms(L"+4930111", c.text)), 0);
        // Each case sends once, so the last sent message is this case's.
        const SimSentSms_s& sent = phone_.Phone().SentSms().back();
        EXPECT_EQ(sent.number, L"+4930111");
        EXPECT_EQ(sent.coding, c.coding);
        EXPECT_EQ(sent.text, c.text);
    }
}

// Lists with an entry the parser rejects end with kResultBadRecipients and two messages; an empty
// or blank list ends with kResultNotSent and none.
TEST_F(SmsSendingTest, ARecipientListThatNamesNoOneValidSendsNothing) {
    const struct {
        std::wstring recipients;
        int result;
        std::vector<int> messages;
    } cases[] = {
        {L"123;12-34", kResultBadRecipients, {458, 459}},
        {L"123[Anna]x", kResultBadRecipients, {458, 459}},
        {L"", kResultNotSent, {}},
        {L"  \t", kResultNotSent, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.recipients));
        EXPECT_EQ(Send(Sms(c.recipients, L"Hi")), c.result);
        // Not even the reply-mode commands go out: the recipients are checked before the phone is
        // reached.
        EXPECT_TRUE(phone_.TakeCommands().empty());
        // In the journal, the end report comes before the messages.
        std::vector<JournalEntry> expected = {ToProgress(kWmProgressBegin, kTitleSendSms),
                                              ToProgress(kWmProgressEnd, kTitleSendSms, c.result)};
        for (int message : c.messages) {
            expected.push_back(ToProgress(kWmProgressMessage, message));
        }
        EXPECT_EQ(ProgressJournal(), expected);
    }
    // Across all four cases, nothing reached the phone's sent messages.
    EXPECT_TRUE(phone_.Phone().SentSms().empty());
}

TEST_F(SmsSendingTest, AnUnknownSimChoiceIsNotHandled) {
    // A SIM choice of 3 stops after the first two commands, before any storage selection.
    EXPECT_EQ(Send(Sms(L"111", L"Hi", 3)), kResultNotHandled);
    EXPECT_EQ(phone_.TakeCommands(), (Lines{"ATV1", "ATE0"}));
    EXPECT_EQ(
        ProgressMessages(kWmProgressEnd),
        std::vector<JournalEntry>{ToProgress(kWmProgressEnd, kTitleSendSms, kResultNotHandled)});
}

TEST_F(SmsSendingTest, AnAbsentSimIsAFailureWithItsMessage) {
    // With SIM 2 absent, the selection and capacity query still go out; then the sending stops
    // with kResultStorageRefused and one message.
    phone_.Phone().SetSimPresent(2, false);
    EXPECT_EQ(Send(Sms(L"111", L"Hi", 2)), kResultStorageRefused);

    EXPECT_EQ(phone_.TakeCommands(),
              (Lines{"ATV1", "ATE0", "AT+WCUSTC=\"SMS\",0,1,1,2", "AT+WCUSTC=\"SMS\",1,0,0"}));
    EXPECT_EQ(ProgressMessages(kWmProgressMessage),
              std::vector<JournalEntry>{ToProgress(kWmProgressMessage, 4001)});
    EXPECT_EQ(ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{
                  ToProgress(kWmProgressEnd, kTitleSendSms, kResultStorageRefused)});
    EXPECT_TRUE(phone_.Phone().SentSms().empty());
}

TEST_F(SmsSendingTest, APhoneFailureStopsTheSendingAtThatRecipient) {
    // The rule makes the phone answer ERROR to a send command; as the checks below show, the
    // second send fails, the first stays sent, and the third recipient is never tried.
    phone_.Device().Responder().Faults().AddRule({SimFault::kError, kSendCommand, 1, 1});
    EXPECT_EQ(Send(Sms(L"111;222;333", L"Hi")), kResultBadReply);

    EXPECT_EQ(SendParts(phone_.TakeCommands()).size(), 2u);
    ASSERT_EQ(phone_.Phone().SentSms().size(), 1u);
    EXPECT_EQ(phone_.Phone().SentSms()[0].number, L"111");
}

TEST(SmsSendingScripted, ARefusedStorageSelectionIsAFailureNotASending) {
    // Each way of refusing the storage selection gives kResultStorageRefused, one message, no send
    // command, and at least one close call.
    for (const Refusal how : kRefusals) {
        SCOPED_TRACE(RefusalName(how));
        ScriptedEngine engine;
        engine.Refuse(L"SMS", 0, 1, how);
        const SmsSend_s sms = Sms(L"111", L"Hi");
        EXPECT_EQ(engine.Run([&](CTavikApp& app) { return app.SendSmsThroughMobile(sms); }),
                  kResultStorageRefused);

        EXPECT_EQ(engine.RecordCommands(),
                  std::vector<std::wstring>{L"AT+WCUSTC=\"SMS\",0,1,1,1"});
        EXPECT_EQ(engine.ProgressMessages(kWmProgressMessage),
                  std::vector<JournalEntry>{ToProgress(kWmProgressMessage, 4000)});
        EXPECT_EQ(engine.ProgressMessages(kWmProgressEnd),
                  std::vector<JournalEntry>{
                      ToProgress(kWmProgressEnd, kTitleSendSms, kResultStorageRefused)});
        EXPECT_GT(engine.CloseCalls(), 0);
    }
}

TEST(SmsSendingScripted, APartThePhoneRefusesStopsEverySendAfterIt) {
    ScriptedEngine engine;
    // The phone refuses the first send with the reply "1". Three hundred copies of U+00E7, a UCS-2
    // character, take several parts, yet only the first part to the first recipient goes out, and
    // the result is kResultNotSent.
    engine.Reply(L"SMS", 1, 0, L"0", {L"50"});
    engine.Reply(L"SMS", 5, 0, L"1");
    const SmsSend_s sms = Sms(L"111;222", std::wstring(300, L'\u00E7'));
    EXPECT_EQ(engine.Run([&](CTavikApp& app) { return app.SendSmsThroughMobile(sms); }),
              kResultNotSent);

    const std::vector<std::wstring> commands = engine.RecordCommands();
    // The selection, the capacity query and the one refused send.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2].rfind(L"AT+WCUSTC=\"SMS\",5,0,8,", 0), 0u) << Narrow(commands[2]);
    EXPECT_NE(commands[2].find(L",\"111\","), std::wstring::npos);
    EXPECT_EQ(engine.ProgressMessages(kWmProgressEnd),
              std::vector<JournalEntry>{ToProgress(kWmProgressEnd, kTitleSendSms, kResultNotSent)});
}

} // namespace
