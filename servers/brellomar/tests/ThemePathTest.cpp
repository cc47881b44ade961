/*
 * Tests the path helpers the unpacker relies on. CombinePath resolves an entry path against the
 * target folder the way Windows does. FolderPrefix gives that folder with one trailing backslash,
 * and IsInsideFolder checks that a combined path lies strictly below it. IsSafeEntryPath screens
 * the raw entry name first, rejecting drives, roots, streams, device names and names Windows would
 * alter. It leaves ".." to the containment check. Each table-driven test traces its current case
 * through Narrow.
 */
#include "ThemePath.h"

#include <gtest/gtest.h>

#include <string>

namespace brellomar {
namespace {

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

// The cases check each rule separately. A base's trailing separator is not doubled, and slashes
// become backslashes. "." is dropped and ".." removes one component. A relative path's trailing
// separator is kept. An absolute relative path replaces the base.
TEST(ThemePath, CombinePathJoinsAndResolvesAsWindowsDoes) {
    struct Case {
        const wchar_t* base;
        const wchar_t* relative;
        const wchar_t* combined;
    };
    const Case cases[] = {
        {L"C:\\T\\ThemeFile", L"img\\x.bmp", L"C:\\T\\ThemeFile\\img\\x.bmp"},
        {L"C:\\T\\ThemeFile\\", L"img\\x.bmp", L"C:\\T\\ThemeFile\\img\\x.bmp"},
        {L"C:/T/ThemeFile", L"img/x.bmp", L"C:\\T\\ThemeFile\\img\\x.bmp"},
        {L"C:\\T\\ThemeFile", L"..\\ThemeFile2\\x.bmp", L"C:\\T\\ThemeFile2\\x.bmp"},
        {L"C:\\T", L".\\a\\.\\b", L"C:\\T\\a\\b"},
        {L"C:\\T", L"a\\..", L"C:\\T"},
        {L"C:\\T", L"a\\", L"C:\\T\\a\\"},
        {L"", L"a/b", L"a\\b"},
        {L"C:\\T", L"D:\\x", L"D:\\x"},
        {L"C:\\T", L"\\\\server\\share\\x", L"\\\\server\\share\\x"},
        // ".." stops at a drive or share root, and is kept where a relative base runs out.
        {L"C:\\T", L"..\\..\\..\\x", L"C:\\x"},
        {L"\\\\server\\share\\T", L"..\\..\\x", L"\\\\server\\share\\x"},
        {L"out", L"..\\..\\x", L"..\\x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.base) + " + " + Narrow(c.relative));
        EXPECT_EQ(CombinePath(c.base, c.relative), c.combined);
    }
}

// A drive letter and colon count as absolute even without a backslash. A path rooted by a single
// backslash does not count, and neither does a colon past position 1.
TEST(ThemePath, AbsoluteAndSeparatorTests) {
    EXPECT_TRUE(IsAbsolutePath(L"\\\\server\\share"));
    EXPECT_TRUE(IsAbsolutePath(L"C:\\x"));
    EXPECT_TRUE(IsAbsolutePath(L"C:x"));
    EXPECT_FALSE(IsAbsolutePath(L"\\x"));
    EXPECT_FALSE(IsAbsolutePath(L"a\\b:c"));
    EXPECT_FALSE(IsAbsolutePath(L""));

    EXPECT_TRUE(EndsWithSeparator(L"a\\"));
    EXPECT_TRUE(EndsWithSeparator(L"a/"));
    EXPECT_FALSE(EndsWithSeparator(L"a"));
    EXPECT_FALSE(EndsWithSeparator(L""));
}

// For each spelling of the folder, its prefix must also contain a path that CombinePath builds
// under that same folder.
TEST(ThemePath, FolderPrefixMatchesTheTargetsCombinePathGives) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* prefix;
    };
    const Case cases[] = {
        {L"C:\\T\\ThemeFile", L"C:\\T\\ThemeFile\\"},
        {L"C:\\T\\ThemeFile\\", L"C:\\T\\ThemeFile\\"},
        {L"C:/T/ThemeFile", L"C:\\T\\ThemeFile\\"},
        {L"C:\\T\\x\\..\\ThemeFile\\.", L"C:\\T\\ThemeFile\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.folder));
        EXPECT_EQ(FolderPrefix(c.folder), c.prefix);
        EXPECT_TRUE(IsInsideFolder(CombinePath(c.folder, L"img\\x.bmp"), c.prefix));
    }
}

// The match is case-sensitive. The folder itself does not count as inside it. "F2" fails only
// because the prefix ends in a separator.
TEST(ThemePath, InsideFolderIsAnExactPrefixFollowedByAName) {
    const std::wstring prefix = L"C:\\T\\F\\";
    EXPECT_TRUE(IsInsideFolder(L"C:\\T\\F\\x", prefix));
    EXPECT_TRUE(IsInsideFolder(L"C:\\T\\F\\sub\\x", prefix));
    EXPECT_FALSE(IsInsideFolder(L"C:\\T\\F", prefix));
    EXPECT_FALSE(IsInsideFolder(L"C:\\T\\F\\", prefix));
    EXPECT_FALSE(IsInsideFolder(L"C:\\T\\F2\\x", prefix));
    EXPECT_FALSE(IsInsideFolder(L"c:\\t\\f\\x", prefix));
}

// Device names are refused as a component even with an extension or a trailing space. They are
// also refused with a superscript digit. Longer names such as "console" or "COM10" pass. A
// trailing dot or space, an empty component and wildcard or control characters are refused too.
TEST(ThemePath, SafeEntryPathsNamePlainFilesOnly) {
    struct Case {
        const wchar_t* path;
        bool safe;
    };
    const Case cases[] = {
        {L"a.txt", true},
        {L"sub\\b.txt", true},
        {L"sub/b.txt", true},
        {L"img\\..\\x.bmp", true}, // resolved, then checked against the folder
        {L"..\\x", true},          // likewise: this one is refused by IsInsideFolder
        {L".hidden", true},
        {L"con.d\\x.bmp", false},
        {L"console.bmp", true},
        {L"COM10", true},
        {L"", false},
        {L"\\x", false},
        {L"\\\\server\\share\\x", false},
        {L"C:x", false},
        {L"C:\\x", false},
        {L"a:stream", false},
        {L"x.bmp::$DATA", false},
        {L"sub\\", false},
        {L"a\\\\b", false},
        {L"CON", false},
        {L"nul.txt", false},
        {L"sub\\Aux\\x", false},
        {L"COM1", false},
        {L"lpt9.bmp", false},
        {L"com\u00B9", false},
        {L"con .txt", false},
        {L"CONOUT$", false},
        {L"x.", false},
        {L"x ", false},
        {L"...", false},
        {L"a*b", false},
        {L"a?b", false},
        {L"a<b", false},
        {L"a|b", false},
        {L"a\"b", false},
        {L"a\tb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        EXPECT_EQ(IsSafeEntryPath(c.path), c.safe);
    }
}

// The result keeps everything up to and including the last separator. A bare file name gives an
// empty folder.
TEST(ThemePath, ParentFolderKeepsTheLastSeparator) {
    EXPECT_EQ(ParentFolder(L"C:\\T\\img\\x.bmp"), L"C:\\T\\img\\");
    EXPECT_EQ(ParentFolder(L"x.bmp"), L"");
}

} // namespace
} // namespace brellomar
