#include "CmdReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CmdReply, ParsesTheFieldsOfAReplyLine) {
    const struct {
        const wchar_t* line;
        bool wellFormed;
        const wchar_t* category;
        int kind, sub, status;
        std::vector<std::wstring> params;
    } cases[] = {
        {L"AT+WCUSTCR=\"PB\",1,0,0,2,\"a\",\"b\"", true, L"PB", 1, 0, 0, {L"a", L"b"}},
        {L"AT+WCUSTCR=\"PB\",1,0,0,3,\"a\",\"b\"", false, L"PB", 1, 0, 0, {L"a", L"b"}},
        {L"AT+WCUSTCR=\"PB\",1,0,0", false, L"", -1, -1, 0, {}},
        {L"AT+WCUSTCR=\"PB\",1,0,0,2,\"a\",\"b\"  \r\n", true, L"PB", 1, 0, 0, {L"a", L"b"}},
        {L"\r\nAT+WCUSTCR=\"NP\",2,1,5,1,7\r\n", true, L"NP", 2, 1, 5, {L"7"}},
        {L"AT+WCUSTCR=\"SMS\",x,0,201,0", true, L"SMS", 0, 0, 201, {}},
        // Empty fields inside are kept, a trailing empty one is dropped.
        {L"AT+WCUSTCR=\"CH\",1,0,0,3,\"\",,\"x\"", true, L"CH", 1, 0, 0, {L"", L"", L"x"}},
        {L"AT+WCUSTCR=\"CLD\",1,0,0,1,\"a\",", true, L"CLD", 1, 0, 0, {L"a"}},
        // A comma inside quotes splits the value (phone text crosses coded), and leaves two
        // halves, each with a quote that does not close: not a well-formed reply.
        {L"AT+WCUSTCR=\"PB\",2,0,0,2,\"a,b\"", false, L"PB", 2, 0, 0, {L"\"a", L"b\""}},
        // A lone quote is not unquoted, and opens without closing.
        {L"AT+WCUSTCR=\",1,0,0,1,\"", false, L"\"", 1, 0, 0, {L"\""}},
        // The last value cut short on its way, its count still right.
        {L"AT+WCUSTCR=\"NP\",1,0,0,5,1,0,\"1\",1,\"Hello wor",
         false,
         L"NP",
         1,
         0,
         0,
         {L"1", L"0", L"1", L"1", L"\"Hello wor"}},
        {L"AT+WCUSTCR=\"NP\",1,0,0,3,1,1,Hello\"", false, L"NP", 1, 0, 0, {L"1", L"1", L"Hello\""}},
        {L"AT+WCUSTCR=\"NP\",1,0,0,3,1,1,\"\"", true, L"NP", 1, 0, 0, {L"1", L"1", L""}},
        {L"+WCUSTCR=\"PB\",1,0,0,0", false, L"", -1, -1, 0, {}},
    };
    for (const auto& c : cases) {
        CmdReply reply;
        EXPECT_EQ(reply.Parse(c.line), c.wellFormed) << c.line;
        EXPECT_EQ(reply.GetCategory(), c.category) << c.line;
        EXPECT_EQ(reply.GetKind(), c.kind) << c.line;
        EXPECT_EQ(reply.GetSub(), c.sub) << c.line;
        EXPECT_EQ(reply.GetStatus(), c.status) << c.line;
        ASSERT_EQ(reply.GetParamCount(), static_cast<int>(c.params.size())) << c.line;
        for (int i = 0; i < reply.GetParamCount(); ++i) {
            EXPECT_EQ(reply.GetParam(i), c.params[i]) << c.line;
        }
    }
}

TEST(CmdReply, AMissingParameterReadsAsEmptyAndAsZero) {
    CmdReply reply;
    ASSERT_TRUE(reply.Parse(L"AT+WCUSTCR=\"PB\",1,2,0,2,17,\"x\""));
    EXPECT_EQ(reply.GetParamInt(0), 17);
    EXPECT_EQ(reply.GetParamInt(1), 0);
    EXPECT_EQ(reply.GetParam(2), L"");
    EXPECT_EQ(reply.GetParam(-1), L"");
    EXPECT_EQ(reply.GetParamInt(2), 0);
    reply.ClearParams();
    EXPECT_EQ(reply.GetParamCount(), 0);
}

} // namespace
