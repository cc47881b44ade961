// A file's bytes as a string, for tests that look for lines in what a program wrote (a
// transcript, a journal); empty while the file is not there.
#pragma once

#include "WholeFile.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::string ReadFileText(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    std::wstring error;
    ReadWholeFile(path, bytes, error);
    return std::string(bytes.begin(), bytes.end());
}
