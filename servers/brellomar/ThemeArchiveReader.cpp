/*
 * Parses a theme archive held in memory. ReadThemeEntries checks the header and copies the entry
 * table out, and EntryPath and EntryBody then check each entry on its own. The entry count from
 * that first call is what EntryBody needs to tell table bytes from body bytes.
 */
#include "ThemeArchiveReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace brellomar {
namespace {

// Done in 64 bits so that a large count cannot wrap: with N = 2, the table ends at 536 + 2 * 528 =
// 1592.
std::uint64_t TableEnd(std::uint64_t entryCount) {
    return kThemeTableOffset + entryCount * sizeof(SingleFileHeader_s);
}

} // namespace

long ReadThemeEntries(std::span<const std::uint8_t> archive,
                      std::vector<SingleFileHeader_s>& entries) {
    entries.clear();
    ThemeArchiveHeader_s header;
    if (archive.size() < sizeof(header)) {
        return kThemeNotAnArchive;
    }
    // Copied rather than cast, since the span's bytes carry no alignment for the struct.
    std::memcpy(&header, archive.data(), sizeof(header));
    if (!std::equal(std::begin(kThemeMagic), std::end(kThemeMagic), header.magic) ||
        header.entryCount < 0 || TableEnd(header.entryCount) > archive.size()) {
        return kThemeNotAnArchive;
    }
    entries.resize(static_cast<std::size_t>(header.entryCount));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(&entries[i], archive.data() + kThemeTableOffset + i * sizeof(entries[i]),
                    sizeof(entries[i]));
    }
    return kThemeOk;
}

std::optional<std::wstring> EntryPath(const SingleFileHeader_s& entry) {
    const wchar_t* end = std::find(std::begin(entry.path), std::end(entry.path), L'\0');
    if (end == std::end(entry.path)) {
        return std::nullopt;
    }
    return std::wstring(std::begin(entry.path), end);
}

std::optional<std::span<const std::uint8_t>> EntryBody(const SingleFileHeader_s& entry,
                                                       std::span<const std::uint8_t> archive,
                                                       std::size_t entryCount) {
    if (entry.offset < 0 || entry.size < 0) {
        return std::nullopt;
    }
    const std::uint64_t first = static_cast<std::uint64_t>(entry.offset);
    const std::uint64_t end = first + static_cast<std::uint64_t>(entry.size);
    // A body may not overlap the header or the table, nor run past the archive; the 64-bit sum
    // keeps offset plus size from wrapping.
    if (first < TableEnd(entryCount) || end > archive.size()) {
        return std::nullopt;
    }
    return archive.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(entry.size));
}

} // namespace brellomar
