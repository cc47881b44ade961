// Theme archives built and read byte by byte, independently of the packer's own structures, so
// that a test can state the layout and craft archives the packer would never write.
#pragma once

#include "TreeFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brellomar::test {

constexpr std::size_t kHeaderAndName = 536;
constexpr std::size_t kEntryBytes = 528;

struct ArchiveEntry {
    std::wstring path;
    std::int32_t size = 0;
    std::int32_t offset = 0;
};

struct ArchiveContents {
    std::int32_t entryCount = 0;
    std::wstring rootName;
    std::vector<ArchiveEntry> entries;
};

// A file to put into a crafted archive; size and offset default to the body's length and the
// place a packer would give it.
struct CraftedEntry {
    std::wstring path;
    Bytes body;
    std::optional<std::int32_t> size = std::nullopt;
    std::optional<std::int32_t> offset = std::nullopt;
};

Bytes CraftArchive(const std::vector<CraftedEntry>& entries);

// Reads header and table of a well-formed archive (the test fails on a malformed one).
ArchiveContents ReadArchive(const Bytes& archive);

std::int32_t Int32At(const Bytes& bytes, std::size_t offset);
void PutInt32At(Bytes& bytes, std::size_t offset, std::int32_t value);

} // namespace brellomar::test
