/*
 * Reads a whole file by opening it for shared sequential reading, checking its size against the
 * limit, sizing the vector once and filling it in slices; every outcome but Ok leaves the vector
 * empty.
 */
#include "FileBytes.h"

#include "win32/Handles.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace com {
namespace {

// 2^31 - 1 = 2147483647 bytes is the largest size accepted; a file of exactly 2^31 bytes gives
// TooLarge.
constexpr int64_t kMaxFileSize = (int64_t{1} << 31) - 1;
// ReadFile takes a DWORD count; a whole file goes through in slices of this size.
constexpr DWORD kSlice = 1 << 24;

// Reads GetLastError straight after CreateFileW failed, so a missing file or folder is told apart
// from other open failures.
FileRead FailOpen() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::NotFound
                                                                          : FileRead::Failed;
}

} // namespace

FileRead ReadFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const win32::UniqueHandle file = win32::OwnFileHandle(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        return FailOpen();
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) {
        return FileRead::Failed;
    }
    if (size.QuadPart > kMaxFileSize) {
        return FileRead::TooLarge;
    }
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return FileRead::TooLarge;
    }
    for (size_t done = 0; done < bytes.size();) {
        // Each ReadFile asks for at most 2^24 bytes: a 40 MiB file takes reads of 16, 16 and 8
        // MiB, more if a read returns fewer.
        const DWORD slice = static_cast<DWORD>(std::min<size_t>(kSlice, bytes.size() - done));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, slice, &read, nullptr)) {
            bytes.clear();
            return FileRead::Failed;
        }
        // A file that shrinks while it is read is not read whole.
        if (read == 0) {
            SetLastError(ERROR_HANDLE_EOF);
            bytes.clear();
            return FileRead::Failed;
        }
        done += read;
    }
    return FileRead::Ok;
}

} // namespace com
