// The theme archive as it lies on disk, and the result codes of the theme pack server.
//
//   offset 0     16 bytes   "+++" 0x01, int32 entry count N, eight zero bytes
//   offset 16    520 bytes  root name: wchar[260], NUL-terminated and zero-filled
//   offset 536   528 * N    one SingleFileHeader_s per file
//   then                    the bodies, back to back, in entry order
//
// Integers are little-endian; texts are UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brellomar {

// Result codes, 0 meaning success.
constexpr long kThemeOk = 0;
constexpr long kThemeNotAnArchive =
    4097;                              // bad magic, too short, or nothing in it could be unpacked
constexpr long kThemeFileError = 4099; // a file or folder cannot be opened, read or created
constexpr long kThemeTooLarge = 4100;  // a path or size does not fit the archive's fields

// A path field holds at most 259 characters and its terminating NUL; so does a Windows path.
constexpr std::size_t kThemePathChars = 260;

constexpr std::uint8_t kThemeMagic[] = {0x2B, 0x2B, 0x2B};
constexpr std::uint8_t kThemeFormatByte = 0x01;

#pragma pack(push, 1)
struct ThemeArchiveHeader_s {
    std::uint8_t magic[3];
    std::uint8_t format;
    std::int32_t entryCount;
    std::uint8_t reserved[8];
    wchar_t rootName[kThemePathChars];
};

struct SingleFileHeader_s {
    wchar_t path[kThemePathChars]; // relative to the packed folder, components separated by "\"
    std::int32_t size;
    std::int32_t offset; // from the start of the archive
};
#pragma pack(pop)

static_assert(sizeof(wchar_t) == 2, "archive texts are UTF-16 code units");
static_assert(sizeof(ThemeArchiveHeader_s) == 536);
static_assert(sizeof(SingleFileHeader_s) == 528);

constexpr std::size_t kThemeHeaderBytes = 16;
constexpr std::size_t kThemeTableOffset = sizeof(ThemeArchiveHeader_s);

} // namespace brellomar
