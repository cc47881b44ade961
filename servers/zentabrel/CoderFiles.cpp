/*
 * Reads and writes whole files for the coder. Reading goes through com::ReadFileBytes, and its
 * outcome is mapped to the coder's result codes. Writing goes through SiblingOutputFile, which
 * writes into a newly created file next to the target and replaces the target only in Commit. If
 * Commit did not finish, the destructor deletes that neighbour. WriteWholeFile does the whole
 * sequence in one call: construct, Write, Commit.
 */
#include "CoderFiles.h"

#include "ZentabrelResults.h"

#include "com/FileBytes.h"
#include "win32/Handles.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace zentabrel {
namespace {

// WriteFile takes a DWORD count; whole files go through in slices of this size.
constexpr DWORD kSlice = 1 << 24;

// A file name beside path that no other file has, opened for writing.
win32::UniqueHandle CreateSiblingFile(const std::wstring& path, std::wstring& siblingPath) {
    // The counter is shared by every call and thread in the process; the interlocked increment
    // gives each attempt its own suffix.
    static volatile LONG counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For example, out.bin in process 42 first tries out.bin.~42-1, and then out.bin.~42-2 if
        // that name is taken.
        siblingPath = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(InterlockedIncrement(&counter));
        // CREATE_NEW fails rather than open a file that already exists, and share mode 0 keeps
        // other openers out while the file is written.
        HANDLE file = CreateFileW(siblingPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return win32::UniqueHandle(file);
        // Only a name clash is worth another try; any other error, such as a missing folder, ends
        // the search at once.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    // An empty siblingPath_ tells the destructor there is nothing to delete.
    siblingPath.clear();
    return {};
}

} // namespace

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    return static_cast<bool>(win32::OwnFindHandle(FindFirstFileW(path.c_str(), &found)));
}

long ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& data) {
    // Any outcome other than these three becomes kResultCannotOpen.
    switch (com::ReadFileBytes(path, data)) {
    case com::FileRead::Ok:
        return kResultOk;
    case com::FileRead::NotFound:
        return kResultInputNotFound;
    case com::FileRead::TooLarge:
        return kResultTooLarge;
    default:
        return kResultCannotOpen;
    }
}

SiblingOutputFile::SiblingOutputFile(const std::wstring& path)
    : path_(path), file_(CreateSiblingFile(path, siblingPath_)) {}

SiblingOutputFile::~SiblingOutputFile() {
    // The handle is closed before the delete, because the file was opened without delete sharing.
    file_.reset();
    if (!committed_ && !siblingPath_.empty())
        DeleteFileW(siblingPath_.c_str());
}

bool SiblingOutputFile::Write(std::span<const uint8_t> data) {
    if (!IsOpen())
        return false;
    for (size_t done = 0; done < data.size();) {
        // A 40 MiB span goes out as 16 MiB, 16 MiB and then 8 MiB.
        DWORD slice = static_cast<DWORD>(std::min<size_t>(kSlice, data.size() - done));
        DWORD written = 0;
        // A write that reports zero bytes would never finish the loop, so it counts as a failure.
        if (!WriteFile(file_.get(), data.data() + done, slice, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

long SiblingOutputFile::Commit() {
    // Flushing first puts the data on disk before the file takes the target's name.
    if (!IsOpen() || !FlushFileBuffers(file_.get()))
        return kResultCannotOpen;
    file_.reset();
    if (!MoveFileExW(siblingPath_.c_str(), path_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return kResultCannotOpen;
    // This is set only after the move succeeds, so after a failed move the destructor still
    // deletes the sibling.
    committed_ = true;
    return kResultOk;
}

long WriteWholeFile(const std::wstring& path, std::span<const uint8_t> data) {
    SiblingOutputFile file(path);
    if (!file.Write(data))
        return kResultCannotOpen;
    return file.Commit();
}

} // namespace zentabrel
