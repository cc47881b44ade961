// The line discipline: how bytes become command lines and replies become bytes.
#include "SimTestPhone.h"

#include <gtest/gtest.h>

namespace {

// Writes the bytes into the session's line and reads back every reply byte due at once. An empty
// result means no carriage return has completed a command yet.
std::string WriteAndRead(CSimSession& session, const std::string& bytes) {
    session.Line().Write(bytes.data(), bytes.size());
    return session.Line().Read(session.Line().Available());
}

TEST(SimLine, CommandMayArriveInPieces) {
    CSimSession session;
    // A command runs only when its carriage return arrives. The first two writes stay buffered and
    // give nothing, and the third completes AT+CGMR, which answers with the firmware set in
    // BuildTestPhone.
    EXPECT_EQ(WriteAndRead(session, "AT+C"), "");
    EXPECT_EQ(WriteAndRead(session, "GM"), "");
    EXPECT_EQ(WriteAndRead(session, "R\r"), "\r\nTVK-PS 2.31.07\r\n" + kOk);
}

TEST(SimLine, SeveralCommandsInOneWriteAnswerInOrder) {
    CSimSession session;
    // The session starts with echo off. ATV0 switches to numeric result codes, so ATV0 and AT each
    // answer 0. ATV1 already answers in words.
    EXPECT_EQ(WriteAndRead(session, "ATV0\rAT\rATV1\r"), "\r\n0\r\n\r\n0\r\n" + kOk);
}

TEST(SimLine, LineFeedsAndEmptyLinesAreIgnored) {
    CSimSession session;
    // A bare line feed or an empty line runs no command, so only the one AT answers.
    EXPECT_EQ(WriteAndRead(session, "\r\n\rAT\r\n"), kOk);
}

TEST(SimLine, ReadTakesNoMoreThanAskedAndKeepsTheRest) {
    CSimSession session;
    session.Line().Write("AT\r", 3);
    // kOk is six bytes. Reading three leaves three queued, and a read larger than the queue
    // returns only what is there, then nothing.
    EXPECT_EQ(session.Line().Read(3), "\r\nO");
    EXPECT_EQ(session.Line().Available(), 3u);
    EXPECT_EQ(session.Line().Read(100), "K\r\n");
    EXPECT_EQ(session.Line().Read(100), "");
}

TEST(SimLine, OverlongLineIsAnsweredErrorAndTheNextLineWorks) {
    CSimSession session;
    // A line longer than kMaxLineLength is refused whole with ERROR, and the line discipline
    // recovers for the next command.
    std::string line(CSimLine::kMaxLineLength + 10, 'A');
    EXPECT_EQ(WriteAndRead(session, line + "\r"), "\r\nERROR\r\n");
    EXPECT_EQ(WriteAndRead(session, "AT\r"), kOk);
}

TEST(SimLine, LineOfExactlyTheLimitIsCommand) {
    CSimSession session;
    std::string line = "AT+WCUSTC=\"NP\",2,0,2,0,\"";
    // The -1 leaves room for the closing quote, so the whole line is exactly kMaxLineLength
    // characters.
    line += std::string(CSimLine::kMaxLineLength - line.size() - 1, '1') + "\"";
    ASSERT_EQ(line.size(), CSimLine::kMaxLineLength);
    EXPECT_EQ(WriteAndRead(session, line + "\r"), RecordReply("\"NP\",2,0,3,0"));
}

TEST(SimLine, EchoRepeatsTheLineBeforeTheReply) {
    CSimSession session;
    // With echo on, each line comes back before its reply. ATE0 is still echoed, and only the line
    // after it is not.
    WriteAndRead(session, "ATE1\r");
    EXPECT_EQ(WriteAndRead(session, "AT\r"), "AT\r" + kOk);
    EXPECT_EQ(WriteAndRead(session, "ATE0\r"), "ATE0\r" + kOk);
    EXPECT_EQ(WriteAndRead(session, "AT\r"), kOk);
}

TEST(SimLine, ResetForgetsUnreadRepliesAndHalfLines) {
    CSimSession session;
    // Eight bytes: a full AT plus the half line AT+CG. Reset drops both the queued OK and the
    // partial line, so MR starts a fresh line.
    session.Line().Write("AT\rAT+CG", 8);
    session.Line().Reset();
    EXPECT_EQ(session.Line().Available(), 0u);
    EXPECT_EQ(WriteAndRead(session, "MR\r"), "") << "the half line is gone, \"MR\" is no command";
}

} // namespace
