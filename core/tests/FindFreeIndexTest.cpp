/*
 * Tests how CRecordCommands::FindFreeIndex finds a free phone-book index. It asks the phone for
 * the next used index from each position in turn and returns the first gap it finds, along with
 * whether the walk ran past the last used index. The walk ends on a reply that does not move
 * forward, on an error, or when the abort check fails. Most cases run against a SimulatedPhone
 * whose storage holds chosen indices, and the commands it received are compared in order; one test
 * uses canned Quorvi replies instead.
 */
#include "RecordCommands.h"

#include "RecordVocabulary.h"
#include "ResultCodes.h"
#include "ScriptedQuorvi.h"
#include "SimulatedPhone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSearchTimeoutMs = 1000;
// The kind and sub of this command choose which query FindFreeIndex sends for each step of the
// walk.
constexpr RecordCommand kNextUsed = pb_sms::kNextUsedIndex;

// freeIndex starts at -2, not the -1 that means no free index, so a call that never writes its
// out-parameter fails the comparison.
struct Search {
    int result = -1;
    int freeIndex = -2;
    int endReached = -1;
};

// Runs the search over the phone book with a fixed command and timeout, and collects the return
// value and both out-parameters in one Search.
Search FindIn(CRecordCommands& commands, int start, int stop) {
    Search search;
    search.result = commands.FindFreeIndex(kCategoryPb, kNextUsed.kind, kNextUsed.sub, start, stop,
                                           kSearchTimeoutMs, search.freeIndex, search.endReached);
    return search;
}

TEST(FindFreeIndex, WalksTheUsedIndicesToTheFirstGap) {
    // Traces from the table: used {1,2,3,5} from 0 asks at 0, 1, 2 and 3, and the answer 5 leaves
    // 4 free before the end. Used {1,2} asks at 2, finds nothing after it, and gives 3 with
    // endReached 1. Used {4,9} gives 1 after a single query, because the next used index, 4, is
    // not 1. With 1 to 5 used and stop 5, the answer to 4 reaches the stop, so there is no free
    // index.
    const struct {
        std::vector<int32_t> used;
        int start, stop;
        int freeIndex, endReached;
        std::vector<std::string> sent;
    } cases[] = {
        {{1, 2, 3, 5},
         0,
         10,
         4,
         0,
         {"AT+WCUSTC=\"PB\",1,2,1,0", "AT+WCUSTC=\"PB\",1,2,1,1", "AT+WCUSTC=\"PB\",1,2,1,2",
          "AT+WCUSTC=\"PB\",1,2,1,3"}},
        {{1, 2},
         0,
         10,
         3,
         1,
         {"AT+WCUSTC=\"PB\",1,2,1,0", "AT+WCUSTC=\"PB\",1,2,1,1", "AT+WCUSTC=\"PB\",1,2,1,2"}},
        {{}, 0, 10, 1, 1, {"AT+WCUSTC=\"PB\",1,2,1,0"}},
        {{4, 9}, 0, 10, 1, 0, {"AT+WCUSTC=\"PB\",1,2,1,0"}},
        // The next record of a writer starts from the index it gave the last one.
        {{1, 2, 3, 5}, 4, 10, 6, 1, {"AT+WCUSTC=\"PB\",1,2,1,4", "AT+WCUSTC=\"PB\",1,2,1,5"}},
        // Used without a gap up to the stop index: no free index.
        {{1, 2, 3, 4, 5},
         0,
         5,
         -1,
         0,
         {"AT+WCUSTC=\"PB\",1,2,1,0", "AT+WCUSTC=\"PB\",1,2,1,1", "AT+WCUSTC=\"PB\",1,2,1,2",
          "AT+WCUSTC=\"PB\",1,2,1,3", "AT+WCUSTC=\"PB\",1,2,1,4"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh phone whose PbMe storage is emptied and then filled with
        // one-field records at exactly the listed indices.
        CSimPhone contents = BuildLinkTestPhone();
        contents.Storage(kStoragePbMe).EraseAll();
        for (int32_t index : c.used) {
            contents.Storage(kStoragePbMe).Put(index, {{1, L"x"}});
        }
        SimulatedPhone phone(std::move(contents));
        CPortLink link(phone.Factory());
        ASSERT_EQ(link.SetPort(L"COM7"), 0);
        ASSERT_EQ(link.OpenPort(), 0);
        // The abort check returns 0 every time, so only the phone's answers end this walk.
        CRecordCommands commands(link, [] { return 0; });
        const Search search = FindIn(commands, c.start, c.stop);
        SCOPED_TRACE(testing::PrintToString(c.used));
        EXPECT_EQ(search.result, 0);
        EXPECT_EQ(search.freeIndex, c.freeIndex);
        EXPECT_EQ(search.endReached, c.endReached);
        // TakeCommands hands over the commands received since it was last called, so each
        // comparison sees only this case's queries.
        EXPECT_EQ(phone.TakeCommands(), c.sent);
    }
}

// A phone whose next-used answer does not move past the index asked about would keep the walk
// asking the same question for ever.
TEST(FindFreeIndex, EndsWhenThePhoneStopsAdvancing) {
    // From start 3, an answer of 3 (the same index) and an answer of 2 (behind it) both fail to
    // advance, so the walk stops with kResultBadReply after a single query.
    for (const wchar_t* next : {L"3", L"2"}) {
        auto script = std::make_shared<QuorviScript>();
        script->respond = [next](const std::wstring&) {
            return std::vector<std::wstring>{L"\r\nAT+WCUSTCR=\"PB\",1,2,0,1," +
                                             std::wstring(next) + L"\r\n\r\nOK\r\n"};
        };
        CPortLink link(ScriptedFactory(script));
        CRecordCommands commands(link, [] { return 0; });
        const Search search = FindIn(commands, 3, 10);
        EXPECT_EQ(search.result, kResultBadReply) << next;
        EXPECT_EQ(search.freeIndex, -1);
        EXPECT_EQ(script->sent.size(), 1u);
    }
}

TEST(FindFreeIndex, StopsAtTheFirstFailureOrAbort) {
    SimulatedPhone phone;
    CPortLink link(phone.Factory());
    ASSERT_EQ(link.SetPort(L"COM7"), 0);
    ASSERT_EQ(link.OpenPort(), 0);
    int checks = 0;
    // The abort check succeeds on its first call and returns kResultAborted on its second, and by
    // then two commands have reached the phone.
    CRecordCommands aborting(link, [&checks] { return ++checks == 2 ? kResultAborted : 0; });
    Search search = FindIn(aborting, 0, 10);
    EXPECT_EQ(search.result, kResultAborted);
    EXPECT_EQ(search.freeIndex, -1);
    EXPECT_EQ(phone.TakeCommands().size(), 2u);

    // With this fault rule added, the same walk ends with kResultBadReply after two commands.
    // TakeCommands was emptied above, so the count covers only this run.
    phone.Device().Responder().Faults().AddRule({SimFault::kError, "AT+WCUSTC", 1, 1});
    CRecordCommands failing(link, [] { return 0; });
    search = FindIn(failing, 0, 10);
    EXPECT_EQ(search.result, kResultBadReply);
    EXPECT_EQ(search.freeIndex, -1);
    EXPECT_EQ(phone.TakeCommands().size(), 2u);
}

} // namespace
