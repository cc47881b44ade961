/*
 * Builds a theme archive in two passes. BuildDirectory lays out the header and entry table in
 * memory, giving each file an offset worked out from the listed sizes. WriteThemeArchive then
 * writes that directory and every body, in the same order, into a ReplacingFile that only Commit
 * puts in place. Sizes and offsets are checked against the int32 fields before any byte is
 * written.
 */
#include "ThemeArchiveWriter.h"

#include "ThemeArchiveFormat.h"
#include "ThemePath.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace brellomar {
namespace {

// Offsets and sizes are int32 in the archive, so no byte of it may lie past 2^31 - 1.
constexpr std::uint64_t kLargestArchive = std::numeric_limits<std::int32_t>::max();

bool CopyToField(std::wstring_view text, wchar_t (&field)[kThemePathChars]) {
    // Strictly less, so at least one NUL always remains: a text of 259 characters fits, one of 260
    // does not.
    if (text.size() >= kThemePathChars) {
        return false;
    }
    // Zero-fills the rest of the field past the copied text.
    std::fill(std::begin(field), std::end(field), L'\0');
    std::copy(text.begin(), text.end(), field);
    return true;
}

std::wstring_view WithoutTrailingSeparators(std::wstring_view name) {
    // A root name of "Theme\" is stored as "Theme"; a name of nothing but separators becomes
    // empty.
    while (EndsWithSeparator(name)) {
        name.remove_suffix(1);
    }
    return name;
}

template <typename Record>
void AppendRecord(std::vector<std::uint8_t>& bytes, const Record& record) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), first, first + sizeof(Record));
}

long AppendHeader(std::size_t entryCount, std::wstring_view rootName,
                  std::vector<std::uint8_t>& directory) {
    ThemeArchiveHeader_s header{};
    std::copy(std::begin(kThemeMagic), std::end(kThemeMagic), header.magic);
    header.format = kThemeFormatByte;
    header.entryCount = static_cast<std::int32_t>(entryCount);
    if (!CopyToField(WithoutTrailingSeparators(rootName), header.rootName)) {
        return kThemeTooLarge;
    }
    AppendRecord(directory, header);
    return kThemeOk;
}

// Everything before the first body: header, root name and the entry table.
long BuildDirectory(const std::vector<ListedFile>& files, std::wstring_view rootName,
                    std::vector<std::uint8_t>& directory) {
    // Bodies start right after the table: with three files, the first body lies at 536 + 3 * 528 =
    // 2120.
    std::uint64_t offset =
        kThemeTableOffset + std::uint64_t{sizeof(SingleFileHeader_s)} * files.size();
    if (offset > kLargestArchive) {
        return kThemeTooLarge;
    }
    const long code = AppendHeader(files.size(), rootName, directory);
    if (code != kThemeOk) {
        return code;
    }
    for (const ListedFile& file : files) {
        SingleFileHeader_s entry{};
        // The size check is written as a subtraction so that it cannot itself overflow, since
        // offset is already known to be at most the limit.
        if (!CopyToField(file.relativePath, entry.path) || file.size > kLargestArchive - offset) {
            return kThemeTooLarge;
        }
        entry.size = static_cast<std::int32_t>(file.size);
        entry.offset = static_cast<std::int32_t>(offset);
        offset += file.size;
        AppendRecord(directory, entry);
    }
    return kThemeOk;
}

} // namespace

long WriteThemeArchive(const std::vector<ListedFile>& files, std::wstring_view rootName,
                       const std::wstring& archive) {
    std::vector<std::uint8_t> directory;
    const long code = BuildDirectory(files, rootName, directory);
    if (code != kThemeOk) {
        return code;
    }
    ReplacingFile output(archive);
    if (!output.Write(directory)) {
        return kThemeFileError;
    }
    // The table already gives every body its place: a file that cannot be read at its listed
    // size would shift all later bodies, so it fails the whole archive instead.
    std::vector<std::uint8_t> body;
    for (const ListedFile& file : files) {
        if (ReadWholeFile(file.fullPath, body) != kThemeOk || body.size() != file.size ||
            !output.Write(body)) {
            return kThemeFileError;
        }
    }
    return output.Commit() ? kThemeOk : kThemeFileError;
}

} // namespace brellomar
