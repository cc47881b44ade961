// Whole-file reading and writing for the coder. Paths are used as the caller gives them.
#pragma once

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

// Writes the data to a new file beside path and moves it over path only when it is complete,
// so a failure (a full disk, a missing folder) leaves an existing file as it was. kResultOk or
// kResultCannotOpen.
long WriteWholeFile(const std::wstring& path, std::span<const uint8_t> data);

} // namespace zentabrel
