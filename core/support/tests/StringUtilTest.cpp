/*
 * Table-driven and direct checks of the string helpers: splitting on a set of separator
 * characters, printf-style formatting into a wide string, bounds-checked indexing, rounded-up
 * division and small parsers. Also covered are WithNumber and WithValues, which fill placeholders
 * in order and leave all other text as it stands.
 */
#include "StringUtil.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// separators is a set of single characters, so ":;" splits at either one and "//" acts like "/".
struct SplitCase {
    const wchar_t* text;
    const wchar_t* separators;
    std::vector<std::wstring> pieces;
};

// Pieces lose surrounding spaces, tabs and newlines, but an inner CR stays. One trailing separator
// adds no empty piece while two add one. Whitespace-only text gives nothing, and empty separators
// leave the text whole. A run of spaces yields no empty piece, where a run of commas does.
const SplitCase kSplitCases[] = {
    {L"a, b,,c", L",", {L"a", L"b", L"", L"c"}},
    {L"a,", L",", {L"a"}},
    {L"a,,", L",", {L"a", L""}},
    {L",a", L",", {L"", L"a"}},
    {L"", L",", {}},
    {L" \t\n", L",", {}},
    {L"  x  ", L",", {L"x"}},
    {L"a/b//c", L"//", {L"a", L"b", L"", L"c"}},
    {L"12:30;45", L":;", {L"12", L"30", L"45"}},
    {L"a\r,b", L",", {L"a\r", L"b"}},
    {L"abc", L"", {L"abc"}},
    {L"\"Name\"  \"Mobile\"\t", L" ", {L"\"Name\"", L"\"Mobile\""}},
};

TEST(SplitString, TableOfTexts) {
    for (const SplitCase& c : kSplitCases) {
        // Seeded so the test shows that earlier contents are replaced.
        std::vector<std::wstring> out = {L"left over"};
        SplitString(c.text, out, c.separators);
        EXPECT_EQ(out, c.pieces) << "text: \"" << testing::PrintToString(std::wstring(c.text))
                                 << "\"";
    }
}

TEST(FormatString, WideTextsNumbersAndLongResults) {
    EXPECT_EQ(FormatString(L"FieldDef/%s", L"Name"), L"FieldDef/Name");
    EXPECT_EQ(FormatString(L"COM%d", 12), L"COM12");
    EXPECT_EQ(FormatString(L"[%.3f] %s", 1.5, L"\u00e9\u4f60"), L"[1.500] \u00e9\u4f60");
    EXPECT_EQ(FormatString(L"=%02X", 0xAB), L"=AB");
    EXPECT_EQ(FormatString(L""), L"");
    const std::wstring longText(5000, L'x');
    // A 5001-character result comes back whole.
    EXPECT_EQ(FormatString(L"%s!", longText.c_str()), longText + L"!");
}

// Negative and past-the-end indexes give an empty text instead of failing.
TEST(GetAtSafe, OutsideTheArrayIsEmpty) {
    const std::vector<std::wstring> array = {L"a", L"b"};
    EXPECT_EQ(GetAtSafe(array, 0), L"a");
    EXPECT_EQ(GetAtSafe(array, 1), L"b");
    EXPECT_EQ(GetAtSafe(array, -1), L"");
    EXPECT_EQ(GetAtSafe(array, 2), L"");
    EXPECT_EQ(GetAtSafe({}, 0), L"");
}

// 160 by 153 is 1 remainder 7, which rounds up to 2. A zero divisor gives 0.
TEST(DivRoundUp, PartsOfALongText) {
    EXPECT_EQ(DivRoundUp(160, 153), 2);
    EXPECT_EQ(DivRoundUp(153, 153), 1);
    EXPECT_EQ(DivRoundUp(306, 153), 2);
    EXPECT_EQ(DivRoundUp(0, 153), 0);
    EXPECT_EQ(DivRoundUp(5, 0), 0);
}

TEST(SmallParsers, FindLastOfUnquoteHexAndDecimal) {
    // Returns the index of the last character from the set: '/' sits at index 6 in "C:\\dir/file".
    // It returns -1 when there is none.
    EXPECT_EQ(FindLastOf(L"C:\\dir/file", L"\\/"), 6);
    EXPECT_EQ(FindLastOf(L"file", L"\\/"), -1);
    EXPECT_EQ(FindLastOf(L"", L"\\/"), -1);

    // Only a matched pair of surrounding quotes is removed; a lone or unclosed quote is kept.
    EXPECT_EQ(Unquote(L"\"Name\""), L"Name");
    EXPECT_EQ(Unquote(L"\"\""), L"");
    EXPECT_EQ(Unquote(L"\""), L"\"");
    EXPECT_EQ(Unquote(L"\"open"), L"\"open");
    EXPECT_EQ(Unquote(L"plain"), L"plain");

    // An optional 0x is allowed. "FFFFFFFF" wraps to -1, and longer input keeps only its low 32
    // bits.
    EXPECT_EQ(HexToInt(L"0x1F"), 31);
    EXPECT_EQ(HexToInt(L"1f"), 31);
    EXPECT_EQ(HexToInt(L"1g"), 16);
    EXPECT_EQ(HexToInt(L""), 0);
    EXPECT_EQ(HexToInt(L"FFFFFFFF"), -1);
    EXPECT_EQ(HexToInt(L"123456789ABCDEF0"), static_cast<int>(0x9ABCDEF0u));

    // Leading spaces are skipped, parsing stops at the first non-digit, and the result is clamped
    // to the int range.
    EXPECT_EQ(ParseDecimal(L" 42x"), 42);
    EXPECT_EQ(ParseDecimal(L"-7"), -7);
    EXPECT_EQ(ParseDecimal(L"x"), 0);
    EXPECT_EQ(ParseDecimal(L""), 0);
    EXPECT_EQ(ParseDecimal(L"99999999999"), INT_MAX);
    EXPECT_EQ(ParseDecimal(L"-99999999999"), INT_MIN);
}


// Fills only the first %d; %s and later %d stay as written.
TEST(WithNumber, OnlyTheFirstPlaceholderAndNoOtherConversion) {
    EXPECT_EQ(WithNumber(L"CONNECT to COM%d", 101), L"CONNECT to COM101");
    EXPECT_EQ(WithNumber(L"%d of %d", 3), L"3 of %d");
    EXPECT_EQ(WithNumber(L"%s at COM%d", 4), L"%s at COM4");
    EXPECT_EQ(WithNumber(L"no number", 4), L"no number");
}

// Each %d or %s takes the next value in turn. Inserted values are not scanned again, and %x, "% "
// and a final % stay as written.
TEST(WithValues, FillsThePlaceholdersInTheirOrderAndNothingElse) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> values;
        const wchar_t* filled;
    };
    const Case cases[] = {
        {L"Confirm delete %d:\"%s\"?", {L"3", L"Max"}, L"Confirm delete 3:\"Max\"?"},
        {L"%s : ", {L"Storage"}, L"Storage : "},
        // A value that holds a placeholder is taken as it is.
        {L"%s success.", {L"50%s %d"}, L"50%s %d success."},
        // Placeholders beyond the values, and other conversions, stay.
        {L"%d of %d", {L"1"}, L"1 of %d"},
        {L"%x and 100% %s", {L"more"}, L"%x and 100% more"},
        {L"ends with %", {L"x"}, L"ends with %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithValues(c.text, c.values), c.filled) << testing::PrintToString(c.text);
    }
}

} // namespace
