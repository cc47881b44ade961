// The system's temporary folder of the running test alone. While it lives, TMP and TEMP of this
// process name a scratch folder of the test (or a folder the test chose), so a file that the code
// under test keeps under a fixed name in the temporary folder (the record document behind every
// data file) is never another test's; programs the test starts meanwhile inherit the folder. The
// old values come back afterwards.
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
#include <utility>

class ScratchTempFolder {
public:
    // A scratch folder of the test's own, removed with its files afterwards.
    ScratchTempFolder() : owned_(std::in_place) { PointAt(owned_->Path()); }
    // A folder the test chose (ending in a separator), made when missing; the test removes it.
    explicit ScratchTempFolder(const std::wstring& folder) {
        CreateDirPath(folder);
        PointAt(folder);
    }
    ~ScratchTempFolder() {
        for (size_t i = 0; i < kVariables.size(); ++i) {
            SetEnvironmentVariableW(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    ScratchTempFolder(const ScratchTempFolder&) = delete;
    ScratchTempFolder& operator=(const ScratchTempFolder&) = delete;

    // The test's own scratch folder (not one the test chose).
    const ScratchFolder& Folder() const { return *owned_; }

private:
    // The system asks TMP first, then TEMP.
    static constexpr std::array<const wchar_t*, 2> kVariables = {L"TMP", L"TEMP"};

    void PointAt(const std::wstring& folder) {
        for (size_t i = 0; i < kVariables.size(); ++i) {
            saved_[i] = Read(kVariables[i]);
            SetEnvironmentVariableW(kVariables[i], folder.c_str());
        }
    }
    static std::optional<std::wstring> Read(const wchar_t* name) {
        const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
        if (needed == 0) {
            return std::nullopt;
        }
        std::wstring value(needed, L'\0');
        value.resize(GetEnvironmentVariableW(name, value.data(), needed));
        return value;
    }

    std::optional<ScratchFolder> owned_;
    std::array<std::optional<std::wstring>, 2> saved_;
};
