// Command lines are outside input: seeded mutations of valid commands must never crash the
// phone, read past what was written, or leave it unable to answer.
#include "Mutator.h"
#include "SimTestPhone.h"

#include <gtest/gtest.h>

namespace {

using tavik::mutation::Bytes;
using tavik::mutation::BytesOf;
using tavik::mutation::GuardedBuffer;
using tavik::mutation::Mutator;

// A fixed seed makes every round repeatable. The trace names the seed and the round to replay.
constexpr uint64_t kSeed = 0x5EED0008;
constexpr int kRounds = 10000;
// A fresh session every 100 rounds, 100 sessions for the 10000 rounds. A broken state can only
// build up within one session.
constexpr int kRoundsPerSession = 100;

// Valid commands to mutate. One sample holds two commands in a row, to give mutations a record
// split across two parts.
const char* const kSamples[] = {
    "ATE1\r",
    "ATV0\r",
    "AT+CGMR\r",
    "AT+WTEST=10,0\r",
    "at+cgdcont=1,\"IP\",\"internet.example\"\r",
    "AT+WCUSTC=\"PB\",0,1,1,1\r",
    "AT+WCUSTC=\"PB\",1,3,1,0\r",
    "AT+WCUSTC=\"PB\",2,0,1,3\r",
    "AT+WCUSTC=\"PB\",3,0,6,0,\"0\",1,\"=C3=A9va\",2,\"+49301\"\r",
    "AT+WCUSTC=\"PB\",3,1,6,2,1,0,\"0\",1,\"=E4=B8\"\rAT+WCUSTC=\"PB\",3,1,4,2,2,1,\"=AD\"\r",
    "AT+WCUSTC=\"PB\",4,1,1,10\r",
    "AT+WCUSTC=\"SMS\",5,0,8,1,1,0,\"+49301\",1,\"0\",2,\"Hello=20there\"\r",
    "AT+WCUSTC=\"CH\",1,0,2,0,2\r",
    "AT+WCUSTC=\"CH\",2,0,5,1,0,\"1\",2,\"666\"\r",
    "AT+WCUSTC=\"NP\",2,0,4,0,\"0\",1,\"=\"\r",
    "AT+WCUSTC=\"CLD\",3,0,1,1\r",
};

std::vector<Bytes> Samples() {
    std::vector<Bytes> samples;
    for (const char* sample : kSamples) {
        samples.push_back(BytesOf(sample));
    }
    return samples;
}

TEST(SimGarbage, MutatedCommandsNeitherCrashNorSilenceThePhone) {
    const std::vector<Bytes> samples = Samples();
    Mutator mutator(kSeed);
    for (int first = 0; first < kRounds; first += kRoundsPerSession) {
        CSimSession session;
        for (int round = first; round < first + kRoundsPerSession; ++round) {
            SCOPED_TRACE(testing::Message() << "seed " << kSeed << " round " << round);
            Bytes input = mutator.Mutate(samples);
            // The line reads from the guarded copy, not from input.
            GuardedBuffer<uint8_t> guarded(input);
            ASSERT_TRUE(session.Line().Write(guarded.data(), guarded.size()));
            // Replies are drained each round so that they do not pile up on the line.
            session.Line().Read(session.Line().Available());
        }
        // The leading carriage return ends any half-sent command. ATV1 and ATE0 undo what the ATE1
        // and ATV0 samples may have set, so the OK below has its usual form.
        std::string recover = "\rATV1\rATE0\r";
        session.Line().Write(recover.data(), recover.size());
        session.Line().Read(session.Line().Available());
        ASSERT_EQ(session.Send("AT"), "\r\nOK\r\n") << "after round " << first;
    }
}

} // namespace
