// Whole-file reading and writing for the coder. Paths are used as the caller gives them.
#pragma once

#include "win32/Handles.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zentabrel {

// Whether a file-system search finds the path (a folder counts, wildcards match).
bool FileExists(const std::wstring& path);

// kResultOk, kResultInputNotFound, kResultCannotOpen or kResultTooLarge (2^31 bytes or more,
// or no memory for them).
long ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& data);

// A file written piece by piece beside path under a name of its own, moved over path only by
// Commit, so a failure (a full disk, a missing folder) leaves an existing file as it was; without
// Commit the file beside path is removed.
class SiblingOutputFile {
public:
    explicit SiblingOutputFile(const std::wstring& path);
    ~SiblingOutputFile();
    SiblingOutputFile(const SiblingOutputFile&) = delete;
    SiblingOutputFile& operator=(const SiblingOutputFile&) = delete;

    bool IsOpen() const { return static_cast<bool>(file_); }
    bool Write(std::span<const uint8_t> data);
    // Flushes the file and moves it over path. kResultOk or kResultCannotOpen.
    long Commit();

private:
    std::wstring path_;
    std::wstring siblingPath_;
    win32::UniqueHandle file_;
    bool committed_ = false;
};

// Writes the data whole through a SiblingOutputFile. kResultOk or kResultCannotOpen.
long WriteWholeFile(const std::wstring& path, std::span<const uint8_t> data);

} // namespace zentabrel
