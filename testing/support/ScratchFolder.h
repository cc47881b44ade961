// A folder of the running test alone in the system's temporary folder, removed with its files
// afterwards, so tests running side by side never see each other's files.
#pragma once

#include "PathUtil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The path is the temporary folder plus "TavikTests-", the process id and the test's name. For
// process 412 running Foo.Bar this gives "TavikTests-412-Foo.Bar\", unique per process and test.
class ScratchFolder {
public:
    ScratchFolder() {
        // current_test_info is dereferenced without a check, so the object may only be made while
        // a test runs.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        path_ = GetTempDir() + L"TavikTests-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::wstring(name.begin(), name.end()) + L"\\";
        // Removes whatever an earlier process with the same id left under this name, so the test
        // starts with an empty folder.
        DeleteDirTree(path_, true, true);
        CreateDirPath(path_);
    }
    ~ScratchFolder() { DeleteDirTree(path_, true, true); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of a file in the folder.
    std::wstring File(const std::wstring& name) const { return path_ + name; }
    std::wstring operator/(const std::wstring& relative) const { return File(relative); }

    // Writes the file, with the folders on its way ("in\\sub\\b.txt").
    void Put(const std::wstring& relative, std::string_view contents) const {
        const std::wstring path = File(relative);
        // The cut keeps the last separator: "in\sub\b.txt" makes path_ + "in\sub\". Because path_
        // ends in a separator, a plain name gives path_ itself.
        CreateDirPath(path.substr(0, path.find_last_of(L'\\') + 1));
        Write(relative, std::vector<uint8_t>(contents.begin(), contents.end()));
    }

    void Write(const std::wstring& name, const std::vector<uint8_t>& bytes) const {
        HANDLE file = CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        // ASSERT returns from Write only, not from the test; the caller carries on after the
        // failure is recorded.
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        // A short write fails the test. The handle is closed first so it is not left open when the
        // assertion returns.
        ASSERT_EQ(written, bytes.size());
    }

    std::vector<uint8_t> Read(const std::wstring& name) const {
        std::vector<uint8_t> bytes;
        HANDLE file = CreateFileW(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return bytes;
        }
        // GetFileSize gives the low 32 bits of the size. The resize after ReadFile trims to what
        // was actually read, and a missing file reads as empty, the same as an empty file.
        bytes.resize(GetFileSize(file, nullptr));
        DWORD read = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        bytes.resize(read);
        return bytes;
    }

    // The names of the files and folders in it, sorted.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(File(L"*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            // The search lists the folder itself and its parent as "." and ".."; they are left
            // out.
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        // Sorting makes the result independent of the order the search returns names in.
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// Turns text into bytes in the form that Write takes and Read returns, for comparisons.
inline std::vector<uint8_t> BytesOf(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
