// The file-system calls of the theme pack server: listing a folder tree, reading a file whole,
// creating folders and files, and writing an archive through a temporary file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "win32/Handles.h"

namespace brellomar {

struct ListedFile {
    std::wstring fullPath;
    std::wstring relativePath; // below the listed folder, components separated by "\"
    std::uint64_t size;
};

// The file system reports the path, file or folder, as existing.
bool PathExists(const std::wstring& path);

bool FolderExists(const std::wstring& path);

// Creates each missing folder of the path in turn; true when the whole path exists afterwards.
bool CreateFolderTree(const std::wstring& folder);

// Every file below the folder, descending into subfolders where they are found, in the order
// the file system returns them. A folder that does not exist lists nothing. kThemeFileError
// when a folder that exists cannot be read; kThemeTooLarge for a path of kThemePathChars or
// more (which also ends a descent through a folder link that loops back).
long ListFolderFiles(const std::wstring& folder, std::vector<ListedFile>& files);

// kThemeFileError when the file cannot be opened or read, kThemeTooLarge at 2 GiB or more.
long ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes);

// Creates the file (truncating one that exists) and writes the bytes; a file that could not be
// written whole is removed again.
bool WriteNewFile(const std::wstring& path, std::span<const std::uint8_t> bytes);

// A file written beside its target under a temporary name and moved over the target only when
// Commit succeeds, so an existing target survives a failed write whole. Removed when not
// committed.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::wstring& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    bool Write(std::span<const std::uint8_t> bytes);
    bool Commit();

private:
    std::wstring target_;
    std::wstring temporary_;
    win32::UniqueHandle handle_;
};

} // namespace brellomar
