/*
 * Tests packing a folder or an explicit file list into a theme archive, reading the result back
 * with the test's own byte-level reader and checking its layout. The layout is a 536-byte header
 * and root-name block, one 528-byte table entry per file, then the bodies back to back in table
 * order. Each entry's offset is where its body starts. Both PackTheme and WriteThemeArchive are
 * checked for their result codes, and on failure for what they leave on disk.
 */
#include "TestArchive.h"
#include "TreeFiles.h"

#include "ThemeArchiveFormat.h"
#include "ThemeArchiveWriter.h"
#include "ThemeFilePacker.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace brellomar::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh scratch folder and packer. Pack and Archive always use the same archive
// path inside that folder.
class PackTheme : public ::testing::Test {
protected:
    ScratchFolder scratch;
    ThemeFilePacker packer;
    // The initializer reads scratch, so scratch must stay declared above this member.
    const std::wstring archive = scratch / L"ThemeData.dat";

    long Pack(const std::wstring& folder) { return packer.PackTheme(folder, archive); }
    Bytes Archive() const { return ReadBytes(archive); }
};

// A folder with no files and a folder that does not exist must both give the same header-only
// archive.
TEST_F(PackTheme, EmptyOrMissingFolderGivesTheBare536ByteArchive) {
    fs::create_directories(fs::path(scratch.Path()) / L"empty");
    for (const wchar_t* folder : {L"empty", L"missing"}) {
        SCOPED_TRACE(fs::path(folder).string());
        ASSERT_EQ(Pack(scratch / folder), kThemeOk);
        // The expected archive is 536 bytes, all zero except the first four. So the entry count
        // and the root name are both zero.
        Bytes expected(536, 0);
        expected[0] = expected[1] = expected[2] = '+';
        expected[3] = 0x01;
        EXPECT_EQ(Archive(), expected);
    }
}

// WriteThemeArchive takes the listed sizes as given. Here the table ends at 536 + 2 × 528 = 1592,
// so a.txt's body sits at 1592..1595 and b.txt's at 1595..1600.
TEST_F(PackTheme, ListedFilesGetTheirEntriesAndBodiesInListOrder) {
    scratch.Put(L"in\\a.txt", "abc");
    scratch.Put(L"in\\sub\\b.txt", "defgh");
    const std::vector<ListedFile> files = {{scratch / L"in\\a.txt", L"a.txt", 3},
                                           {scratch / L"in\\sub\\b.txt", L"sub\\b.txt", 5}};
    ASSERT_EQ(WriteThemeArchive(files, L"", archive), kThemeOk);

    const Bytes bytes = Archive();
    ASSERT_EQ(bytes.size(), 1600u);
    const ArchiveContents contents = ReadArchive(bytes);
    EXPECT_EQ(contents.entryCount, 2);
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[0].path, L"a.txt");
    EXPECT_EQ(contents.entries[0].size, 3);
    EXPECT_EQ(contents.entries[0].offset, 1592);
    EXPECT_EQ(contents.entries[1].path, L"sub\\b.txt");
    EXPECT_EQ(contents.entries[1].size, 5);
    EXPECT_EQ(contents.entries[1].offset, 1595);
    // The bodies follow the table in list order with no padding: "abc" then "defgh".
    EXPECT_EQ(Bytes(bytes.begin() + 1592, bytes.end()), BytesOf("abcdefgh"));
}

// Table order is whatever the packer's walk gives, so each entry is looked up by path. The bodies
// must still be contiguous in table order.
TEST_F(PackTheme, EveryFileBelowTheFolderIsPackedWithItsBody) {
    const std::map<std::wstring, std::string> tree = {{L"a.txt", "abc"},
                                                      {L"sub\\b.txt", "defgh"},
                                                      {L"sub\\deeper\\c.bmp", "BM..."},
                                                      {L"empty.txt", ""}};
    for (const auto& [path, body] : tree) {
        scratch.Put(L"in\\" + path, body);
    }
    ASSERT_EQ(Pack(scratch / L"in"), kThemeOk);

    const Bytes bytes = Archive();
    const ArchiveContents contents = ReadArchive(bytes);
    ASSERT_EQ(contents.entries.size(), tree.size());
    // With 4 files the first body starts at 536 + 4 × 528 = 2648. The empty.txt entry adds 0 and
    // leaves next unchanged.
    std::int32_t next = static_cast<std::int32_t>(kHeaderAndName + kEntryBytes * tree.size());
    for (const ArchiveEntry& entry : contents.entries) {
        SCOPED_TRACE(fs::path(entry.path).string());
        ASSERT_EQ(tree.count(entry.path), 1u);
        EXPECT_EQ(entry.offset, next);
        EXPECT_EQ(Bytes(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size),
                  BytesOf(tree.at(entry.path)));
        next += entry.size;
    }
    // The archive ends exactly after the last body, so there are no trailing bytes.
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(next));
}

// The entry path stays relative to the folder whether or not the folder ends in a separator.
TEST_F(PackTheme, FolderGivenWithTrailingSeparatorPacksTheSameEntries) {
    scratch.Put(L"in\\sub\\b.txt", "defgh");
    for (const std::wstring& folder : {scratch / L"in\\", scratch / L"in"}) {
        ASSERT_EQ(Pack(folder), kThemeOk);
        const ArchiveContents contents = ReadArchive(Archive());
        ASSERT_EQ(contents.entries.size(), 1u);
        EXPECT_EQ(contents.entries[0].path, L"sub\\b.txt");
    }
}

// Packing a missing folder gives an archive that differs only in its root name, which isolates
// that field.
TEST_F(PackTheme, RootNameIsStoredWithSeparatorAndWrittenWithout) {
    struct Case {
        const wchar_t* given;
        const wchar_t* stored;
        const wchar_t* written;
    };
    // A missing trailing separator is appended as a backslash, and an existing slash is kept as it
    // is. The written name always drops the separator. An empty name stays empty.
    const Case cases[] = {{L"Blue", L"Blue\\", L"Blue"},
                          {L"Blue\\", L"Blue\\", L"Blue"},
                          {L"Blue/", L"Blue/", L"Blue"},
                          {L"", L"", L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fs::path(c.given).string());
        EXPECT_EQ(packer.SetRootName(c.given), kThemeOk);
        EXPECT_EQ(packer.RootName(), c.stored);
        ASSERT_EQ(Pack(scratch / L"missing"), kThemeOk);
        EXPECT_EQ(ReadArchive(Archive()).rootName, c.written);
    }
}

// A listed file whose body cannot be read whole at its listed size would shift every later
// body; the call fails instead and an archive already there stays as it was.
TEST_F(PackTheme, UnreadableListedFileFailsAndKeepsTheOldArchive) {
    // The three lists cover a listed file that does not exist, a listed size of 10 for a 3-byte
    // file, and a listed size of 2 for the same file.
    scratch.Put(L"in\\a.txt", "abc");
    scratch.Put(L"ThemeData.dat", "the old archive");
    const std::vector<std::vector<ListedFile>> lists = {
        {{scratch / L"in\\a.txt", L"a.txt", 3}, {scratch / L"in\\gone.txt", L"gone.txt", 4}},
        {{scratch / L"in\\a.txt", L"a.txt", 10}},
        {{scratch / L"in\\a.txt", L"a.txt", 2}},
    };
    for (const auto& files : lists) {
        EXPECT_EQ(WriteThemeArchive(files, L"", archive), kThemeFileError);
        EXPECT_EQ(Archive(), BytesOf("the old archive"));
    }
    // No other file or folder appears beside the old archive and the input, so a failed write
    // leaves nothing behind.
    EXPECT_EQ(EverythingBelow(scratch.Path()),
              (std::vector<std::wstring>{L"ThemeData.dat", L"in\\", L"in\\a.txt"}));
}

TEST_F(PackTheme, FileLockedByAnotherWriterFailsWith4099) {
    scratch.Put(L"in\\a.txt", "abc");
    scratch.Put(L"in\\b.txt", "defgh");
    // A share mode of 0 opens b.txt exclusively, so the packer's own open of it fails while this
    // handle is held.
    HANDLE locked = CreateFileW((scratch / L"in\\b.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Pack(scratch / L"in"), kThemeFileError);
    CloseHandle(locked);
    // The archive is not created at all, not even as a partial file.
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(EverythingBelow(scratch.Path()),
              (std::vector<std::wstring>{L"in\\", L"in\\a.txt", L"in\\b.txt"}));
}

TEST_F(PackTheme, ArchiveThatCannotBeCreatedFailsWith4099) {
    scratch.Put(L"in\\a.txt", "abc");
    fs::create_directories(fs::path(scratch.Path()) / L"folder.dat");
    // The three archive paths are one whose parent folders do not exist, one naming an existing
    // folder, and an empty path.
    EXPECT_EQ(packer.PackTheme(scratch / L"in", scratch / L"no\\such\\folder.dat"),
              kThemeFileError);
    EXPECT_EQ(packer.PackTheme(scratch / L"in", scratch / L"folder.dat"), kThemeFileError);
    EXPECT_EQ(packer.PackTheme(scratch / L"in", L""), kThemeFileError);
}

TEST_F(PackTheme, PathsThatDoNotFitTheFieldsAreRefusedWith4100) {
    // A 260-character name component makes either the folder or the archive path too long for its
    // fixed-size field.
    const std::wstring longName(260, L'n');
    EXPECT_EQ(packer.PackTheme(scratch / longName, archive), kThemeTooLarge);
    EXPECT_EQ(packer.PackTheme(scratch / L"in", scratch / longName), kThemeTooLarge);

    scratch.Put(L"in\\a.txt", "abc");
    const std::vector<ListedFile> tooLong = {{scratch / L"in\\a.txt", std::wstring(260, L'p'), 3}};
    EXPECT_EQ(WriteThemeArchive(tooLong, L"", archive), kThemeTooLarge);
    EXPECT_EQ(WriteThemeArchive({}, std::wstring(260, L'r'), archive), kThemeTooLarge);
    // The trailing separator does not count against the limit because it is dropped before
    // writing. 259 characters are written.
    EXPECT_EQ(WriteThemeArchive({}, std::wstring(259, L'r') + L"\\", archive), kThemeOk);
    EXPECT_EQ(ReadArchive(Archive()).rootName, std::wstring(259, L'r'));
}

TEST_F(PackTheme, FileBelowTheFolderWithA260CharacterPathIsRefused) {
    // Built through the long-path form, which Windows needs to create such a file at all.
    const std::wstring folder = scratch / L"in";
    // The name is sized so that folder + "\" + name is exactly 260 characters. For example, a
    // 40-character folder gets a 219-character name.
    const std::wstring name(260 - folder.size() - 1, L'f');
    scratch.Put(L"in\\a.txt", "abc");
    HANDLE file = CreateFileW((L"\\\\?\\" + folder + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(Pack(folder), kThemeTooLarge);
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(PackTheme, ArchiveSizesPast2GiBAreRefused) {
    scratch.Put(L"in\\a.txt", "abc");
    // A listed size of 0x7FFFFFFF plus the 1064 bytes of header and one entry cannot fit an int32
    // offset. The file really holds 3 bytes, so getting kThemeTooLarge rather than kThemeFileError
    // shows the size check comes before any read.
    const std::vector<ListedFile> huge = {{scratch / L"in\\a.txt", L"a.txt", 0x7FFFFFFFull}};
    EXPECT_EQ(WriteThemeArchive(huge, L"", archive), kThemeTooLarge);
    EXPECT_FALSE(fs::exists(archive));
}

} // namespace
} // namespace brellomar::test
