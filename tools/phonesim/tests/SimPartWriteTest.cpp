// A record written in parts comes back exactly as the same record written in one command.
#include "SimTestPhone.h"
#include "SimWireText.h"

#include "SimCaseName.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int32_t, std::string>>;

// Cuts every wire value into pieces of at most `piece` characters and sends each piece as its
// own part under the value's field id, the way long values are spread over commands.
std::string SendInParts(CSimSession& session, const std::string& head, const Pairs& pairs,
                        size_t piece) {
    std::vector<std::pair<int32_t, std::string>> parts;
    for (const auto& [id, wire] : pairs) {
        // The at == 0 test gives an empty value one empty part. A 13-character value with piece 5
        // yields parts of 5, 5 and 3 characters.
        for (size_t at = 0; at == 0 || at < wire.size(); at += piece) {
            parts.push_back({id, wire.substr(at, piece)});
        }
    }
    std::string reply;
    // Each part command carries 4, the total part count and the one-based part number, then the
    // field id and text. Only the last reply is kept.
    for (size_t j = 0; j < parts.size(); ++j) {
        reply =
            session.Send(head + ",4," + std::to_string(parts.size()) + "," + std::to_string(j + 1) +
                         "," + std::to_string(parts[j].first) + ",\"" + parts[j].second + "\"");
    }
    return reply;
}

std::string SendWhole(CSimSession& session, const std::string& head, const Pairs& pairs) {
    // The count is two per field, an id and a text, so three fields send 6.
    std::string command = head + "," + std::to_string(pairs.size() * 2);
    for (const auto& [id, wire] : pairs) {
        command += "," + std::to_string(id) + ",\"" + wire + "\"";
    }
    return session.Send(command);
}

const std::wstring kName = L"Zo\u00eb \u00c5ngstr\u00f6m \u4e2d\u6587, \"quoted\"";

TEST(SimPartWrite, PiecesJoinBackIntoTheWholeRecord) {
    Pairs pairs = {{0, "0"}, {1, EncodeWireText(kName, true)}, {2, "+4930123456"}};
    for (size_t piece : {1u, 2u, 5u, 7u}) {
        SCOPED_TRACE(piece);
        CSimSession inParts;
        CSimSession whole;
        // The reply names index 2, the lowest free slot of PB/ME, since the test phone uses
        // records 1 and 3.
        EXPECT_EQ(SendInParts(inParts, "AT+WCUSTC=\"PB\",3,1", pairs, piece),
                  RecordReply("\"PB\",3,1,0,1,2"));
        SendWhole(whole, "AT+WCUSTC=\"PB\",3,0", pairs);
        // Reading record 2 from both sessions must give identical bytes, so the joined record
        // cannot be told from one written whole.
        EXPECT_EQ(inParts.Send("AT+WCUSTC=\"PB\",2,0,1,2"), whole.Send("AT+WCUSTC=\"PB\",2,0,1,2"));
        EXPECT_EQ(inParts.Phone().Storage(kStoragePbMe).Find(2)->at(1), kName);
    }
}

TEST(SimPartWrite, SmsSentInPartsArrivesWhole) {
    std::wstring text(500, L'\u00e9');
    Pairs pairs = {{0, "+49301"}, {1, "2"}, {2, EncodeWireText(text, true)}};
    CSimSession session;
    session.Send("AT+WCUSTC=\"SMS\",0,1,1,1");
    EXPECT_EQ(SendInParts(session, "AT+WCUSTC=\"SMS\",5,0", pairs, 396),
              RecordReply("\"SMS\",5,0,0,0"));
    ASSERT_EQ(session.Phone().SentSms().size(), 1u);
    EXPECT_EQ(session.Phone().SentSms()[0].text, text);
    EXPECT_EQ(session.Phone().SentSms()[0].coding, 2);
}

TEST(SimPartWrite, IntermediatePartsAnswerWithoutParameters) {
    CSimSession session;
    // Parts 1 and 2 of 3 answer status 0 with no parameters, and the notepad still holds only
    // record 2. The third part stores "ab" and "cd" joined and answers with index 1.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",2,1,4,3,1,0,\"0\""), RecordReply("\"NP\",2,1,0,0"));
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",2,1,4,3,2,1,\"ab\""), RecordReply("\"NP\",2,1,0,0"));
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Used(), 1)
        << "nothing stored before the end";
    EXPECT_EQ(session.Send("AT+WCUSTC=\"NP\",2,1,4,3,3,1,\"cd\""), RecordReply("\"NP\",2,1,0,1,1"));
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Find(1)->at(1), L"abcd");
}

// A part sequence that must be refused, named for the test output.
struct BrokenSequence {
    const char* name;
    std::vector<std::string> parts;
};

// Lets gtest print a case by its name.
void PrintTo(const BrokenSequence& c, std::ostream* os) {
    *os << c.name;
}

// The sequences break in these ways: part 2 skipped, part 2 sent twice, the total falling from 3
// to 2, a part number above the total, and part 0.
const BrokenSequence kBrokenSequences[] = {
    {"part skipped", {"2,1,4,3,1,0,\"0\"", "2,1,4,3,3,1,\"x\""}},
    {"part repeated", {"2,1,4,3,1,0,\"0\"", "2,1,4,3,2,1,\"x\"", "2,1,4,3,2,1,\"y\""}},
    {"total changes", {"2,1,4,3,1,0,\"0\"", "2,1,4,2,2,1,\"x\""}},
    {"part beyond total", {"2,1,4,2,3,1,\"x\""}},
    {"part 0", {"2,1,4,2,0,1,\"x\""}},
};

class SimPartWriteBroken : public testing::TestWithParam<BrokenSequence> {};

TEST_P(SimPartWriteBroken, StoresNothingAndSaysSo) {
    CSimSession session;
    std::string last;
    for (const std::string& part : GetParam().parts) {
        last = session.Send("AT+WCUSTC=\"NP\"," + part);
    }
    // Every broken sequence ends in status 3 with no parameters, and the notepad keeps only its
    // original record.
    EXPECT_EQ(last, RecordReply("\"NP\",2,1,3,0"));
    EXPECT_EQ(session.Phone().Storage(kStorageNotepad).Used(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sim, SimPartWriteBroken, testing::ValuesIn(kBrokenSequences),
                         SimCaseName<BrokenSequence>);

TEST(SimPartWrite, PartsOfAnotherStorageDoNotJoin) {
    CSimSession session;
    session.Send("AT+WCUSTC=\"PB\",3,1,4,2,1,0,\"0\"");
    session.Send("AT+WCUSTC=\"PB\",0,1,1,1");
    // Another PB command between part 1 and part 2 ends the pending write, so part 2 is refused
    // with status 3.
    EXPECT_EQ(session.Send("AT+WCUSTC=\"PB\",3,1,4,2,2,1,\"x\""), RecordReply("\"PB\",3,1,3,0"));
}

} // namespace
