// Reading the entry table of a theme archive held in memory. Every count, offset, size and path
// is checked against the archive before it is used.
#pragma once

#include "ThemeArchiveFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brellomar {

// kThemeNotAnArchive when the archive is shorter than its header and name field, does not
// begin with "+++", announces a negative number of entries or is too short for its entry table.
long ReadThemeEntries(std::span<const std::uint8_t> archive,
                      std::vector<SingleFileHeader_s>& entries);

// The entry's path up to its NUL; none when the field holds no NUL.
std::optional<std::wstring> EntryPath(const SingleFileHeader_s& entry);

// The entry's body; none unless it lies wholly between the end of the entry table and the end
// of the archive.
std::optional<std::span<const std::uint8_t>> EntryBody(const SingleFileHeader_s& entry,
                                                       std::span<const std::uint8_t> archive,
                                                       std::size_t entryCount);

} // namespace brellomar
