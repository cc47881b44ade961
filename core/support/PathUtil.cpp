/*
 * Path tests, system-folder queries, and folder creation and removal on the Win32 file calls. Find
 * handles sit in a unique_ptr whose deleter calls FindClose, so every return from a search closes
 * them. DeleteDirTree hands each entry to DeleteEntry, which calls DeleteDirTree again for a
 * subfolder with a separator appended. Every level therefore keeps the rule that folder paths end
 * in a separator.
 */
#include "PathUtil.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <sys/stat.h>

namespace {

const wchar_t kSeparators[] = L"\\/";

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};
using UniqueFind = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloser>;

UniqueFind FindFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data) {
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    // unique_ptr treats only null as empty, so the failure handle becomes null before wrapping.
    return UniqueFind(find == INVALID_HANDLE_VALUE ? nullptr : find);
}

bool IsDotEntry(const wchar_t* name) {
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// Removes one entry of a folder being deleted; false stops the walk.
bool DeleteEntry(const std::wstring& folder, const WIN32_FIND_DATAW& entry, bool deleteFiles,
                 bool recurse) {
    const std::wstring path = folder + entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // With deleteFiles unset, the file stays and the walk goes on; the folder still holds it,
        // so the final RemoveDirectoryW fails.
        return !deleteFiles || DeleteFileW(path.c_str());
    }
    if (!recurse) {
        return true;
    }
    // A junction or folder link is removed itself; walking into it would delete files that lie
    // outside the tree being deleted.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return RemoveDirectoryW(path.c_str());
    }
    return DeleteDirTree(path + L"\\", deleteFiles, recurse);
}

} // namespace

bool IsFullPath(const std::wstring& path) {
    // rfind at position 0 tests only the start, so \\server\share and C:\x qualify while \dir does
    // not.
    return path.rfind(L"\\\\", 0) == 0 || (path.size() > 1 && path[1] == L':');
}

bool EndsWithSlash(const std::wstring& path) {
    // An empty path counts as ending in a separator: its "last separator" and last character
    // are both before its start.
    return path.empty() || path.find_last_of(kSeparators) == path.size() - 1;
}

std::wstring GetFileName(const std::wstring& path) {
    const size_t at = path.find_last_of(kSeparators);
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

std::wstring GetFileDir(const std::wstring& path) {
    const size_t at = path.find_last_of(kSeparators);
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    return FindFirst(path, data) != nullptr;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring CreateSiblingFile(const std::wstring& path) {
    static std::atomic<unsigned> counter{0};
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring sibling = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(++counter);
        // _O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is
        // never reused. The atomic counter gives every try in the process a new name, and any
        // other error ends the tries.
        const int descriptor = _wopen(sibling.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                      _S_IREAD | _S_IWRITE);
        if (descriptor != -1) {
            _close(descriptor);
            return sibling;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

std::wstring GetTempDir() {
    const DWORD needed = GetTempPathW(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring dir(needed, L'\0');
    // The first call counts the terminator and the second does not, so the resize drops it.
    dir.resize(GetTempPathW(needed, dir.data()));
    return dir;
}

std::wstring GetCurrentDir() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring dir(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, dir.data());
    // A result not below the buffer size means the folder changed to a longer one between the
    // calls; the text then comes back empty.
    dir.resize(length < needed ? length : 0);
    return dir;
}

std::wstring GetExePath() {
    // The module table, not the command line: a program started through a link, a relative path
    // or with a forged first argument still finds its own folder.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A truncated name comes back as exactly the buffer size, so the buffer doubles, 260 to
        // 520 and on, until the name fits.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring GetAppDir() {
    return GetFileDir(GetExePath());
}

bool CreateDirPath(const std::wstring& path) {
    std::wstring normalized = path;
    for (wchar_t& c : normalized) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    for (size_t at = normalized.find(L'\\', 1); at != std::wstring::npos;
         at = normalized.find(L'\\', at + 1)) {
        if (!PathExists(normalized.substr(0, at + 1))) {
            CreateDirectoryW(normalized.substr(0, at).c_str(), nullptr);
        }
    }
    return PathExists(normalized);
}

bool DeleteDirTree(const std::wstring& path, bool deleteFiles, bool recurse) {
    if (path.empty() || !EndsWithSlash(path) || !PathExists(path)) {
        return false;
    }
    // With neither flag the walk is skipped, so only an already empty folder can be removed.
    if (deleteFiles || recurse) {
        WIN32_FIND_DATAW entry;
        UniqueFind find = FindFirst(path + L"*", entry);
        if (find) {
            do {
                if (!IsDotEntry(entry.cFileName) &&
                    !DeleteEntry(path, entry, deleteFiles, recurse)) {
                    return false;
                }
            } while (FindNextFileW(find.get(), &entry));
        }
    }
    return RemoveDirectoryW(path.c_str());
}
