/*
 * Tests CVersionInfo against the test executable's own version resource and against a plain text
 * file that has none. Also checks the BSTR that ReportServerVersion answers for each option.
 */
#include "com/ServerVersion.h"
#include "com/VersionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The test program's own version resource (ComTests.rc) stands in for a server's.
TEST(VersionInfo, ReadsItemsOfTheOwnModule) {
    com::CVersionInfo info;
    std::wstring path = com::CVersionInfo::GetModulePath();
    // Load returns 1 when it read a version resource. The plain-file test below expects 0.
    ASSERT_EQ(info.Load(path), 1);
    EXPECT_EQ(info.GetItem(com::kOriginalFilename), L"com_tests.exe");
    EXPECT_EQ(info.GetItem(com::kFileDescription), L"COM layer tests");
    EXPECT_EQ(info.GetItem(com::kProductVersion), L"1.0.0.6");
    EXPECT_EQ(info.GetItem(com::kFileVersion), L"1.0.0.6");
    // An item the resource lacks, and the index 12, both read as an empty string rather than an
    // error.
    EXPECT_EQ(info.GetItem(com::kCompanyName), L"");
    EXPECT_EQ(info.GetItem(12), L"");
    // The version text is the original filename and the version, inside brackets.
    EXPECT_EQ(info.GetVersionText(), L"[com_tests.exe 1.0.0.6]");
}

TEST(VersionInfo, AFileWithoutVersionResourceHasNoItems) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"tavik-no-version.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(std::filesystem::path(path)) << "plain text";
    com::CVersionInfo info;
    EXPECT_EQ(info.Load(path), 0);
    EXPECT_EQ(info.GetFileItem(path, com::kProductVersion), L"");
    DeleteFileW(path.c_str());
}

TEST(ServerVersion, AnswersOptionsZeroAndOneOnly) {
    struct Case {
        long option;
        const wchar_t* text;
    } cases[] = {
        {0, L"[com_tests.exe 1.0.0.6]"}, {1, L"[com_tests.exe 1.0.0.6]"}, {2, L""}, {-1, L""}};
    for (const Case& c : cases) {
        BSTR text = nullptr;
        // Every option returns S_OK with a non-null BSTR. An unsupported option gives empty text,
        // not a failing HRESULT. The caller frees each BSTR.
        ASSERT_EQ(com::ReportServerVersion(c.option, &text), S_OK);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), c.text) << c.option;
        SysFreeString(text);
    }
    // Only a null out-pointer fails, with E_POINTER.
    EXPECT_EQ(com::ReportServerVersion(0, nullptr), E_POINTER);
}

} // namespace
