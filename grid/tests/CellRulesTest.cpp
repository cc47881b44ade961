// The window-free rules: pasted-text splitting, bounded reading of a clipboard block, the record
// grid's text corrections, link words, and how rows fall onto printed pages.
#include "CellRules.h"
#include "ClipboardText.h"
#include "PrintLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using Lines = std::vector<std::vector<std::wstring>>;

// Traced cases: a trailing CR LF leaves an empty last line, a trailing comma adds no field but
// ",," adds an empty one, spaces around a field are trimmed, quotes keep commas, tabs, line breaks
// and inner spaces, "" inside quotes is one quote, text after a closing quote joins the field, and
// an unclosed quote is kept as text while splitting goes on.
TEST(PastedText, SplitsLinesAtLineFeedsAndFieldsAtTabsAndCommas) {
    struct Case {
        const wchar_t* text;
        Lines lines;
    };
    const Case cases[] = {
        {L"x,y", {{L"x", L"y"}}},
        {L"a\tb\r\nc\td\r\n", {{L"a", L"b"}, {L"c", L"d"}, {}}},
        {L"a,b,", {{L"a", L"b"}}},
        {L"a,,b", {{L"a", L"", L"b"}}},
        {L"a\n\nb", {{L"a"}, {}, {L"b"}}},
        {L"  padded  \t x ", {{L"padded", L"x"}}},
        {L"", {{}}},
        {L"\"a, b\"\t\" c\r\nd \"", {{L"a, b", L" c\r\nd "}}},
        {L"\"say \"\"hi\"\"\",x", {{L"say \"hi\"", L"x"}}},
        {L"  \"q\" tail ,x", {{L"qtail", L"x"}}},
        {L"\"never closed,x\ny", {{L"\"never closed", L"x"}, {L"y"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitPastedText(c.text), c.lines) << c.text;
    }
}

// Whatever a field holds, CopiedField must wrap it so splitting returns it unchanged between its
// neighbours, whether it sits mid-line or ends a line; plain text needs no wrapping.
TEST(PastedText, ACopiedFieldComesBackWhateverItHolds) {
    const std::wstring texts[] = {
        L"plain", L"", L"1, Main Street", L"line one\r\nline two", L"only\nLF", L"tab\there",
        L"say \"hi\"", L"\"", L"  padded  ", L"trailing ", L"\"quoted, with comma\"\r\n",
    };
    for (const std::wstring& text : texts) {
        const std::wstring copied =
            L"left\t" + CopiedField(text) + L"\tright\r\n" + CopiedField(text) + L"\tend";
        EXPECT_EQ(SplitPastedText(copied), (Lines{{L"left", text, L"right"}, {text, L"end"}}))
            << text;
    }
    EXPECT_EQ(CopiedField(L"plain"), L"plain");
}

TEST(PastedText, BlockIsReadUpToItsZeroAndNeverPastItsEnd) {
    HGLOBAL terminated = NewUnicodeBlock(L"abc");
    EXPECT_EQ(TextOfUnicodeBlock(terminated), L"abc");
    GlobalFree(terminated);

    // A block whose text has no terminating zero: the reading stops at the block's end.
    HGLOBAL unterminated = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    std::memcpy(GlobalLock(unterminated), L"wxyz", 4 * sizeof(wchar_t));
    GlobalUnlock(unterminated);
    // Only the first four characters and an upper bound are checked: whatever follows the block's
    // last character is never counted.
    EXPECT_EQ(TextOfUnicodeBlock(unterminated).substr(0, 4), L"wxyz");
    EXPECT_LE(TextOfUnicodeBlock(unterminated).size(), GlobalSize(unterminated) / sizeof(wchar_t));
    GlobalFree(unterminated);

    // An odd byte at the end is not half read.
    HGLOBAL odd = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memset(GlobalLock(odd), 'A', 3);
    GlobalUnlock(odd);
    // Three bytes hold one whole UTF-16 unit and a stray byte, so at most one character comes
    // back.
    EXPECT_LE(TextOfUnicodeBlock(odd).size(), 1u);
    GlobalFree(odd);

    EXPECT_EQ(TextOfUnicodeBlock(nullptr), L"");
}

// The return value says whether the text changed; empty text counts as below the minimum, and a
// bound that is off is ignored whatever its value, e.g. -7 with minimum -3 becomes "-3" although
// the maximum is 0.
TEST(RecordCellRules, NumberTextIsClampedIntoItsRange) {
    struct Case {
        const wchar_t* text;
        bool minimumOn;
        int minimum;
        bool maximumOn;
        int maximum;
        const wchar_t* result;
        bool changed;
    };
    const Case cases[] = {
        {L"0", true, 1, true, 100, L"1", true},
        {L"250", true, 1, true, 100, L"100", true},
        {L"", true, 1, true, 100, L"1", true},
        {L"42", true, 1, true, 100, L"42", false},
        {L"-5", false, INT_MIN, true, 100, L"-5", false},
        {L"500", true, 1, false, INT_MAX, L"500", false},
        {L"-7", true, -3, false, 0, L"-3", true},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(ClampNumberText(text, c.minimumOn, c.minimum, c.maximumOn, c.maximum), c.changed)
            << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// The euro text keeps all 100 characters under the 160 limit, while one CJK character switches the
// cut to the UCS-2 limit of 70; a UCS-2 limit of -1 falls back to half the field's limit, 80.
TEST(RecordCellRules, TextNeedingUcs2IsCutToItsShorterLimit) {
    const std::wstring gsm(100, L'a');
    const std::wstring gsmEuro = std::wstring(99, L'a') + L"\u20AC";
    const std::wstring chinese = std::wstring(99, L'a') + L"\u4E2D";
    struct Case {
        std::wstring text;
        int limit;
        int ucs2Limit;
        size_t length;
    };
    const Case cases[] = {
        {gsm, 160, 70, 100},
        {gsmEuro, 160, 70, 100},
        {chinese, 160, 70, 70},
        {std::wstring(200, L'b'), 160, 70, 160},
        // Without a UCS-2 limit of its own the field's limit still holds, halved for UCS-2.
        {std::wstring(200, L'b'), 160, -1, 160},
        {chinese, 160, -1, 80},
        // A cut never splits a surrogate pair.
        {L"ab\U0001F600c", 6, 3, 2},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        // The return value says whether anything was cut, i.e. whether the expected length differs
        // from the input's.
        EXPECT_EQ(LimitCellText(text, c.limit, c.ucs2Limit), c.length != c.text.size());
        EXPECT_EQ(text, c.text.substr(0, c.length));
    }
}

TEST(LinkCellRules, TheWordUnderAnIndexIsALinkOnlyWhenItHasAPrefix) {
    const std::wstring text = L"see www.example.org now";
    EXPECT_TRUE(TextHasLink(text));
    EXPECT_FALSE(TextHasLink(L"WWW.upper.case"));
    EXPECT_EQ(LinkWordAt(text, 0), L"");
    EXPECT_EQ(LinkWordAt(text, 4), L"www.example.org");
    EXPECT_EQ(LinkWordAt(text, 10), L"www.example.org");
    EXPECT_EQ(LinkWordAt(text, 20), L"");
    EXPECT_EQ(LinkWordAt(L"mailto:a@b.c", 3), L"mailto:a@b.c");
    EXPECT_EQ(LinkWordAt(text, 99), L"");
}

// Starts are the indices of each page's first row; with pages of 100, 40+40 fits and a third 40
// would make 120, so the second page starts at row 2, and 50+50 fills a page exactly.
TEST(PrintLayout, RowsFallOntoPagesByHeight) {
    struct Case {
        std::vector<int> heights;
        int pageHeight;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {{}, 100, {0}},
        {{20, 20, 20}, 100, {0}},
        {{40, 40, 40, 40}, 100, {0, 2}},
        {{150, 20}, 100, {0, 1}},      // a row taller than a page has a page of its own
        {{20, 150, 20}, 100, {0, 1, 2}},
        {{50, 50, 50}, 100, {0, 2}},   // exactly full pages
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintPageStarts(c.heights, c.pageHeight), c.starts);
    }
}
