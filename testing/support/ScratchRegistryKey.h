// A registry key of the running test alone: unique per process and test, removed with everything
// below it before and after use, so tests running side by side never see each other's values.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class ScratchRegistryKey {
public:
    explicit ScratchRegistryKey(HKEY root = HKEY_CURRENT_USER) : root_(root) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        path_ = L"Software\\Darnwick\\TavikTests\\" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::wstring(name.begin(), name.end());
        RegDeleteTreeW(root_, path_.c_str());
    }
    ~ScratchRegistryKey() { RegDeleteTreeW(root_, path_.c_str()); }
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    HKEY Root() const { return root_; }
    const std::wstring& Path() const { return path_; }

private:
    HKEY root_;
    std::wstring path_;
};
