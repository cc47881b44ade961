// The system's temporary folder of the running test alone. While it lives, TMP and TEMP of this
// process name a scratch folder of the test, so a file that the code under test keeps under a
// fixed name in the temporary folder (the record document behind every data file) is never
// another test's; programs the test starts meanwhile inherit the folder. The old values come
// back afterwards.
//
//     class MyTest : public testing::Test {
//         ScratchTempFolder temp_;    // before anything that starts a program
//     };
#pragma once

#include "ScratchFolder.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>

class ScratchTempFolder {
public:
    ScratchTempFolder() {
        for (size_t i = 0; i < kVariables.size(); ++i) {
            saved_[i] = Read(kVariables[i]);
            SetEnvironmentVariableW(kVariables[i], folder_.Path().c_str());
        }
    }
    ~ScratchTempFolder() {
        for (size_t i = 0; i < kVariables.size(); ++i) {
            SetEnvironmentVariableW(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    ScratchTempFolder(const ScratchTempFolder&) = delete;
    ScratchTempFolder& operator=(const ScratchTempFolder&) = delete;

    const ScratchFolder& Folder() const { return folder_; }

private:
    // The system asks TMP first, then TEMP.
    static constexpr std::array<const wchar_t*, 2> kVariables = {L"TMP", L"TEMP"};

    static std::optional<std::wstring> Read(const wchar_t* name) {
        const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
        if (needed == 0) {
            return std::nullopt;
        }
        std::wstring value(needed, L'\0');
        value.resize(GetEnvironmentVariableW(name, value.data(), needed));
        return value;
    }

    ScratchFolder folder_;
    std::array<std::optional<std::wstring>, 2> saved_;
};
