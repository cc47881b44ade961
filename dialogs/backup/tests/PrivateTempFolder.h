// The program keeps its temporary record document under one name in the temporary folder, which
// every test process of a session shares: a test that backs up or restores gives its own process
// (and the program it starts, which inherits the setting) a temporary folder of its own, so that
// tests running side by side never share that document.
#pragma once

#include "PathUtil.h"

#include <windows.h>

#include <string>

class CPrivateTempFolder {
public:
    // folder ends in a separator; it is made when missing.
    explicit CPrivateTempFolder(const std::wstring& folder) : previous_(GetTempDir()) {
        CreateDirPath(folder);
        SetEnvironmentVariableW(L"TMP", folder.c_str());
        SetEnvironmentVariableW(L"TEMP", folder.c_str());
    }
    ~CPrivateTempFolder() {
        SetEnvironmentVariableW(L"TMP", previous_.c_str());
        SetEnvironmentVariableW(L"TEMP", previous_.c_str());
    }
    CPrivateTempFolder(const CPrivateTempFolder&) = delete;
    CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

private:
    std::wstring previous_;
};
