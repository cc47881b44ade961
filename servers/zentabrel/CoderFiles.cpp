#include "CoderFiles.h"

#include "ZentabrelResults.h"

#include "com/Handles.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace zentabrel {
namespace {

constexpr int64_t kMaxFileSize = (int64_t{1} << 31) - 1;
// ReadFile and WriteFile take a DWORD count; whole files go through in slices of this size.
constexpr DWORD kSlice = 1 << 24;

// A file name beside path that no other file has, opened for writing.
com::UniqueHandle CreateSiblingFile(const std::wstring& path, std::wstring& siblingPath) {
    static volatile LONG counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(InterlockedIncrement(&counter));
        HANDLE file = CreateFileW(siblingPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return com::UniqueHandle(file);
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return {};
}

bool WriteAll(HANDLE file, std::span<const uint8_t> data) {
    for (size_t done = 0; done < data.size();) {
        DWORD slice = static_cast<DWORD>(std::min<size_t>(kSlice, data.size() - done));
        DWORD written = 0;
        if (!WriteFile(file, data.data() + done, slice, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file);
}

} // namespace

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    return static_cast<bool>(com::OwnFindHandle(FindFirstFileW(path.c_str(), &found)));
}

long ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& data) {
    if (!FileExists(path))
        return kResultInputNotFound;
    com::UniqueHandle file = com::OwnFileHandle(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size))
        return kResultCannotOpen;
    if (size.QuadPart > kMaxFileSize)
        return kResultTooLarge;
    try {
        data.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return kResultTooLarge;
    }
    for (size_t done = 0; done < data.size();) {
        DWORD slice = static_cast<DWORD>(std::min<size_t>(kSlice, data.size() - done));
        DWORD read = 0;
        // A file that shrinks while it is read is not read whole.
        if (!ReadFile(file.get(), data.data() + done, slice, &read, nullptr) || read == 0) {
            data.clear();
            return kResultCannotOpen;
        }
        done += read;
    }
    return kResultOk;
}

long WriteWholeFile(const std::wstring& path, std::span<const uint8_t> data) {
    std::wstring siblingPath;
    com::UniqueHandle file = CreateSiblingFile(path, siblingPath);
    if (!file)
        return kResultCannotOpen;
    bool written = WriteAll(file.get(), data);
    file.reset();
    if (!written || !MoveFileExW(siblingPath.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(siblingPath.c_str());
        return kResultCannotOpen;
    }
    return kResultOk;
}

} // namespace zentabrel
