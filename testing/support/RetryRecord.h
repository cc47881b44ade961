// A retry that a test makes itself (a process that Wine failed to start, started again), written
// where scripts/test keeps every retry of its run and lists them at its end: the folder that
// TAVIK_RETRIES_FOLDER names (scripts/lib.sh). Outside a run of scripts/test nothing is written.
//
//     RecordRetry("phonesim", "start 1 of 3 failed: ...", "passed");
//
// The record reads as scripts/test's own: "-- <what> of <test> (the <road> build): <happened>",
// then "   the retry: <outcome>".
#pragma once

#include "win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

inline constexpr wchar_t kRetriesFolderVariable[] = L"TAVIK_RETRIES_FOLDER";

// A new record file in the folder, "own-<n>.txt" with the first number free; null where none
// could be made. The processes of every desk write into the one folder, and each desk's Wine
// server hands out the same process ids, so a name is taken only where no file has it yet.
inline win32::UniqueHandle CreateRetryRecordFile(const std::wstring& folder) {
    for (unsigned number = 1;; ++number) {
        const std::wstring path = folder + L"\\own-" + std::to_wstring(number) + L".txt";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return win32::OwnFileHandle(file);
        }
    }
}

inline void RecordRetry(const std::string& what, const std::string& happened,
                        const std::string& outcome) {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kRetriesFolderVariable, folder, MAX_PATH) == 0) {
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr
                                 ? std::string(test->test_suite_name()) + "." + test->name()
                                 : std::string("the test program's start");
    const char* road = sizeof(void*) == 8 ? "x64" : "x86";
    const std::string record = "-- " + what + " of " + name + " (the " + road +
                               " build): " + happened + "\n   the retry: " + outcome + "\n";
    if (const win32::UniqueHandle file = CreateRetryRecordFile(folder)) {
        DWORD written = 0;
        WriteFile(file.get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    }
}
