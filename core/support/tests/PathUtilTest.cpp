/*
 * Checks the path helpers in two ways. A table drives the pure text functions: file name, folder
 * part, full-path test and trailing-separator test. A fixture over a scratch folder runs folder
 * creation, tree deletion, existence checks and the program and temp folder lookups against the
 * real file system. Every folder test builds its paths by appending to base_, which ends with one
 * separator, so relative names join on directly.
 */
#include "PathUtil.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// One row per path, holding what GetFileName, GetFileDir, IsFullPath and EndsWithSlash must
// return. Both separator kinds count, so "C:\\dir/file.txt" splits after the forward slash into
// "C:\\dir/" and "file.txt".
struct PathCase {
    const wchar_t* path;
    const wchar_t* fileName;
    const wchar_t* fileDir;
    bool fullPath;
    bool endsWithSlash;
};

// The edge rows: "C:" counts as a full path, but with no separator its whole text is the file name
// and the folder part is empty. A lone leading backslash is not a full path. The empty text counts
// as ending with a slash.
const PathCase kPathCases[] = {
    {L"C:\\dir/file.txt", L"file.txt", L"C:\\dir/", true, false},
    {L"file.txt", L"file.txt", L"", false, false},
    {L"C:\\dir\\", L"", L"C:\\dir\\", true, true},
    {L"dir/sub/", L"", L"dir/sub/", false, true},
    {L"\\\\server\\share\\a", L"a", L"\\\\server\\share\\", true, false},
    {L"\\single", L"single", L"\\", false, false},
    {L"C:", L"C:", L"", true, false},
    {L"", L"", L"", false, true},
};

TEST(PathText, TableOfPaths) {
    for (const PathCase& c : kPathCases) {
        // Names the row in any failure message, since all rows share one test.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(GetFileName(c.path), c.fileName);
        EXPECT_EQ(GetFileDir(c.path), c.fileDir);
        EXPECT_EQ(IsFullPath(c.path), c.fullPath);
        EXPECT_EQ(EndsWithSlash(c.path), c.endsWithSlash);
    }
}

class FolderTest : public testing::Test {
protected:
    // The ASSERT ends only this helper, not the calling test, when the one-byte file is missing.
    void WriteFile(const std::wstring& relativePath) {
        scratch_.Write(relativePath, BytesOf("x"));
        ASSERT_TRUE(PathExists(base_ + relativePath));
    }

    ScratchFolder scratch_;
    // Members are initialised in declaration order, so scratch_ must be declared first for Path()
    // to be called on a constructed object.
    const std::wstring base_ = scratch_.Path();
};

// Only path parts that a separator follows become folders. "a\\b" creates a, leaves b uncreated
// and reports false. Either separator kind works within one path.
TEST_F(FolderTest, CreateDirPathCreatesOnlyFoldersFollowedByASeparator) {
    EXPECT_FALSE(CreateDirPath(base_ + L"a\\b"));
    EXPECT_TRUE(PathExists(base_ + L"a"));
    EXPECT_FALSE(PathExists(base_ + L"a\\b"));

    EXPECT_TRUE(CreateDirPath(base_ + L"a\\b\\"));
    EXPECT_TRUE(PathExists(base_ + L"a\\b"));

    EXPECT_TRUE(CreateDirPath(base_ + L"c/d/"));
    EXPECT_TRUE(PathExists(base_ + L"c\\d"));
}

// A plain file named "file" stands where a folder is needed, so the call must fail.
TEST_F(FolderTest, CreateDirPathFailsWhereAFileBlocksThePath) {
    WriteFile(L"file");
    EXPECT_FALSE(CreateDirPath(base_ + L"file\\sub\\"));
}

// The path must end in a separator and must exist. With both flags false nothing is removed. With
// only the first flag set, the top-level file goes, but the nested subfolder stays and the call
// reports false. With both flags set, the whole tree goes.
TEST_F(FolderTest, DeleteDirTreeRemovesWhatItIsAllowedTo) {
    const std::wstring tree = base_ + L"tree\\";
    ASSERT_TRUE(CreateDirPath(tree + L"sub\\deeper\\"));
    WriteFile(L"tree\\top.txt");
    WriteFile(L"tree\\sub\\deeper\\low.txt");

    EXPECT_FALSE(DeleteDirTree(base_ + L"tree", true, true)) << "no trailing separator";
    EXPECT_FALSE(DeleteDirTree(base_ + L"missing\\", true, true));
    EXPECT_FALSE(DeleteDirTree(tree, false, false));
    EXPECT_TRUE(PathExists(tree + L"top.txt"));

    EXPECT_FALSE(DeleteDirTree(tree, true, false)) << "a subfolder keeps the folder";
    EXPECT_FALSE(PathExists(tree + L"top.txt"));
    EXPECT_TRUE(PathExists(tree + L"sub\\deeper\\low.txt"));

    EXPECT_TRUE(DeleteDirTree(tree, true, true));
    EXPECT_FALSE(PathExists(tree));
}

// FileExists takes wildcard patterns and also matches a folder named without its trailing
// separator. PathExists does not expand wildcards.
TEST_F(FolderTest, ExistenceTests) {
    WriteFile(L"data.qzd");
    EXPECT_TRUE(FileExists(base_ + L"data.qzd"));
    EXPECT_TRUE(FileExists(base_ + L"*.qzd"));
    EXPECT_FALSE(FileExists(base_ + L"*.xml"));
    EXPECT_TRUE(FileExists(base_.substr(0, base_.size() - 1)));
    EXPECT_TRUE(PathExists(base_));
    EXPECT_FALSE(PathExists(base_ + L"*.qzd"));
}

// GetAppDir follows the executable's location, so moving the working folder must not change it.
// The working folder is restored at the end so later tests start where they expect.
TEST_F(FolderTest, ProgramFolderIsTheProgramsOwnNotTheWorkingFolder) {
    const std::wstring appDir = GetAppDir();
    ASSERT_TRUE(EndsWithSlash(appDir));
    EXPECT_TRUE(IsFullPath(appDir));
    EXPECT_TRUE(PathExists(appDir + L"support_tests.exe"));
    EXPECT_EQ(GetExePath(), appDir + L"support_tests.exe");

    const std::wstring before = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDirectoryW(base_.c_str()));
    // GetCurrentDir has no trailing separator, unlike base_.
    EXPECT_EQ(GetCurrentDir() + L"\\", base_);
    EXPECT_EQ(GetAppDir(), appDir);
    SetCurrentDirectoryW(before.c_str());
}

TEST(TempDir, EndsWithASeparatorAndExists) {
    const std::wstring temp = GetTempDir();
    EXPECT_TRUE(EndsWithSlash(temp));
    EXPECT_TRUE(PathExists(temp));
}

} // namespace
