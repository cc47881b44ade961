// The record-command syntax: what parses, into what, and what is refused.
#include "SimRecordCommand.h"

#include "SimCaseName.h"

#include <gtest/gtest.h>

namespace {

TEST(SimRecordCommand, ParsesCategoryKindSubAndTypedParameters) {
    SimRecordCommand_s command;
    // After category, kind and sub, the 5 counts the parameters that follow: 2, 1, 0, "+12" and
    // -4. Index 5 is past the list, so IsNumber answers false.
    ASSERT_TRUE(ParseRecordCommand("\"SMS\",5,0,5,2,1,0,\"+12\",-4", command));
    EXPECT_EQ(command.category, "SMS");
    EXPECT_EQ(command.kind, 5);
    EXPECT_EQ(command.sub, 0);
    ASSERT_EQ(command.params.size(), 5u);
    EXPECT_TRUE(command.IsNumber(0));
    EXPECT_EQ(command.params[1].number, 1);
    EXPECT_TRUE(command.IsText(3));
    EXPECT_EQ(command.params[3].text, "+12");
    EXPECT_EQ(command.params[4].number, -4);
    EXPECT_FALSE(command.IsNumber(5));
}

TEST(SimRecordCommand, TextMayHoldCommasAndBeEmpty) {
    SimRecordCommand_s command;
    // Inside quotes a comma belongs to the text, and two adjacent quotes give an empty text.
    ASSERT_TRUE(ParseRecordCommand("\"NP\",2,0,2,\"a,b\",\"\"", command));
    EXPECT_EQ(command.params[0].text, "a,b");
    EXPECT_EQ(command.params[1].text, "");
}

// A refused argument string, named for the test output.
struct RefusedCase {
    const char* name;
    const char* arguments;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case breaks one rule. The category must be quoted and not empty, and nine characters is too
// long. The count must be present, not negative and match the parameters. A number takes no space,
// bare minus, trailing text or ten digits. Text needs a closing quote and may hold no quote.
const RefusedCase kRefused[] = {
    {"empty", ""},
    {"category unquoted", "PB,1,0,0"},
    {"category empty", "\"\",1,0,0"},
    {"category too long", "\"ABCDEFGHI\",1,0,0"},
    {"category unterminated", "\"PB,1,0,0"},
    {"count missing", "\"PB\",1,0"},
    {"negative count", "\"PB\",1,0,-1"},
    {"more parameters than counted", "\"PB\",1,2,1,0,5"},
    {"fewer parameters than counted", "\"PB\",1,2,2,0"},
    {"text unterminated", "\"PB\",2,0,1,\"abc"},
    {"trailing comma", "\"PB\",1,0,0,"},
    {"space before number", "\"PB\",1, 0,0"},
    {"ten digits", "\"PB\",1234567890,0,0"},
    {"minus alone", "\"PB\",-,0,0"},
    {"text after number", "\"PB\",1,0,1,5x"},
    {"quote inside text", "\"PB\",2,0,1,\"a\"b\""},
};

class SimRecordCommandRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(SimRecordCommandRefused, IsNotACommand) {
    SimRecordCommand_s command;
    EXPECT_FALSE(ParseRecordCommand(GetParam().arguments, command)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Sim, SimRecordCommandRefused, testing::ValuesIn(kRefused),
                         SimCaseName<RefusedCase>);

TEST(SimRecordCommand, DecimalsOfNineDigitsAtMost) {
    int32_t value = 0;
    // Nine digits is the most accepted, so 999999999 passes and 1000000000 is refused. A leading
    // minus is allowed, but a plus, an empty string or a trailing space is not.
    EXPECT_TRUE(ParseDecimal("999999999", value));
    EXPECT_EQ(value, 999999999);
    EXPECT_TRUE(ParseDecimal("-7", value));
    EXPECT_EQ(value, -7);
    EXPECT_FALSE(ParseDecimal("1000000000", value));
    EXPECT_FALSE(ParseDecimal("", value));
    EXPECT_FALSE(ParseDecimal("+1", value));
    EXPECT_FALSE(ParseDecimal("1 ", value));
}

TEST(SimReplyLine, CountsItsParameters) {
    // The text lists category, kind, sub and status, then the parameter count kept from the Add
    // calls. Here that is 0 with none, and 3 after three adds.
    CSimReplyLine empty("NP", 3, 0, 4);
    EXPECT_EQ(empty.Text(), "AT+WCUSTCR=\"NP\",3,0,4,0");
    CSimReplyLine line("PB", 2, 0, 0);
    line.AddNumber(3);
    line.AddNumber(1);
    line.AddText("Bob");
    EXPECT_EQ(line.Text(), "AT+WCUSTCR=\"PB\",2,0,0,3,3,1,\"Bob\"");
}

} // namespace
