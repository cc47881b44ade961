// A retry that a test makes itself (a process that Wine failed to start, started again), written
// where scripts/test keeps every retry of its run and lists them at its end: the folder that
// TAVIK_RETRIES_FOLDER names (scripts/lib.sh). Outside a run of scripts/test nothing is written.
//
//     RecordRetry("phonesim", "start 1 of 3 failed: ...", "passed");
//
// The record reads as scripts/test's own: "-- <what> of <test> (the <road> build): <happened>",
// then "   the retry: <outcome>".
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

inline constexpr wchar_t kRetriesFolderVariable[] = L"TAVIK_RETRIES_FOLDER";

inline void RecordRetry(const std::string& what, const std::string& happened,
                        const std::string& outcome) {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kRetriesFolderVariable, folder, MAX_PATH) == 0) {
        return;
    }
    static int written = 0;
    const std::wstring path = std::wstring(folder) + L"\\own-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++written) + L".txt";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr
                                 ? std::string(test->test_suite_name()) + "." + test->name()
                                 : std::string("the test program's start");
    const char* road = sizeof(void*) == 8 ? "x64" : "x86";
    if (FILE* record = _wfopen(path.c_str(), L"wb")) {
        std::fprintf(record, "-- %s of %s (the %s build): %s\n   the retry: %s\n", what.c_str(),
                     name.c_str(), road, happened.c_str(), outcome.c_str());
        std::fclose(record);
    }
}
