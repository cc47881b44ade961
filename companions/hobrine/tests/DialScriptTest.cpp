/*
 * Checks ParseDialScript: comma-separated states, each with an optional error after a colon,
 * "wait" and "drop" steps, spaces around pieces ignored, and parsing stopping at the first
 * malformed piece.
 */
#include "DialScript.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// state, error, wait for the test, the connection dropped
using Steps = std::vector<std::tuple<long, long, bool, bool>>;

struct ScriptCase {
    const wchar_t* script;
    Steps steps;
};

// " 0 , 2 : 678 " gives state 2 with error 678; wait and drop steps carry state 0 and error 0.
const ScriptCase kScripts[] = {
    {L"0,1,2,8192",
     {{0, 0, false, false}, {1, 0, false, false}, {2, 0, false, false}, {8192, 0, false, false}}},
    {L" 0 , 2 : 678 ", {{0, 0, false, false}, {2, 678, false, false}}},
    {L"", {}},
    {L"8192, wait ,8193", {{8192, 0, false, false}, {0, 0, true, false}, {8193, 0, false, false}}},
    {L"8192,wait, drop", {{8192, 0, false, false}, {0, 0, true, false}, {0, 0, false, true}}},
    // A piece that is no number ends the script there.
    {L"0,x,8192", {{0, 0, false, false}}},
    {L"0,1:2:3,8192", {{0, 0, false, false}}},
    {L"0,:5,8192", {{0, 0, false, false}}},
    {L"0,wait:5,8192", {{0, 0, false, false}}},
    {L"0,drop:5,8192", {{0, 0, false, false}}},
};

// Steps are flattened into tuples so that one EXPECT_EQ compares the whole script, and the trace
// names the failing script.
TEST(DialScript, ReadsStatesAndErrors) {
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.script)));
        Steps steps;
        for (const DialStep& step : ParseDialScript(c.script)) {
            steps.emplace_back(step.state, step.error, step.waitForTest, step.dropsConnection);
        }
        EXPECT_EQ(c.steps, steps);
    }
}

} // namespace
