// A uniquely named temporary file in the system's temporary folder, deleted when the holder goes
// (also when it was never written). A fixed name would let two processes, or a stale file of a
// crashed run, mix their decoded files.
#pragma once

#include "PathUtil.h"

#include <windows.h>

#include <string>

class TempFile {
public:
    // prefix: up to three characters of the file name.
    explicit TempFile(const wchar_t* prefix) {
        wchar_t name[MAX_PATH] = {};
        if (GetTempFileNameW(GetTempDir().c_str(), prefix, 0, name) != 0) {
            path_ = name;
        }
    }
    ~TempFile() {
        if (!path_.empty()) {
            DeleteFileW(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Empty when no file could be made.
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};
