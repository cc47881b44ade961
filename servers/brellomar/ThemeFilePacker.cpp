/*
 * Packs every file below a folder into one theme archive and unpacks such an archive back into a
 * folder. PackTheme checks the path lengths, lists the folder with ListFolderFiles and hands the
 * list and the stored root name to WriteThemeArchive. UnpackTheme reads the whole archive into
 * memory and parses its entry table with ReadThemeEntries. ExtractEntries then runs each entry
 * through ExtractEntry, which resolves the entry path under the folder, refuses any target that
 * lands outside it, creates parent folders and writes the body. The entry outcomes are counted to
 * choose one result code.
 */
#include "ThemeFilePacker.h"

#include "ThemeArchiveFormat.h"
#include "ThemeArchiveReader.h"
#include "ThemeArchiveWriter.h"
#include "ThemeFileSystem.h"
#include "ThemePath.h"

namespace brellomar {
namespace {

enum class ExtractOutcome { Extracted, RefusedByArchive, FailedOnDisk };

// RefusedByArchive means the archive's own data is unusable: no path, no body, an unsafe path or a
// target outside the folder. FailedOnDisk means the text was acceptable but the file system would
// not take it. ExtractEntries uses this difference to choose between kThemeNotAnArchive and
// kThemeFileError.
ExtractOutcome ExtractEntry(const SingleFileHeader_s& entry, std::span<const std::uint8_t> archive,
                            std::size_t entryCount, const std::wstring& folder,
                            const std::wstring& folderPrefix) {
    const std::optional<std::wstring> path = EntryPath(entry);
    const auto body = EntryBody(entry, archive, entryCount);
    if (!path || !body || !IsSafeEntryPath(*path)) {
        return ExtractOutcome::RefusedByArchive;
    }
    const std::wstring target = CombinePath(folder, *path);
    // This check runs after CombinePath has resolved "..", so an entry that passes IsSafeEntryPath
    // is still refused when it lands outside. For example, folder "C:\t" with entry "..\x" gives
    // "C:\x", which does not start with the prefix "C:\t\".
    if (!IsInsideFolder(target, folderPrefix)) {
        return ExtractOutcome::RefusedByArchive;
    }
    // A target of kThemePathChars or more counts as a disk failure, not a refusal, because the
    // entry text itself was acceptable.
    if (target.size() >= kThemePathChars || !CreateFolderTree(ParentFolder(target)) ||
        !WriteNewFile(target, *body)) {
        return ExtractOutcome::FailedOnDisk;
    }
    return ExtractOutcome::Extracted;
}

long ExtractEntries(const std::vector<SingleFileHeader_s>& entries,
                    std::span<const std::uint8_t> archive, const std::wstring& folder) {
    // The prefix is computed once and compared against every target.
    const std::wstring folderPrefix = FolderPrefix(folder);
    std::size_t extracted = 0;
    std::size_t failedOnDisk = 0;
    for (const SingleFileHeader_s& entry : entries) {
        switch (ExtractEntry(entry, archive, entries.size(), folder, folderPrefix)) {
        case ExtractOutcome::Extracted:
            ++extracted;
            break;
        case ExtractOutcome::FailedOnDisk:
            ++failedOnDisk;
            break;
        case ExtractOutcome::RefusedByArchive:
            break;
        }
    }
    // An archive that holds entries of which none could be unpacked has not been unpacked; the
    // caller would otherwise go on with a theme folder that is empty.
    if (entries.empty() || extracted > 0) {
        return kThemeOk;
    }
    // Three entries with one refused and two failing on disk give kThemeFileError. Three refused
    // entries give kThemeNotAnArchive.
    return failedOnDisk > 0 ? kThemeFileError : kThemeNotAnArchive;
}

bool FitsPath(const std::wstring& path) {
    return path.size() < kThemePathChars;
}

} // namespace

// "Dark" is stored as "Dark\". An empty name, or "Dark\", is stored unchanged.
long ThemeFilePacker::SetRootName(const std::wstring& rootName) {
    rootName_ = rootName;
    if (!rootName_.empty() && !EndsWithSeparator(rootName_)) {
        rootName_ += L'\\';
    }
    return kThemeOk;
}

long ThemeFilePacker::PackTheme(const std::wstring& folder, const std::wstring& archive) const {
    if (!FitsPath(folder) || !FitsPath(archive)) {
        return kThemeTooLarge;
    }
    std::vector<ListedFile> files;
    const long code = ListFolderFiles(folder, files);
    if (code != kThemeOk) {
        return code;
    }
    return WriteThemeArchive(files, rootName_, archive);
}

long ThemeFilePacker::UnpackTheme(const std::wstring& archive, const std::wstring& folder) const {
    // Without this check, CombinePath with an empty base would return each entry path alone, and
    // IsInsideFolder would refuse all of them against the prefix "\". The result would then be
    // kThemeNotAnArchive rather than kThemeFileError.
    if (folder.empty()) {
        return kThemeFileError;
    }
    if (!FitsPath(folder) || !FitsPath(archive)) {
        return kThemeTooLarge;
    }
    std::vector<std::uint8_t> bytes;
    const long readCode = ReadWholeFile(archive, bytes);
    if (readCode != kThemeOk) {
        return readCode;
    }
    std::vector<SingleFileHeader_s> entries;
    // A malformed table returns here, before any file has been written.
    const long tableCode = ReadThemeEntries(bytes, entries);
    if (tableCode != kThemeOk) {
        return tableCode;
    }
    return ExtractEntries(entries, bytes, folder);
}

} // namespace brellomar
