/*
 * Tests CmdPacker. Add takes id and value pairs, and CmdPacker splits them into numbered commands
 * that GetCommand hands out. Each command holds at most eight pairs, and its pair text stays near
 * kTextLimit, so a long value is cut into pieces under its own id. BuildPackedParams turns one
 * command into a CmdParamList and puts two numbers in front when the record spans several commands
 * or when asked to.
 */
#include "CmdPacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills a fresh vector, so the test sees only what GetCommand writes for command n.
std::vector<SubParam_s> CommandOf(const CmdPacker& packer, int n) {
    std::vector<SubParam_s> pairs;
    packer.GetCommand(n, pairs);
    return pairs;
}

// The pair text of a command as it goes out: ids, commas and quoted values.
size_t PairTextLength(const std::vector<SubParam_s>& pairs) {
    size_t length = 0;
    for (const SubParam_s& pair : pairs) {
        // Adds a comma before every pair but the first, then the id digits, a comma, the value and
        // its two quotes. For id 5 and a 396-character piece that is 1 + 1 + 396 + 2 = 400.
        length += (length == 0 ? 0 : 1) + std::to_wstring(pair.FieldID).size() + 1 +
                  pair.Value.size() + 2;
    }
    return length;
}

// Eight pairs fill a command, so the ninth pair, id 8, opens a second command alone.
TEST(CmdPacker, NineShortPairsNeedTwoCommands) {
    CmdPacker packer;
    for (int id = 0; id < 9; ++id) {
        packer.Add(id, L"v" + std::to_wstring(id));
    }
    ASSERT_EQ(packer.GetCommandCount(), 2);
    EXPECT_EQ(CommandOf(packer, 0).size(), 8u);
    const std::vector<SubParam_s> second = CommandOf(packer, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].FieldID, 8);
    EXPECT_EQ(second[0].Value, L"v8");
}

TEST(CmdPacker, ALongValueIsCutIntoPiecesUnderItsOwnId) {
    const std::wstring value = std::wstring(500, L'a') + std::wstring(500, L'b');
    CmdPacker packer;
    packer.Add(5, value);
    ASSERT_EQ(packer.GetCommandCount(), 3);
    std::wstring joined;
    // The 1000 characters split as 396 + 396 + 208. Every piece keeps id 5, and joined in order
    // the pieces give back the value.
    const size_t expected[] = {396, 396, 208};
    for (int n = 0; n < 3; ++n) {
        const std::vector<SubParam_s> pairs = CommandOf(packer, n);
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].FieldID, 5);
        EXPECT_EQ(pairs[0].Value.size(), expected[n]);
        joined += pairs[0].Value;
    }
    EXPECT_EQ(joined, value);
}

TEST(CmdPacker, ARecordOfManyValuesStaysWithinTheLimitsOfEachCommand) {
    CmdPacker packer;
    packer.Add(0, L"12");
    for (int id = 1; id < 20; ++id) {
        // Lengths of 37 * id % 150 run from 29 to 148 (37, 74, 111, 148, then 35 for id 5), so
        // some values share a command and some are cut.
        packer.Add(id, std::wstring(37 * id % 150, static_cast<wchar_t>(L'a' + id)));
    }
    std::vector<SubParam_s> all;
    for (int n = 0; n < packer.GetCommandCount(); ++n) {
        const std::vector<SubParam_s> pairs = CommandOf(packer, n);
        EXPECT_LE(pairs.size(), 8u) << n;
        // A value cut at the end of a command may take the text one past the limit.
        EXPECT_LE(PairTextLength(pairs), CmdPacker::kTextLimit + 1u) << n;
        all.insert(all.end(), pairs.begin(), pairs.end());
    }
    // Joined in order, the pieces of each id give back its value.
    std::vector<std::wstring> values(20);
    for (const SubParam_s& pair : all) {
        values.at(pair.FieldID) += pair.Value;
    }
    EXPECT_EQ(values[0], L"12");
    for (int id = 1; id < 20; ++id) {
        EXPECT_EQ(values[id], std::wstring(37 * id % 150, static_cast<wchar_t>(L'a' + id)));
    }
}

// An empty value still takes one of the eight pair slots.
TEST(CmdPacker, AnEmptyValueStillAddsAPair) {
    CmdPacker packer;
    for (int i = 0; i < 8; ++i) {
        packer.Add(1, L"");
    }
    EXPECT_EQ(packer.GetCommandCount(), 1);
    packer.Add(2, L"");
    EXPECT_EQ(packer.GetCommandCount(), 2);
    const std::vector<SubParam_s> second = CommandOf(packer, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Value, L"");
}

TEST(CmdPacker, ACommandOutsideTheRecordIsEmpty) {
    CmdPacker packer;
    packer.Add(1, L"x");
    std::vector<SubParam_s> pairs = {{1, L"stale"}};
    // For an index past the end or below zero, GetCommand clears the vector instead of leaving
    // what it held.
    packer.GetCommand(packer.GetCommandCount(), pairs);
    EXPECT_TRUE(pairs.empty());
    pairs = {{1, L"stale"}};
    packer.GetCommand(-1, pairs);
    EXPECT_TRUE(pairs.empty());
}

TEST(CmdPacker, ParametersAreNumberedOnlyForARecordInParts) {
    CmdPacker single;
    single.Add(0, L"5");
    single.Add(1, L"Milk");
    CmdParamList params;
    BuildPackedParams(single, 0, false, params);
    EXPECT_EQ(params.GetText(), L"0,\"5\",1,\"Milk\"");
    EXPECT_EQ(params.GetCount(), 4);
    BuildPackedParams(single, 0, true, params);
    EXPECT_EQ(params.GetText(), L"1,1,0,\"5\",1,\"Milk\"");

    CmdPacker parts;
    parts.Add(1, std::wstring(500, L'x'));
    BuildPackedParams(parts, 1, false, params);
    // 500 characters under id 1 are cut as 396 + 104, so command 1 is the second of two and its
    // text starts with 2,2. Its count of 4 includes those two numbers.
    EXPECT_EQ(params.GetText(), L"2,2,1,\"" + std::wstring(104, L'x') + L"\"");
    EXPECT_EQ(params.GetCount(), 4);
}

} // namespace
