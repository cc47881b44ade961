/*
 * Exercises CStdioFileEx and the text-mark helpers on files in a scratch folder. Reading covers
 * files with a UTF-16 mark, a UTF-8 mark, or no mark, where the set code page decodes the bytes,
 * both with and without line ends. Writing covers UTF-16 and code pages, and the failure results
 * of an unopened or misconfigured file are checked. ReadFile is the common path: write the bytes,
 * open for reading, set the code page, then drain ReadString.
 */
#include "ScratchFolder.h"
#include "StdioFileEx.h"

#include <gtest/gtest.h>

namespace {

// kRead reads with sharing, kWriteUnicode creates a file written as UTF-16, and kWriteText creates
// a file written through the code page.
constexpr int kRead =
    CStdioFileEx::kModeRead | CStdioFileEx::kShareDenyNone | CStdioFileEx::kTypeText;
constexpr int kWriteUnicode = CStdioFileEx::kModeCreate | CStdioFileEx::kModeReadWrite |
                              CStdioFileEx::kShareDenyWrite | CStdioFileEx::kTypeUnicode;
constexpr int kWriteText = CStdioFileEx::kModeCreate | CStdioFileEx::kModeWrite;

// Reads until ReadString reports false. A last line with no line end is still returned.
std::vector<std::wstring> ReadLines(CStdioFileEx& file) {
    std::vector<std::wstring> lines;
    std::wstring line;
    while (file.ReadString(line)) {
        lines.push_back(line);
    }
    return lines;
}

class TextFile : public testing::Test {
protected:
    // The code page is set after Open and applies only to files without a mark; a mark takes
    // precedence, as the UTF-8 test shows.
    std::vector<std::wstring> ReadFile(std::string_view bytes, int codePage = kAnsiCodePage) {
        folder.Write(L"in.txt", BytesOf(bytes));
        CStdioFileEx file;
        EXPECT_TRUE(file.Open(folder.File(L"in.txt"), kRead));
        file.SetCodePage(codePage);
        return ReadLines(file);
    }

    ScratchFolder folder;
};

using Lines = std::vector<std::wstring>;

// CR LF, LF and a final lone CR end a line, and only a CR directly before LF is dropped, so
// "x\r\r\ny" gives "x\r". A trailing line end adds no empty line. An empty file gives no lines,
// and an odd last byte in a UTF-16 file is dropped.
TEST_F(TextFile, ReadsLinesWithoutTheirEnds) {
    const struct {
        std::string_view bytes;
        int codePage;
        Lines lines;
    } kCases[] = {
        {std::string_view("\xFF\xFE"
                          "a\0\r\0\n\0b\0",
                          10),
         kAnsiCodePage,
         {L"a", L"b"}},
        {"x\r\ny", kAnsiCodePage, {L"x", L"y"}},
        {"x\ny\r\n\r\nz\r", kAnsiCodePage, {L"x", L"y", L"", L"z"}},
        {"x\r\r\ny", kAnsiCodePage, {L"x\r", L"y"}},
        {"", kAnsiCodePage, {}},
        {"\xC3\xA9t\xC3\xA9\r\n", kUtf8CodePage, {L"\x00E9t\x00E9"}},
        {"\xC4\xE3\xBA\xC3,\"a\"\r\n", 936, {L"\x4F60\x597D,\"a\""}},
        {std::string_view("\xFF\xFE"
                          "a\0b",
                          5),
         kAnsiCodePage,
         {L"a"}}, // an odd last byte
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ReadFile(c.bytes, c.codePage), c.lines)
            << testing::PrintToString(std::string(c.bytes));
    }
}

// Text whose line breaks may belong to a value reads each line with the end the file gives it.
TEST_F(TextFile, ReadsLinesWithTheirEnds) {
    // ReadLineWithEnd breaks only after LF and keeps CR LF or LF on the line. A lone CR stays
    // inside the line, so "c\rd" is one line. The UTF-8 mark is not part of the text.
    const struct {
        std::string_view bytes;
        Lines lines;
    } kCases[] = {
        {"a\r\nb\nc\rd", {L"a\r\n", L"b\n", L"c\rd"}},
        {std::string_view("\xFF\xFE"
                          "a\0\n\0b\0\r\0\n\0",
                          12),
         {L"a\n", L"b\r\n"}},
        {"\xEF\xBB\xBFx\r\n", {L"x\r\n"}},
    };
    for (const auto& c : kCases) {
        folder.Write(L"in.txt", BytesOf(c.bytes));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(folder.File(L"in.txt"), kRead));
        Lines lines;
        std::wstring line;
        while (file.ReadLineWithEnd(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(std::string(c.bytes));
    }
}

// A 10000-character line is returned whole, not split.
TEST_F(TextFile, LongLinesComeBackWhole) {
    const std::string line(10000, 'q');
    EXPECT_EQ(ReadFile(line + "\r\nend"), (Lines{std::wstring(10000, L'q'), L"end"}));
}

// Both mark bytes are needed, so one byte alone, an unmarked file and a missing file all give
// false. The same object is opened a second time, and its flag follows the newer file.
TEST_F(TextFile, TellsUnicodeFilesByTheirMark) {
    folder.Write(L"u.txt", BytesOf("\xFF\xFE"
                                   "a"));
    folder.Write(L"short.txt", BytesOf("\xFF"));
    folder.Write(L"plain.txt", BytesOf("ab"));
    EXPECT_TRUE(IsUnicodeTextFile(folder.File(L"u.txt")));
    EXPECT_FALSE(IsUnicodeTextFile(folder.File(L"short.txt")));
    EXPECT_FALSE(IsUnicodeTextFile(folder.File(L"plain.txt")));
    EXPECT_FALSE(IsUnicodeTextFile(folder.File(L"missing.txt")));

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(folder.File(L"u.txt"), kRead));
    EXPECT_TRUE(file.IsUnicodeFile());
    ASSERT_TRUE(file.Open(folder.File(L"plain.txt"), kRead));
    EXPECT_FALSE(file.IsUnicodeFile());
    EXPECT_FALSE(file.Open(folder.File(L"missing.txt"), kRead));
}

// The mark of UTF-8 chooses UTF-8 over the code page set for files without a mark, and is no
// text of the file's first line.
TEST_F(TextFile, TellsUtf8FilesByTheirMark) {
    // All three mark bytes are needed. Two bytes, or a wrong third byte, give kNone, as does a
    // missing file.
    const struct {
        std::string_view bytes;
        TextMark mark;
    } kMarks[] = {
        {"\xEF\xBB\xBF", TextMark::kUtf8},  {"\xEF\xBB\xBFName", TextMark::kUtf8},
        {"\xFF\xFE\x41", TextMark::kUtf16}, {"\xEF\xBB", TextMark::kNone},
        {"\xEF\xBB\xBE", TextMark::kNone},  {"Name", TextMark::kNone},
    };
    for (const auto& c : kMarks) {
        folder.Write(L"m.txt", BytesOf(c.bytes));
        EXPECT_EQ(ReadTextMark(folder.File(L"m.txt")), c.mark)
            << testing::PrintToString(std::string(c.bytes));
    }
    EXPECT_EQ(ReadTextMark(folder.File(L"missing.txt")), TextMark::kNone);

    // The UTF-8 mark wins over code page 936, and it covers every line, not just the first.
    EXPECT_EQ(ReadFile("\xEF\xBB\xBF\xE5\xA7\x93\xE5\x90\x8D,Name\r\n\xC3\xA9", 936),
              (Lines{L"\x59D3\x540D,Name", L"\x00E9"}));
    {
        // Reopens the in.txt that ReadFile just wrote.
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(folder.File(L"in.txt"), kRead));
        EXPECT_TRUE(file.IsUtf8File());
        EXPECT_FALSE(file.IsUnicodeFile());
    }
    EXPECT_EQ(ReadFile("\xEF\xBB\xBF"), Lines{}) << "the mark alone is no line";
}

// Two writes produce one UTF-16 mark at the very start. Each unit is stored low byte first, so
// 0x4F60 becomes 60 4F. The inner scope ends the writer's life before the bytes are read.
TEST_F(TextFile, UnicodeWritingPutsOneMarkFirst) {
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(folder.File(L"out.txt"), kWriteUnicode));
        EXPECT_TRUE(file.WriteString(L"a\r\n"));
        EXPECT_TRUE(file.WriteString(L"\x4F60\r\n"));
    }
    EXPECT_EQ(folder.Read(L"out.txt"), BytesOf(std::string_view("\xFF\xFE"
                                                                "a\0\r\0\n\0\x60\x4F\r\0\n\0",
                                                                14)));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(folder.File(L"out.txt"), kRead));
    EXPECT_EQ(ReadLines(file), (Lines{L"a", L"\x4F60"}));
}

// A character the code page cannot hold is written as '#'. kModeCreate starts each case from an
// empty file, which the last case relies on.
TEST_F(TextFile, CodePageWriting) {
    const struct {
        int codePage;
        const wchar_t* text;
        std::string_view bytes;
    } kCases[] = {
        {kAnsiCodePage, L"abc\r\n", "abc\r\n"},
        {kAnsiCodePage,
         L"a\x4F60"
         L"b",
         "a#b"}, // a character the code page cannot hold
        {936, L"\x4F60\x597D", "\xC4\xE3\xBA\xC3"},
        {kUtf8CodePage, L"\x00E9", "\xC3\xA9"},
        {kAnsiCodePage, L"", ""},
    };
    for (const auto& c : kCases) {
        {
            CStdioFileEx file;
            ASSERT_TRUE(file.Open(folder.File(L"cp.txt"), kWriteText));
            file.SetCodePage(c.codePage);
            EXPECT_TRUE(file.WriteString(c.text));
        }
        EXPECT_EQ(folder.Read(L"cp.txt"), BytesOf(c.bytes)) << c.codePage;
    }
}

// An unopened file fails both writing and reading. With an unknown code page, a non-empty write
// fails while an empty text still reports success.
TEST_F(TextFile, FailedWritesAreReported) {
    CStdioFileEx file;
    EXPECT_FALSE(file.WriteString(L"x")) << "not open";
    std::wstring line = L"old";
    EXPECT_FALSE(file.ReadString(line));

    ASSERT_TRUE(file.Open(folder.File(L"cp.txt"), kWriteText));
    file.SetCodePage(12345); // no such code page
    EXPECT_FALSE(file.WriteString(L"x"));
    EXPECT_TRUE(file.WriteString(L""));
}

} // namespace
