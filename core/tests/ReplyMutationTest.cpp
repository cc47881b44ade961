// Phone replies are outside input: whatever the line delivers must give a result code (or a
// parsed reply), never a crash, a hang or a read beyond the text.
#include "CmdReply.h"
#include "PortLink.h"
#include "ResultCodes.h"
#include "ScriptedQuorvi.h"

#include "Mutator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::mutation::Bytes;
using tavik::mutation::BytesOf;
using tavik::mutation::Mutator;

constexpr uint64_t kSeed = 0x7A11C0DEull;
constexpr int kRounds = 10000;

const std::vector<Bytes>& ValidReplies() {
    static const std::vector<Bytes> samples = {
        BytesOf("\r\nAT+WCUSTCR=\"PB\",2,0,0,7,\"12\",1,\"=C3=A9va\",2,\"+4930\",4,\"\"\r\n"),
        BytesOf("\r\nAT+WCUSTCR=\"SMS\",1,2,0,1,4\r\n"),
        BytesOf("\r\nAT+WCUSTCR=\"NP\",0,3,0,2,0,1\r\n"),
        BytesOf("\r\nAT+WCUSTCR=\"CH\",1,0,4,0\r\n"),
        BytesOf("\r\nAT+WCUSTCR=\"CLD\",2,1,5,1,3\r\n\r\nOK\r\n"),
    };
    return samples;
}

// Each byte as one character, as the port server's ANSI conversion gives most of them.
std::wstring TextOf(const Bytes& bytes) {
    return std::wstring(bytes.begin(), bytes.end());
}

TEST(ReplyMutation, TheReplyLineParserTakesAnyText) {
    Mutator mutator(kSeed);
    int wellFormed = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring line = TextOf(mutator.Mutate(ValidReplies()));
        CmdReply reply;
        if (reply.Parse(line)) {
            ++wellFormed;
            for (int i = -1; i <= reply.GetParamCount(); ++i) {
                reply.GetParamInt(i);
            }
        }
    }
    // Many mutations leave the reply readable (those that break a quote or the count do not): a
    // parser that refused everything would pass the rounds above without being tested by them.
    EXPECT_GT(wellFormed, kRounds / 20);
}

TEST(ReplyMutation, RecordCommandsOverAGarbledLineEndWithACode) {
    auto script = std::make_shared<QuorviScript>();
    Mutator mutator(kSeed + 1);
    script->respond = [&mutator](const std::wstring&) {
        // Whatever came before, a final token follows, and then the command's own reply (a
        // garbled reply that names another command is skipped), so no round waits for its
        // time-out.
        return std::vector<std::wstring>{TextOf(mutator.Mutate(ValidReplies())) + L"\x01",
                                         L"\r\nOK\r\n",
                                         L"\r\nAT+WCUSTCR=\"PB\",2,0,0,0\r\n\r\nOK\r\n"};
    };
    CPortLink link(ScriptedFactory(script));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed + 1) + " round " + std::to_string(round));
        CmdReply reply;
        const int result = link.RunCustom(L"PB", 2, 0, CmdParamList(), reply, 1000);
        ASSERT_TRUE(result == 0 || result == kResultBadReply) << result;
    }
}

} // namespace
