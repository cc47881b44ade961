/*
 * Wraps the Win32 file calls the packer needs. A recursive FindFirstFileW/FindNextFileW walk
 * collects ListedFile records with full and relative paths. ReadWholeFile maps the com reader's
 * outcome onto theme codes, and CreateFolderTree builds a path one component at a time.
 * WriteNewFile writes a file in place, while ReplacingFile writes into a temporary file in the
 * target's folder that Commit moves over the target. Handles live in win32 owning wrappers and are
 * released explicitly wherever the result of closing them matters.
 */
#include "ThemeFileSystem.h"

#include "ThemeArchiveFormat.h"
#include "ThemePath.h"

#include "com/FileBytes.h"
#include "win32/Handles.h"

namespace brellomar {
namespace {

// Everything written is part of an archive, which stays below 2 GiB, so one DWORD count holds it.
bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    const DWORD wanted = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    // An empty span skips WriteFile and counts as success. A short write, where written is less
    // than wanted, is a failure and is not retried.
    return bytes.empty() ||
           (WriteFile(file, bytes.data(), wanted, &written, nullptr) && written == wanted);
}

// FindFirstFileW also reports "." and ".."; following them would make the walk recurse into the
// folder itself or its parent.
bool IsDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// A high half of 1 and a low half of 5 give 4294967301.
std::uint64_t FoundSize(const WIN32_FIND_DATAW& data) {
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

long ListFolderInto(const std::wstring& folder, const std::wstring& relativeFolder, bool isTop,
                    std::vector<ListedFile>& files) {
    // "C:\in" and "C:\in\" both search "C:\in\*".
    const std::wstring base = EndsWithSeparator(folder) ? folder : folder + L'\\';
    WIN32_FIND_DATAW data;
    const win32::UniqueFindHandle find =
        win32::OwnFindHandle(FindFirstFileW((base + L'*').c_str(), &data));
    if (!find) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        // Only the top folder may be missing, and it then lists nothing. A subfolder that cannot
        // be opened during the walk is a file error.
        return (isTop && missing) ? kThemeOk : kThemeFileError;
    }
    do {
        if (IsDotEntry(data.cFileName)) {
            continue;
        }
        const std::wstring fullPath = base + data.cFileName;
        const std::wstring relativePath = relativeFolder + data.cFileName;
        // The length is checked before recursing, so a folder link that loops back grows the path
        // until it reaches this limit.
        if (fullPath.size() >= kThemePathChars) {
            return kThemeTooLarge;
        }
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The trailing "\" gives the children relative paths such as "sub\b.txt".
            const long code = ListFolderInto(fullPath, relativePath + L'\\', false, files);
            if (code != kThemeOk) {
                return code;
            }
        } else {
            files.push_back({fullPath, relativePath, FoundSize(data)});
        }
    } while (FindNextFileW(find.get(), &data));
    // When FindNextFileW stops for any reason other than the end of the listing, the result is a
    // read error, and the files gathered so far stay in the vector.
    return GetLastError() == ERROR_NO_MORE_FILES ? kThemeOk : kThemeFileError;
}

} // namespace

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolderTree(const std::wstring& folder) {
    if (FolderExists(folder)) {
        return true;
    }
    // Creating a drive or UNC share part fails harmlessly; what counts is the whole path at the
    // end.
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != L'\\' && folder[end] != L'/') {
            continue;
        }
        const std::wstring part = folder.substr(0, end);
        if (!EndsWithSeparator(part) && !PathExists(part)) {
            // The result of CreateDirectoryW is ignored; the final FolderExists check decides
            // success.
            CreateDirectoryW(part.c_str(), nullptr);
        }
    }
    return FolderExists(folder);
}

long ListFolderFiles(const std::wstring& folder, std::vector<ListedFile>& files) {
    files.clear();
    // An empty folder text would otherwise search "\*", the root of the current drive.
    if (folder.empty()) {
        return kThemeOk;
    }
    return ListFolderInto(folder, std::wstring(), true, files);
}

long ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    switch (com::ReadFileBytes(path, bytes)) {
    case com::FileRead::Ok:
        return kThemeOk;
    case com::FileRead::TooLarge:
        return kThemeTooLarge;
    // Every other com outcome maps to kThemeFileError.
    default:
        return kThemeFileError;
    }
}

bool WriteNewFile(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    win32::UniqueHandle file =
        win32::OwnFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    const bool written = WriteAll(file.get(), bytes);
    // A failed close can mean the data never reached the disk.
    if (CloseHandle(file.release()) && written) {
        return true;
    }
    // A file that was only partly written is removed.
    DeleteFileW(path.c_str());
    return false;
}

ReplacingFile::ReplacingFile(const std::wstring& target) : target_(target) {
    wchar_t fullPath[MAX_PATH];
    // The target is made absolute so that ParentFolder names a real folder. "C:\x\a.dat" gives
    // "C:\x\", and the temporary file lands beside the target on the same volume.
    const DWORD length = GetFullPathNameW(target.c_str(), MAX_PATH, fullPath, nullptr);
    wchar_t temporary[MAX_PATH];
    if (length == 0 || length >= MAX_PATH ||
        !GetTempFileNameW(ParentFolder(fullPath).c_str(), L"thm", 0, temporary)) {
        return;
    }
    temporary_ = temporary;
    handle_ = win32::OwnFileHandle(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr,
                                             TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

ReplacingFile::~ReplacingFile() {
    // The handle is closed first so the temporary file is no longer held open when it is deleted.
    handle_.reset();
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
    }
}

bool ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
    return IsOpen() && WriteAll(handle_.get(), bytes);
}

bool ReplacingFile::Commit() {
    if (!IsOpen()) {
        return false;
    }
    // Data is flushed before the handle is closed so it is on disk before the move.
    const bool flushed = FlushFileBuffers(handle_.get()) != FALSE;
    // On any failure temporary_ stays set, so the destructor deletes the temporary file and the
    // target stays as it was. The handle has already been released, so a second Commit returns
    // false.
    if (!CloseHandle(handle_.release()) || !flushed ||
        !MoveFileExW(temporary_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return false;
    }
    // Once the move succeeds, the file now carries the target's name and must not be deleted.
    temporary_.clear();
    return true;
}

} // namespace brellomar
