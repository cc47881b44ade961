/*
 * Tests unpacking a theme archive into a target folder. Archives are crafted byte by byte so that
 * malformed headers, out-of-range bodies and escaping or device entry paths can be tried. An entry
 * is written only if its path resolves inside the folder and its body lies wholly inside the
 * archive. Other entries are skipped, and a call succeeds while some entry can be used. A
 * malformed archive, or one whose only entry is refused, gives kThemeNotAnArchive. Entries that
 * cannot be written give kThemeFileError.
 */
#include "TestArchive.h"
#include "TreeFiles.h"

#include "ThemeArchiveFormat.h"
#include "ThemeFilePacker.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace brellomar::test {
namespace {

namespace fs = std::filesystem;

// A distinctive name, so that the checks at the root of C: and in C:'s current folder can only
// find a file written by an escaping entry.
const std::wstring kEscapeName = L"brellomar-escape.txt";

// The target is two levels down, so ".." entries have a real parent and a sibling folder to land
// in.
class UnpackTheme : public ::testing::Test {
protected:
    ScratchFolder scratch;
    ThemeFilePacker packer;
    const std::wstring archive = scratch / L"archive.dat";
    const std::wstring target = scratch / L"T\\ThemeFile";

    // Each call rewrites the archive file before unpacking it into the same target.
    long Unpack(const Bytes& bytes) {
        WriteBytes(archive, bytes);
        return packer.UnpackTheme(archive, target);
    }
    std::map<std::wstring, Bytes> Unpacked() const { return FilesBelow(target); }

    // Only the archive is there: nothing was unpacked, inside the folder or beside it.
    void ExpectNothingWritten() const {
        EXPECT_EQ(EverythingBelow(scratch.Path()), std::vector<std::wstring>{L"archive.dat"});
        EXPECT_FALSE(fs::exists(L"C:\\" + kEscapeName));
        wchar_t driveRelative[MAX_PATH];
        // "C:" plus a name resolves against the current folder of drive C, which is where a
        // drive-relative entry would land.
        GetFullPathNameW((L"C:" + kEscapeName).c_str(), MAX_PATH, driveRelative, nullptr);
        EXPECT_FALSE(fs::exists(driveRelative));
    }
};

// Packing and then unpacking must reproduce every relative path and body, including the nested
// folders and the empty file.
TEST_F(UnpackTheme, PackedTreeUnpacksToTheSameFiles) {
    const std::map<std::wstring, std::string> tree = {{L"a.txt", "abc"},
                                                      {L"sub\\b.txt", "defgh"},
                                                      {L"sub\\deeper\\c.bmp", "BM..."},
                                                      {L"empty.txt", ""}};
    for (const auto& [path, body] : tree) {
        scratch.Put(L"in\\" + path, body);
    }
    ASSERT_EQ(packer.PackTheme(scratch / L"in", archive), kThemeOk);
    ASSERT_EQ(packer.UnpackTheme(archive, target), kThemeOk);
    std::map<std::wstring, Bytes> expected;
    for (const auto& [path, body] : tree) {
        expected[path] = BytesOf(body);
    }
    EXPECT_EQ(Unpacked(), expected);
}

TEST_F(UnpackTheme, ArchiveWithoutEntriesUnpacksToNothing) {
    EXPECT_EQ(Unpack(CraftArchive({})), kThemeOk);
    ExpectNothingWritten();
}

// The cases cover lengths around the 536-byte header, a table one byte short of its 528 bytes, and
// counts that are negative or that no file length could hold.
TEST_F(UnpackTheme, MalformedArchivesGive4097AndExtractNothing) {
    const Bytes valid = CraftArchive({{L"a.txt", BytesOf("abc")}});
    Bytes wrongMagic = valid;
    wrongMagic[0] = 'x';
    Bytes negativeCount = valid;
    PutInt32At(negativeCount, 4, -1);
    Bytes hugeCount = valid;
    PutInt32At(hugeCount, 4, 0x7FFFFFFF);
    Bytes announcesOne = CraftArchive({});
    PutInt32At(announcesOne, 4, 1);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"15 bytes", Bytes(15, '+')},
        {"first byte not +", wrongMagic},
        {"536 bytes announcing one entry", announcesOne},
        {"535 bytes", Bytes(valid.begin(), valid.begin() + 535)},
        {"table cut short", Bytes(valid.begin(), valid.begin() + 536 + 527)},
        {"negative entry count", negativeCount},
        {"entry count past the end", hugeCount},
        {"empty file", Bytes()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Unpack(bytes), kThemeNotAnArchive);
        ExpectNothingWritten();
    }
}

// The rejected entry resolves to T\ThemeFile2, which shares "T\ThemeFile" as text. Only the
// separator in the prefix keeps it out.
TEST_F(UnpackTheme, EntryLeavingTheFolderIsSkippedAndTheOthersExtracted) {
    const Bytes bytes = CraftArchive(
        {{L"..\\ThemeFile2\\x.bmp", BytesOf("outside")}, {L"img\\x.bmp", BytesOf("inside")}});
    ASSERT_EQ(Unpack(bytes), kThemeOk);
    EXPECT_EQ(Unpacked(), (std::map<std::wstring, Bytes>{{L"img\\x.bmp", BytesOf("inside")}}));
    EXPECT_FALSE(fs::exists(fs::path(scratch.Path()) / L"T\\ThemeFile2"));
}

// Each of these entries alone: nothing may be written anywhere, and since the archive's one
// entry could not be unpacked the call fails with 4097 instead of reporting success.
TEST_F(UnpackTheme, EntryNamingAPlaceOutsideOrADeviceIsRefused) {
    // The cases include a path inside the scratch folder but beside the target, and a
    // 260-character name that fills the field with no terminator.
    const std::wstring entries[] = {
        L"..\\" + kEscapeName,
        L"..\\..\\" + kEscapeName,
        L"..\\ThemeFile2\\x.bmp",
        L"\\" + kEscapeName,
        L"\\\\localhost\\C$\\" + kEscapeName,
        L"\\\\?\\C:\\" + kEscapeName,
        L"C:" + kEscapeName,
        L"C:\\" + kEscapeName,
        scratch / kEscapeName,
        L"CON",
        L"NUL",
        L"nul.txt",
        L"COM1",
        L"sub\\LPT1\\x.bmp",
        L"x.bmp:stream",
        L"x.bmp::$DATA",
        L"sub\\",
        L"",
        L".",
        L"img\\..",
        L"x.",
        L"a*.bmp",
        std::wstring(260, L'a'), // no terminating NUL in the field
    };
    for (const std::wstring& entry : entries) {
        SCOPED_TRACE(fs::path(entry).string());
        EXPECT_EQ(Unpack(CraftArchive({{entry, BytesOf("payload")}})), kThemeNotAnArchive);
        ExpectNothingWritten();
    }
}

// "..\ThemeFile\y.bmp" leaves the target and comes straight back, so after resolving it is inside
// and is kept.
TEST_F(UnpackTheme, DotComponentsThatStayInsideAreResolved) {
    const Bytes bytes = CraftArchive({{L"img\\..\\x.bmp", BytesOf("x")},
                                      {L"..\\ThemeFile\\y.bmp", BytesOf("y")},
                                      {L"sub/z.bmp", BytesOf("z")}});
    ASSERT_EQ(Unpack(bytes), kThemeOk);
    EXPECT_EQ(Unpacked(), (std::map<std::wstring, Bytes>{{L"sub\\z.bmp", BytesOf("z")},
                                                         {L"x.bmp", BytesOf("x")},
                                                         {L"y.bmp", BytesOf("y")}}));
}

TEST_F(UnpackTheme, BodyOutsideTheArchiveIsNotExtracted) {
    // One entry with the body "hello" normally lies at 1064..1069.
    struct Case {
        const char* name;
        std::int32_t size;
        std::int32_t offset;
    };
    // The archive is 1069 bytes. An end of 1070 is one past it, an offset of 600 falls in the
    // table (536..1064), and 0x7FFFFFF0 + 0x7FFFFFF0 overflows int32.
    const Case cases[] = {
        {"reaches one byte past the end", 6, 1064},
        {"starts past the end", 1, 1070},
        {"negative size", -1, 1064},
        {"negative offset", 5, -5},
        {"inside the entry table", 5, 600},
        {"inside the header", 5, 0},
        {"int32 overflow", 0x7FFFFFF0, 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unpack(CraftArchive({{L"a.txt", BytesOf("hello"), c.size, c.offset}})),
                  kThemeNotAnArchive);
        ExpectNothingWritten();
    }
}

// The empty body's offset is 536 + 2 × 528 + 3 = 1595, which equals the archive length. It must
// still be accepted.
TEST_F(UnpackTheme, EmptyBodyAtTheEndUnpacksToAnEmptyFile) {
    ASSERT_EQ(Unpack(CraftArchive({{L"a.txt", BytesOf("abc")}, {L"empty.txt", Bytes()}})),
              kThemeOk);
    EXPECT_EQ(Unpacked(),
              (std::map<std::wstring, Bytes>{{L"a.txt", BytesOf("abc")}, {L"empty.txt", Bytes()}}));
}

// The first entry escapes and the last one's body starts far past the end. Both are skipped, and
// the call still succeeds because a.txt is written.
TEST_F(UnpackTheme, SkippedEntriesLeaveTheOthersAndSucceed) {
    const Bytes bytes = CraftArchive({{L"..\\" + kEscapeName, BytesOf("out")},
                                      {L"a.txt", BytesOf("abc")},
                                      {L"b.txt", BytesOf("def"), 3, 0x7FFFFF00}});
    ASSERT_EQ(Unpack(bytes), kThemeOk);
    EXPECT_EQ(Unpacked(), (std::map<std::wstring, Bytes>{{L"a.txt", BytesOf("abc")}}));
    EXPECT_FALSE(fs::exists(fs::path(scratch.Path()) / L"T" / kEscapeName));
}

// The old file is longer than the new body, so any leftover tail would show up in the compared
// bytes.
TEST_F(UnpackTheme, ExistingFileIsReplacedWhole) {
    scratch.Put(L"T\\ThemeFile\\a.txt", "a much longer old body");
    ASSERT_EQ(Unpack(CraftArchive({{L"a.txt", BytesOf("abc")}})), kThemeOk);
    EXPECT_EQ(Unpacked(), (std::map<std::wstring, Bytes>{{L"a.txt", BytesOf("abc")}}));
}

TEST_F(UnpackTheme, FolderMayUseSlashesOrEndInASeparator) {
    const Bytes bytes = CraftArchive({{L"img\\x.bmp", BytesOf("x")}});
    WriteBytes(archive, bytes);
    for (std::wstring folder : {target + L"\\", target + L"/"}) {
        std::replace(folder.begin(), folder.end(), L'\\', L'/');
        SCOPED_TRACE(fs::path(folder).string());
        ASSERT_EQ(packer.UnpackTheme(archive, folder), kThemeOk);
        EXPECT_EQ(Unpacked(), (std::map<std::wstring, Bytes>{{L"img\\x.bmp", BytesOf("x")}}));
        // The target is removed after each pass so the next one starts from an empty folder.
        fs::remove_all(target);
    }
}

TEST_F(UnpackTheme, NoEntryWritableGives4099) {
    const Bytes bytes = CraftArchive({{L"x", BytesOf("x")}, {L"sub\\y", BytesOf("y")}});
    // A file stands where the target folder should be, so no entry's file can be created.
    scratch.Put(L"T\\ThemeFile", "a file where the folder should be");
    EXPECT_EQ(Unpack(bytes), kThemeFileError);

    fs::remove(target);
    // Here the target exists, but "x" is a folder and "sub" is a file, so neither entry can be
    // written.
    fs::create_directories(fs::path(target) / L"x");
    scratch.Put(L"T\\ThemeFile\\sub", "a file where a folder should be");
    EXPECT_EQ(Unpack(bytes), kThemeFileError);
}

TEST_F(UnpackTheme, ArchiveOrFolderThatCannotBeUsed) {
    // The cases are a missing archive, an empty target and 260-character names. None of them may
    // create anything beside the existing archive.
    EXPECT_EQ(packer.UnpackTheme(scratch / L"missing.dat", target), kThemeFileError);
    WriteBytes(archive, CraftArchive({{L"a.txt", BytesOf("abc")}}));
    EXPECT_EQ(packer.UnpackTheme(archive, L""), kThemeFileError);
    EXPECT_EQ(packer.UnpackTheme(archive, scratch / std::wstring(260, L'n')), kThemeTooLarge);
    EXPECT_EQ(packer.UnpackTheme(scratch / std::wstring(260, L'n'), target), kThemeTooLarge);
    EXPECT_EQ(EverythingBelow(scratch.Path()), std::vector<std::wstring>{L"archive.dat"});
}

} // namespace
} // namespace brellomar::test
