// Files of a folder tree for the theme-pack tests: write and read a file, and list what lies below
// a folder. The tests' folders are the scratch folders of testing/support.
#pragma once

#include "ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brellomar::test {

using Bytes = std::vector<std::uint8_t>;

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);

// Every file below the folder by its relative path ("sub\b.txt"), with its contents.
std::map<std::wstring, Bytes> FilesBelow(const std::filesystem::path& folder);

// Every file and folder below the folder, by relative path in sorted order; folders end in "\".
std::vector<std::wstring> EverythingBelow(const std::filesystem::path& folder);

} // namespace brellomar::test
