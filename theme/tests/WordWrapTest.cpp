#include "WordWrap.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels a character.
int Measure(const std::wstring& line) {
    return static_cast<int>(line.size()) * 10;
}

TEST(WordWrap, Lines) {
    struct Case {
        const wchar_t* text;
        int width;
        int lineCount;
        const wchar_t* lines;
    };
    const Case cases[] = {
        {L"Read", 100, 1, L"Read"},
        {L"Read phone book", 100, 3, L"Read\nphone\nbook"}, // ends at the last space
        {L"one two three four", 60, 4, L"one\ntwo\nthree \nfour"}, // a space that reaches the width stays
        {L"Synchronisation", 60, 3, L"Synch\nronis\nation"}, // cut one character early
        {L"a\r\nb\nc\rd", 100, 4, L"a\nb\nc\nd"},             // forced breaks
        {L"a\n\nb", 100, 3, L"a\n\nb"},
        {L"   padded   ", 200, 1, L"padded   "},
        {L"", 100, 0, L""},
        {L"Wide", 5, 4, L"W\ni\nd\ne"}, // one character beyond the width still moves on
    };
    for (const Case& c : cases) {
        const WrappedText wrapped = WrapText(c.text, c.width, Measure);
        EXPECT_EQ(wrapped.lineCount, c.lineCount) << c.text;
        EXPECT_EQ(wrapped.lines, c.lines) << c.text;
    }
}

TEST(WordWrap, NextLineStartsAtTheSpaceItBrokeAt) {
    size_t position = 0;
    const std::wstring text = L"Backup phone";
    EXPECT_EQ(NextTextLine(text, position, 80, Measure), L"Backup");
    EXPECT_EQ(position, 6u);
    EXPECT_EQ(NextTextLine(text, position, 80, Measure), L"phone");
    EXPECT_EQ(position, text.size());
}

} // namespace
