#include "DialScript.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Steps = std::vector<std::pair<long, long>>; // state, error

struct ScriptCase {
    const wchar_t* script;
    Steps steps;
};

const ScriptCase kScripts[] = {
    {L"0,1,2,8192", {{0, 0}, {1, 0}, {2, 0}, {8192, 0}}},
    {L" 0 , 2 : 678 ", {{0, 0}, {2, 678}}},
    {L"", {}},
    // A piece that is no number ends the script there.
    {L"0,x,8192", {{0, 0}}},
    {L"0,1:2:3,8192", {{0, 0}}},
    {L"0,:5,8192", {{0, 0}}},
};

TEST(DialScript, ReadsStatesAndErrors) {
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.script)));
        Steps steps;
        for (const DialStep& step : ParseDialScript(c.script)) {
            steps.emplace_back(step.state, step.error);
        }
        EXPECT_EQ(c.steps, steps);
    }
}

} // namespace
