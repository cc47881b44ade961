#include "PortLink.h"

#include "DelayedAbort.h"
#include "PhoneProbe.h"
#include "QuorviCodes.h"
#include "ResultCodes.h"
#include "ScratchFolder.h"
#include "ScriptedQuorvi.h"
#include "StringUtil.h"

#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using Chunks = std::vector<std::wstring>;

std::vector<std::wstring> SplitTokens(const std::wstring& tokens) {
    std::vector<std::wstring> pieces;
    SplitString(tokens, pieces, L"|");
    return pieces;
}

// A link on a scripted server whose replies the test lays out chunk by chunk.
class PortLinkTest : public testing::Test {
protected:
    std::shared_ptr<QuorviScript> script_ = std::make_shared<QuorviScript>();
    CPortLink link_{ScriptedFactory(script_)};

    void Arrive(const Chunks& chunks) {
        script_->arriving.insert(script_->arriving.end(), chunks.begin(), chunks.end());
    }
    // Every command is answered with the same chunks.
    void AnswerEveryCommand(const Chunks& chunks) {
        script_->respond = [chunks](const std::wstring&) { return chunks; };
    }
};

TEST_F(PortLinkTest, SendLineEndsTheCommandWithOneCarriageReturn) {
    EXPECT_EQ(link_.SendLine(L"ATV1"), 0);
    EXPECT_EQ(link_.SendLine(L"ATE0\r"), 0);
    EXPECT_EQ(script_->sent, (Chunks{L"ATV1\r", L"ATE0\r"}));
}

TEST_F(PortLinkTest, TheFirstTokenOfTheListWinsWhereverItIs) {
    Arrive({L"\r\n0\r\nOK\r\n"});
    std::wstring reply;
    EXPECT_EQ(link_.Transact(L"", L"OK|0", reply, 1000), 0);
    EXPECT_EQ(reply, L"\r\n0\r\n");
    // Only the line end after it was left behind: a receive now finds no token.
    EXPECT_EQ(link_.Transact(L"", L"OK|0", reply, 0), kResultNoReply);
    EXPECT_EQ(reply, L"\r\n");
}

// A final result code ends a receive only alone on its line, and once that line has ended: "OK"
// in a firmware text, "0" in an echo or a reply value is text of the reply, and nothing of the
// reply is left over to end the record command that follows.
TEST_F(PortLinkTest, OnlyAResultCodeAloneOnItsLineEndsAReceive) {
    const struct {
        const char* name;
        Chunks chunks;
        const wchar_t* tokens;
        std::wstring reply;
    } cases[] = {
        {"OK inside the firmware text",
         {L"\r\nBOOK-FW 1.0\r\n", L"\r\nOK\r\n"},
         L"OK",
         L"\r\nBOOK-FW 1.0\r\n\r\n"},
        {"firmware text starting with OK",
         {L"\r\nOK-9 R0\r\n", L"\r\nOK\r\n"},
         L"OK",
         L"\r\nOK-9 R0\r\n\r\n"},
        {"0 in an echo", {L"AT+WTEST=10,0\r", L"\r\nOK\r\n"}, L"OK|0", L"AT+WTEST=10,0\r\r\n"},
        {"0 in a reply value",
         {L"\r\n+CSQ: 10,0\r\n", L"\r\n0\r\n"},
         L"OK|0",
         L"\r\n+CSQ: 10,0\r\n\r\n"},
        {"a code whose line has not ended yet", {L"\r\nOK", L"\r\n"}, L"OK", L"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<QuorviScript>();
        CPortLink link{ScriptedFactory(script)};
        script->arriving.assign(c.chunks.begin(), c.chunks.end());
        std::wstring reply;
        EXPECT_EQ(link.ReceiveUntil(SplitTokens(c.tokens), reply, 1000), 0);
        EXPECT_EQ(reply, c.reply);

        script->respond = [](const std::wstring&) {
            return Chunks{L"\r\nAT+WCUSTCR=\"NP\",0,0,0,1,4\r\n\r\nOK\r\n"};
        };
        CmdReply record;
        EXPECT_EQ(link.RunCustom(L"NP", 0, 0, CmdParamList(), record, 1000), 0);
        EXPECT_EQ(record.GetParamInt(0), 4);
    }
}

TEST_F(PortLinkTest, TextAfterTheTokenIsWhereTheNextReceiveStarts) {
    Arrive({L"ABC\r\nOK\r\nXYZ"});
    std::wstring reply;
    EXPECT_EQ(link_.ReceiveUntil({L"OK"}, reply, 1000), 0);
    EXPECT_EQ(reply, L"ABC\r\n");
    Arrive({L"\r\nOK\r\n"});
    EXPECT_EQ(link_.ReceiveUntil({L"OK"}, reply, 1000), 0);
    EXPECT_EQ(reply, L"\r\nXYZ\r\n");
}

TEST_F(PortLinkTest, ATimeOutHandsBackEverythingReceivedAndKeepsNothing) {
    Arrive({L"\r\nAT+WCUS", L"TCR=\"PB\""});
    std::wstring reply;
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(link_.ReceiveUntil({L"\r\nOK\r\n"}, reply, 100), kResultNoReply);
    EXPECT_GE(GetTickCount64() - start, 100u);
    EXPECT_EQ(reply, L"\r\nAT+WCUSTCR=\"PB\"");
    Arrive({L"OK\r\n"});
    EXPECT_EQ(link_.ReceiveUntil({L"OK"}, reply, 100), 0);
    EXPECT_EQ(reply, L"");
}

// A phone that streams text without a final token costs no more than the newest kMaxKeptChars
// while a command waits, and a reply after such noise still answers its command.
TEST_F(PortLinkTest, TheTextKeptWhileWaitingIsBounded) {
    const std::wstring noise(CPortLink::kMaxKeptChars, L'x');
    Arrive({noise, noise, noise, L"\r\nOK\r\n"});
    std::wstring reply;
    EXPECT_EQ(link_.ReceiveUntil({L"\r\nOK\r\n"}, reply, 10000), 0);
    EXPECT_LE(reply.size(), CPortLink::kMaxKeptChars);

    AnswerEveryCommand({noise, noise, L"\r\nAT+WCUSTCR=\"NP\",0,0,0,1,4\r\n\r\nOK\r\n"});
    CmdReply record;
    EXPECT_EQ(link_.RunCustom(L"NP", 0, 0, CmdParamList(), record, 10000), 0);
    EXPECT_EQ(record.GetParamInt(0), 4);
}

TEST_F(PortLinkTest, ATimeOutOfZeroStillPollsOnce) {
    Arrive({L"\r\nOK\r\n"});
    std::wstring reply;
    EXPECT_EQ(link_.ReceiveUntil({L"OK"}, reply, 0), 0);
    EXPECT_EQ(reply, L"\r\n");
}

TEST_F(PortLinkTest, ATransactionClearsTheQueueSendsAndLogsBothWays) {
    ScratchFolder folder;
    link_.SetLog(1, folder.File(L"port.log"));
    Arrive({L"stale"});
    AnswerEveryCommand({L"\r\nOK\r\n"});
    std::wstring reply;
    EXPECT_EQ(link_.Transact(L"ATE0", L"OK", reply, 1000), 0);
    EXPECT_EQ(script_->clearRxCalls, 1);
    EXPECT_EQ(script_->sent, Chunks{L"ATE0\r"});
    EXPECT_EQ(reply, L"\r\n");

    const std::vector<uint8_t> log = folder.Read(L"port.log");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("] Send: ATE0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] Recv: \r\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("[0.0", 0), 0u) << text;
}

TEST_F(PortLinkTest, ACommandIsNotAnsweredByTextLeftAfterAnEarlierToken) {
    // A slow phone answered two commands at once: the second answer is left over.
    Arrive({L"\r\nOK\r\n\r\nOK\r\n"});
    std::wstring reply;
    ASSERT_EQ(link_.Transact(L"", L"OK", reply, 1000), 0);
    AnswerEveryCommand({L"\r\nTVK 1.0\r\n\r\nOK\r\n"});
    EXPECT_EQ(link_.Transact(L"AT+CGMR", L"OK", reply, 1000), 0);
    EXPECT_EQ(reply, L"\r\nTVK 1.0\r\n\r\n");
}

TEST_F(PortLinkTest, AnEmptyTokenTextOnlySends) {
    std::wstring reply = L"old";
    EXPECT_EQ(link_.Transact(L"AT", L"", reply, 0), 0);
    EXPECT_EQ(reply, L"");
    EXPECT_EQ(script_->sent, Chunks{L"AT\r"});
}

TEST_F(PortLinkTest, RecordCommandsAreFormattedWithTheirParameterCount) {
    CmdParamList params;
    params.AddInt(0, 1);
    params.AddString(L"5", 0);
    EXPECT_EQ(params.GetText(), L"0,\"5\"");
    EXPECT_EQ(params.GetCount(), 2);
    EXPECT_EQ(link_.SendCustom(L"NP", 2, 0, params), 0);
    EXPECT_EQ(link_.SendCustom(L"PB", 1, 0, CmdParamList()), 0);
    params.AddInt(7, 1);
    EXPECT_EQ(link_.SendCustom(L"SMS", 0, 1, params), 0);
    EXPECT_EQ(script_->sent, (Chunks{L"AT+WCUSTC=\"NP\",2,0,2,0,\"5\"\r",
                                     L"AT+WCUSTC=\"PB\",1,0,0\r", L"AT+WCUSTC=\"SMS\",0,1,1,7\r"}));
}

TEST_F(PortLinkTest, ATextThatWouldChangeTheCommandIsNeverSent) {
    for (const wchar_t* value : {L"a\"b", L"a,b", L"a\rAT+CFUN=0", L"a\nb", L"ab\b\bxy",
                                 L"a\x1A", L"a\x1B", L"a\tb", L"a\x7F", L"\x01"}) {
        CmdParamList params;
        params.AddInt(0, 1);
        params.AddString(value, 0);
        EXPECT_TRUE(params.HasRefusedValue());
        CmdReply reply;
        EXPECT_EQ(link_.RunCustom(L"PB", 3, 0, params, reply, 100), kResultUnsafeValue);
    }
    EXPECT_TRUE(script_->sent.empty());
    // Starting the list afresh forgets the refusal.
    CmdParamList params;
    params.AddString(L"a,b", 1);
    params.AddString(L"ab", 1);
    EXPECT_FALSE(params.HasRefusedValue());
    EXPECT_EQ(params.GetText(), L"\"ab\"");
}

TEST_F(PortLinkTest, ARecordReplyIsParsedFromItsLine) {
    AnswerEveryCommand({L"\r\nAT+WCUSTCR=\"PB\",1,0,0,2,\"a\",\"b\"\r\n", L"\r\nOK\r\n"});
    CmdReply reply;
    ASSERT_EQ(link_.RunCustom(L"PB", 1, 0, CmdParamList(), reply, 1000), 0);
    EXPECT_EQ(reply.GetCategory(), L"PB");
    EXPECT_EQ(reply.GetKind(), 1);
    EXPECT_EQ(reply.GetSub(), 0);
    EXPECT_EQ(reply.GetStatus(), 0);
    EXPECT_EQ(reply.GetParamCount(), 2);
    EXPECT_EQ(reply.GetParam(1), L"b");
    EXPECT_EQ(reply.GetLine(), L"AT+WCUSTCR=\"PB\",1,0,0,2,\"a\",\"b\"");
    // The parameters of an earlier reply do not stay.
    ASSERT_EQ(link_.RunCustom(L"PB", 1, 0, CmdParamList(), reply, 1000), 0);
    EXPECT_EQ(reply.GetParamCount(), 2);
}

// A plain ERROR is told apart from the other bad replies: some phones refuse a command that way.
TEST_F(PortLinkTest, AFinalTokenWithoutAWellFormedReplyLineIsABadReply) {
    const struct {
        Chunks chunks;
        int result;
        bool plainError;
    } cases[] = {
        {{L"\r\nERROR\r\n"}, kResultBadReply, true},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,0,3,\"a\",\"b\"\r\n\r\nOK\r\n"}, kResultBadReply, false},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,0\r\n\r\nOK\r\n"}, kResultBadReply, false},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,0\r\n\r\nERROR\r\n"}, kResultBadReply, false},
        {{L"\r\nOK\r\n"}, kResultBadReply, false},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,0,0\r\n\r\n0\r\n"}, 0, false},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,2,0\r\n\r\nERROR\r\n"}, 0, false},
        {{L"\r\nAT+WCUSTCR=\"PB\",1,0,0,1,7"}, kResultNoReply, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chunks));
        AnswerEveryCommand(c.chunks);
        CmdReply reply;
        EXPECT_EQ(link_.RunCustom(L"PB", 1, 0, CmdParamList(), reply, 50), c.result);
        EXPECT_EQ(reply.IsPlainError(), c.plainError);
    }
}

// Only the reply of the command just sent answers it: text left from an earlier answer is
// dropped before the command goes out, and a reply line naming another command (a late answer
// to one that timed out, arriving just after this one was sent) is skipped until the time-out.
TEST_F(PortLinkTest, ARecordCommandIsAnsweredOnlyByItsOwnReply) {
    const std::wstring readAnn = L"\r\nAT+WCUSTCR=\"PB\",2,0,0,3,1,1,\"Ann\"\r\n\r\nOK\r\n";
    const std::wstring readBob = L"\r\nAT+WCUSTCR=\"PB\",2,0,0,3,2,1,\"Bob\"\r\n\r\nOK\r\n";
    const std::wstring nextUsed = L"\r\nAT+WCUSTCR=\"PB\",1,2,0,1,2\r\n\r\nOK\r\n";
    const struct {
        const char* what;
        int earlierKind; // the earlier command: PB with this kind and sub
        int earlierSub;
        Chunks earlier;  // what answers it
        Chunks current;  // what arrives once the read of record 2 has been sent
        int result;
        const wchar_t* name;
    } cases[] = {
        {"a late answer arrives just after the next command", 1, 2, {}, {nextUsed, readBob}, 0,
         L"Bob"},
        {"a late answer and nothing else", 1, 2, {}, {nextUsed}, kResultNoReply, L""},
        {"the earlier command answered twice", 2, 0, {readAnn + readAnn}, {readBob}, 0, L"Bob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto script = std::make_shared<QuorviScript>();
        script->respond = [&c, sent = 0](const std::wstring&) mutable {
            return ++sent == 1 ? c.earlier : c.current;
        };
        CPortLink link(ScriptedFactory(script));
        CmdReply reply;
        link.RunCustom(L"PB", c.earlierKind, c.earlierSub, CmdParamList(), reply, 50);
        CmdParamList readSecond;
        readSecond.AddInt(2, 1);

        EXPECT_EQ(link.RunCustom(L"PB", 2, 0, readSecond, reply, 300), c.result);
        EXPECT_EQ(reply.GetParam(2), c.name);
    }
}

// The late answer of a record command that timed out (a write the phone carried out after all)
// comes once the next operation has begun, after one of the plain commands of its alive check
// went out. A plain command's answer never holds a record reply line: the plain command waits on
// for its own answer, so no command after it takes the answer of the one before it, and the read
// that follows the write reads. A late answer alone answers no plain command.
TEST_F(PortLinkTest, APlainCommandIsNotAnsweredByALateRecordReply) {
    const std::wstring lateWrite = L"\r\nAT+WCUSTCR=\"PB\",3,0,0,1,8\r\n\r\nOK\r\n";
    const std::wstring ok = L"\r\nOK\r\n";
    const std::wstring firmware = L"\r\nTVK 1.0\r\n\r\nOK\r\n";
    const std::wstring selected = L"\r\nAT+WCUSTCR=\"PB\",0,1,0,0\r\n\r\nOK\r\n";
    const struct {
        const char* what;
        const wchar_t* followed; // the plain command the late answer comes after
        Chunks answer;           // what reaches the link after it, chunk by chunk
    } cases[] = {
        {"just after ATV1 went out", L"ATV1\r", {lateWrite, ok}},
        {"together with ATV1's own answer", L"ATV1\r", {lateWrite + ok}},
        {"just after ATE0 went out", L"ATE0\r", {lateWrite, ok}},
        {"just after AT+CGMR went out", L"AT+CGMR\r", {lateWrite, firmware}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto script = std::make_shared<QuorviScript>();
        script->repliesCrossTheLine = true;
        script->respond = [&](const std::wstring& sent) {
            if (sent == c.followed) {
                return c.answer;
            }
            if (sent == L"AT+CGMR\r") {
                return Chunks{firmware};
            }
            return Chunks{sent.rfind(L"AT+WCUSTC=", 0) == 0 ? selected : ok};
        };
        CPortLink link(ScriptedFactory(script));
        EXPECT_EQ(CheckPhoneAlive(link, {L"COM104", 0, nullptr}, 1), 0);
        CmdParamList storage;
        storage.AddInt(0, 1);
        CmdReply reply;
        EXPECT_EQ(link.RunCustom(L"PB", 0, 1, storage, reply, 1000), 0);
        EXPECT_EQ(reply.GetLine(), L"AT+WCUSTCR=\"PB\",0,1,0,0");
    }

    AnswerEveryCommand({lateWrite});
    std::wstring reply;
    EXPECT_EQ(link_.Transact(L"ATV1", L"OK", reply, 100), kResultNoReply);
}

TEST_F(PortLinkTest, AnAbortEndsTheWaitWithinAPollInterval) {
    const DelayedAbort abort(100);
    link_.SetAbortEvent(abort.Event());
    EXPECT_EQ(link_.IsAborted(), 0);
    std::wstring reply;
    EXPECT_EQ(link_.Transact(L"AT", L"OK", reply, 5000), kResultAborted);
    EXPECT_LE(abort.SinceSet(), kAbortLatencyLimitMs);
    EXPECT_EQ(link_.IsAborted(), kResultAborted);
}

TEST_F(PortLinkTest, APortThatWillNotOpenIsTriedOnceMoreAfterAPause) {
    script_->openFailures = 1;
    // The tick count lags behind on a loaded machine; the performance counter does not.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link_.OpenPort(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(CPortLink::kOpenRetryDelayMs - 20));
    EXPECT_EQ(script_->openCalls, 2);

    script_->openCalls = 0;
    script_->openFailures = 2;
    EXPECT_EQ(link_.OpenPort(), quorvi::kOpenFailed);
    EXPECT_EQ(script_->openCalls, 2);
}

TEST_F(PortLinkTest, SetPortPassesTheNameOn) {
    EXPECT_EQ(link_.GetPortName(), L"COM1");
    EXPECT_EQ(link_.SetPort(L"COM104"), 0);
    EXPECT_EQ(script_->portName, L"COM104");
    EXPECT_EQ(link_.GetPortName(), L"COM104");
}

TEST_F(PortLinkTest, AFailedServerCallIsAResultCodeNotAnException) {
    script_->callResult = E_UNEXPECTED;
    std::wstring reply;
    CmdReply record;
    EXPECT_EQ(link_.OpenPort(), kResultPortServerFailed);
    EXPECT_EQ(link_.Transact(L"ATV1", L"OK", reply, 0), kResultPortServerFailed);
    EXPECT_EQ(link_.RunCustom(L"PB", 1, 0, CmdParamList(), record, 0), kResultPortServerFailed);
    EXPECT_EQ(link_.DataInQueue(), 0);
}

TEST(PortLinkCreation, AServerThatCannotBeCreatedIsReportedEveryTimeItIsNeeded) {
    CMessageBoxRecorder boxes;
    int attempts = 0;
    CPortLink link([&attempts](Microsoft::WRL::ComPtr<IQuorviClient>&) {
        ++attempts;
        return REGDB_E_CLASSNOTREG;
    });
    std::wstring reply;
    EXPECT_EQ(link.SetPort(L"COM3"), kResultPortServerFailed);
    EXPECT_EQ(link.GetPortName(), L"COM1");
    // A receive without a server asks for it once, not at every poll.
    EXPECT_EQ(link.ReceiveUntil({L"OK"}, reply, 100), kResultPortServerFailed);
    EXPECT_EQ(link.Transact(L"ATV1", L"OK", reply, 100), kResultPortServerFailed);
    EXPECT_EQ(attempts, 3);
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind(L"Initial Quorvi.dll Error\nSystem Error Code: 2147746132\n", 0), 0u)
        << texts[0];
    EXPECT_EQ(boxes.Requests()[0].type, static_cast<UINT>(MB_OK));
}

TEST(PortLinkLog, IsWrittenOnlyWhileSwitchedOnAndAppendsToTheFile) {
    ScratchFolder folder;
    CPortLog log;
    EXPECT_EQ(log.GetPath(), GetAppDir() + L"Quorvi.log");
    log.Log(L"Send: off\n");
    log.SetLog(1, folder.File(L"own.log"));
    log.Log(L"Send: one\n");
    log.SetLog(1, folder.File(L"own.log"));
    log.Log(L"Recv: two\nlines\n");
    const std::vector<uint8_t> bytes = folder.Read(L"own.log");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("off"), std::string::npos);
    EXPECT_NE(text.find("] Send: one\r\n["), std::string::npos) << text;
    EXPECT_NE(text.find("] Recv: two\r\nlines\r\n"), std::string::npos) << text;
    // An empty path goes back to the program folder's file.
    log.SetLog(0, L"");
    EXPECT_EQ(log.GetPath(), GetAppDir() + L"Quorvi.log");
}

TEST(PortLinkLog, AFileThatCannotBeOpenedLosesTheEntrySilently) {
    ScratchFolder folder;
    CPortLog log;
    log.SetLog(1, folder.File(L"missing\\folder\\port.log"));
    log.Log(L"Send: ATV1\n");
    EXPECT_FALSE(PathExists(folder.File(L"missing")));
}

} // namespace
