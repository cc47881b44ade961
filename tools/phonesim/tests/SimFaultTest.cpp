// Each fault the phone can be told to show, and the transcript that records it.
#include "SimTestPhone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(SimFaults, SilenceSwallowsMatchingCommandsOnly) {
    CSimSession session;
    session.Responder().Faults().AddRule({SimFault::kSilence, "ATE0"});
    // ATV1 does not start with the rule's prefix, so it is answered normally. The session's
    // replies carry no echo.
    EXPECT_EQ(session.Send("ATV1"), kOk);
    EXPECT_EQ(session.Send("ate0"), "") << "the prefix matches in any letter case";
    EXPECT_EQ(session.Send("AT"), kOk);
}

TEST(SimFaults, ErrorReplacesTheReplyAndChangesNothing) {
    CSimSession session;
    session.Responder().Faults().AddRule({SimFault::kError, "AT+WCUSTC=\"NP\",3,1"});
    // The rule's prefix covers the command, so the reply becomes a bare error.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",3,1,1,4"), "\r\nERROR\r\n");
    // The notepad still holds the one record it held before the command.
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Used(), 1);
}

TEST(SimFaults, GarbageReplacesTheReplyWithNoiseAndChangesNothing) {
    CSimSession session;
    session.Responder().Faults().AddRule({SimFault::kGarbage, "AT+WCUSTC=\"NP\",3,1"});
    const std::string reply = session.Send("AT+WCUSTC=\"NP\",3,1,1,4");
    EXPECT_TRUE(reply.ends_with(kOk)) << reply;
    EXPECT_EQ(reply.find("+WCUSTCR:"), std::string::npos) << "no reply line: " << reply;
    // The reply must be longer than "OK" plus 4 bytes, so noise comes before the OK.
    EXPECT_GT(reply.size(), kOk.size() + 4) << "noise comes first";
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Used(), 1);
}

TEST(SimFaults, SkipAndTimesChooseWhichMatchingCommandsFail) {
    CSimSession session;
    // The two numbers skip the first matching command and then fail the next two. The four sends
    // trace this: pass, error, error, pass.
    session.Responder().Faults().AddRule({SimFault::kError, "AT+CGMR", 1, 2});
    std::string firmware = "\r\nTVK-PS 2.31.07\r\n" + kOk;
    EXPECT_EQ(session.Send("AT+CGMR"), firmware);
    EXPECT_EQ(session.Send("AT+CGMR"), "\r\nERROR\r\n");
    EXPECT_EQ(session.Send("AT+CGMR"), "\r\nERROR\r\n");
    EXPECT_EQ(session.Send("AT+CGMR"), firmware);
}

TEST(SimFaults, StatusAtRecordAnswersForThatRecordOnly) {
    CSimSession session;
    session.Responder().Faults().SetStatusAtRecord(kStoragePbMe, 3, 2);
    // Three different commands aimed at record 3 of PB/ME are each answered with status 2, and
    // none of them changes the record.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",2,0,1,3"), RecordReply("\"PB\",2,0,2,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",4,0,1,3"), RecordReply("\"PB\",4,0,2,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,2,0,\"3\""), RecordReply("\"PB\",3,0,2,0"));
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Find(3)->at(1), L"Bob") << "untouched";
    // Record 1 of the same storage gets its normal reply.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",2,0,1,1").rfind("\r\nAT+WCUSTCR=\"PB\",2,0,0,7,1,", 0),
              0u);
    // After this command, the PB commands that follow address another storage, where record 3 is
    // answered normally.
    session.Send("AT+WCUSTC=\"PB\",0,1,1,1");
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",4,0,1,2"), RecordReply("\"PB\",4,0,0,0"))
        << "another storage's record 3 is not meant";
}

TEST(SimFaults, StatusAtRecordMeetsARecordWrittenToAFreeIndex) {
    CSimSession session;
    session.Responder().Faults().SetStatusAtRecord(kStorageNotepad, 1, 100);
    // The write goes to the lowest free index, which is 1, so the status set for record 1 answers
    // it even though the record did not exist before.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,\"x\""),
              RecordReply("\"NP\",2,0,100,0"));
}

// A SIM that drops out in the middle of a write: the second write of the storage is answered
// "absent" and stores nothing; the rule's other commands go on as before.
TEST(SimFaults, StatusAnswersTheMatchingCommandWithoutCarryingItOut) {
    CSimSession session;
    // The numbers are skip 1, times 1, no delay, and the status used as the answer.
    session.Responder().Faults().AddRule(
        {SimFault::kStatus, "AT+WCUSTC=\"PB\",3,0", 1, 1, 0, kSimStatusAbsent});
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,4,0,\"0\",2,\"1\""),
              RecordReply("\"PB\",3,0,0,1,2"));
    // The second write is answered with the status and stores nothing. The first and third are
    // stored, and four records are in use at the end.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,4,0,\"0\",2,\"2\""),
              RecordReply("\"PB\",3,0,1,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,4,0,\"0\",2,\"3\""),
              RecordReply("\"PB\",3,0,0,1,4"));
    EXPECT_EQ(session.Phone().Storage(kStoragePbMe).Used(), 4);
    // A malformed command matching the prefix still gets its own error instead of the status.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,0,x"), kError) << "a malformed command stays so";
    EXPECT_NE(session.Responder().Transcript().Format().find("! status 1\n"), std::string::npos);
}

// An SMS received while the phone is read: it takes its slot as the command comes in, and the
// command already sees it.
TEST(SimFaults, ArrivalPutsTheRecordInItsStorageBeforeTheCommand) {
    CSimSession session;
    // Skip 1, times 1: the record arrives with the second matching command only.
    SimFaultRule_s rule{SimFault::kArrival, "AT+WCUSTC=\"SMS\",1,2", 1, 1};
    rule.arrival = {kStorageSmsMe, 3, {{1, L"+333"}, {4, L"New"}, {5, L"0"}, {6, L"0"}}};
    session.Responder().Faults().AddRule(rule);
    // The first matching command sees one message at index 1, and the arrival has not happened
    // yet.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"SMS\",1,2,1,0"), RecordReply("\"SMS\",1,2,0,1,1"));
    EXPECT_EQ(session.Phone().Storage(kStorageSmsMe).Used(), 1);
    EXPECT_EQ(session.Send("AT+WCUSTC=\"SMS\",1,2,1,1"), RecordReply("\"SMS\",1,2,0,1,3"));
    EXPECT_EQ(session.Phone().Storage(kStorageSmsMe).Find(3)->at(4), L"New");
    session.Phone().Storage(kStorageSmsMe).Erase(3);
    // A third matching command, after the arrived record was erased, does not bring it back.
    session.Send("AT+WCUSTC=\"SMS\",1,2,1,1");
    EXPECT_EQ(session.Phone().Storage(kStorageSmsMe).Used(), 1) << "it arrives once";
    EXPECT_NE(session.Responder().Transcript().Format().find("! record arrived at index 3\n"),
              std::string::npos);
}

TEST(SimFaults, FullStorageRefusesWritesButReportsItsRoom) {
    CSimSession session;
    session.Responder().Faults().SetStorageFull(kStorageCalendar, true);
    // Reading the storage's state still answers normally while it is full.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"CLD\",0,0,0"), RecordReply("\"CLD\",0,0,0,1,5"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"CLD\",2,0,4,0,\"0\",1,\"x\""),
              RecordReply("\"CLD\",2,0,5,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"CLD\",2,1,6,2,1,0,\"0\",1,\"x\""),
              RecordReply("\"CLD\",2,1,0,0"));
    // The first part of a two-part write is answered with 0, and only the last part carries status
    // 5. Nothing is stored.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"CLD\",2,1,4,2,2,1,\"y\""), RecordReply("\"CLD\",2,1,5,0"))
        << "the last part of a record carries the refusal";
    EXPECT_EQ(session.Phone().Storage(kStorageCalendar).Used(), 0);
}

TEST(SimFaults, AbsentSimLooksLikeAnEmptySlot) {
    CSimSession session;
    session.Phone().SetSimPresent(1, false);
    // Directs the following SMS commands at SIM 1, which has been made absent.
    session.Send("AT+WCUSTC=\"SMS\",0,1,1,1");
    EXPECT_EQ(session.Send("AT+WCUSTC=\"SMS\",1,0,0"), RecordReply("\"SMS\",1,0,0,1,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"SMS\",1,1,0"), RecordReply("\"SMS\",1,1,1,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"SMS\",3,0,2,0,\"0\""), RecordReply("\"SMS\",3,0,1,0"));
    EXPECT_EQ(session.Send("AT+WTEST=10,0"), "\r\nERROR\r\n");
}

TEST(SimFaults, DelayHoldsTheReplyBack) {
    CSimSession session;
    // Skip 0, times -1, 150 ms of delay on each matching reply.
    session.Responder().Faults().AddRule({SimFault::kDelay, "AT+CGMR", 0, -1, 150});
    // Measured against the reply's due time, not the clock after the sends, so that a busy
    // machine that is slow to run the sends cannot eat into the delay.
    const auto sent = CSimLine::Clock::now();
    EXPECT_EQ(session.Send("AT+CGMR"), "");
    // Even with no delay rule of its own, the AT reply queues behind the delayed one.
    EXPECT_EQ(session.Send("AT"), "") << "a later reply does not overtake a delayed one";
    EXPECT_GE(session.Line().NextDue() - sent, std::chrono::milliseconds(150));
    EXPECT_EQ(session.Line().Available(), 0u) << "nothing is due before the delay";
    // A sleep can end a tick before the due time, so look again until the reply is there.
    std::this_thread::sleep_until(session.Line().NextDue());
    const auto deadline = CSimLine::Clock::now() + std::chrono::seconds(2);
    while (session.Line().Available() == 0 && CSimLine::Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both replies arrive in the order they were sent: the firmware reply first, then the OK of
    // "AT".
    EXPECT_EQ(session.Line().Read(session.Line().Available()),
              "\r\nTVK-PS 2.31.07\r\n" + kOk + kOk);
}

TEST(SimFaults, LineDropEndsEverything) {
    CSimSession session;
    // An empty prefix matches every command. Skip 2 and times 1 make the third command drop the
    // line.
    session.Responder().Faults().AddRule({SimFault::kLineDrop, "", 2, 1});
    // The long delay keeps the replies to the first two commands queued when the line drops.
    session.Responder().Faults().AddRule({SimFault::kDelay, "AT+CGMR", 0, -1, 10000});
    EXPECT_EQ(session.Send("AT+CGMR"), "") << "command 1: its reply is still on its way";
    EXPECT_EQ(session.Send("AT"), "") << "command 2, delayed behind the first";
    EXPECT_FALSE(session.Line().IsDown());
    EXPECT_EQ(session.Send("AT"), "");
    EXPECT_TRUE(session.Line().IsDown());
    EXPECT_EQ(session.Line().Available(), 0u) << "what was on its way is lost with the line";
    // Writing to a dropped line fails.
    EXPECT_FALSE(session.Line().Write("AT\r", 3));
}

TEST(SimFaults, TranscriptRecordsCommandsRepliesAndEvents) {
    CSimSession session;
    session.Responder().Faults().AddRule({SimFault::kSilence, "AT+CGMR"});
    session.Send("AT");
    session.Send("AT+CGMR");
    std::string text = session.Responder().Transcript().Format();
    // CSimSession sends ATE0 itself when it starts, and its reply is still echoed.
    EXPECT_NE(text.find("> ATE0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("< ATE0\\r\\r\\nOK\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> AT\n"), std::string::npos) << text;
    EXPECT_NE(text.find("< \\r\\nOK\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> AT+CGMR\n"), std::string::npos) << text;
    EXPECT_NE(text.find("! silent\n"), std::string::npos) << text;
    // Six entries: ATE0 and its reply, AT and its reply, AT+CGMR, and the silence event, which is
    // written instead of a reply.
    EXPECT_EQ(session.Responder().Transcript().Entries().size(), 6u);
}

TEST(SimFaults, TranscriptShowsControlBytesAsEscapes) {
    SimTranscriptEntry_s entry{1234, SimTranscriptKind::kCommand, "A\x01\\B"};
    // 1234 ms is shown as seconds, "1.234", right-aligned. Byte 0x01 becomes \x01, and a backslash
    // becomes \x5C, so a backslash in the text cannot be taken for the start of an escape.
    EXPECT_EQ(CSimTranscript::FormatEntry(entry), "[   1.234] > A\\x01\\x5CB");
}

} // namespace
