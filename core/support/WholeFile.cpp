/*
 * Reads a file through com::ReadFileBytes and turns its result into an error text. It replaces a
 * file by writing a sibling, flushing it and committing it to disk before MoveFileExW puts it in
 * place. Failed C run-time steps are described from errno, failed system calls from GetLastError.
 */
#include "WholeFile.h"

#include "PathUtil.h"
#include "SystemErrorText.h"

#include "com/FileBytes.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <io.h>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Always returns false, so a failure path can set the text and return in one statement.
bool Fail(std::wstring& error, int errorNumber) {
    error = GetRuntimeErrorLine(errorNumber);
    return false;
}

// Writes the bytes to a new file beside path, whose name it leaves in temporary (empty when none
// could be created).
bool WriteAndFlush(const std::wstring& path, std::span<const uint8_t> bytes,
                   std::wstring& temporary, std::wstring& error) {
    temporary = CreateSiblingFile(path);
    if (temporary.empty()) {
        return Fail(error, errno);
    }
    // Binary mode writes the bytes unchanged, with no line-end translation.
    FilePtr file(_wfopen(temporary.c_str(), L"wb"));
    if (!file) {
        return Fail(error, errno);
    }
    // An empty span writes nothing and leaves an empty file.
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return Fail(error, errno);
    }
    // fflush moves the C buffer to the system, and _commit then has the system write its cache to
    // disk, so the move never puts an unwritten file in place.
    if (fflush(file.get()) != 0 || _commit(_fileno(file.get())) != 0) {
        return Fail(error, errno);
    }
    // release hands the file to fclose so that FilePtr does not close it a second time; an error
    // from the close still fails the write.
    if (fclose(file.release()) != 0) {
        return Fail(error, errno);
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, std::wstring& error) {
    switch (com::ReadFileBytes(path, bytes)) {
    case com::FileRead::Ok:
        return true;
    case com::FileRead::NotFound:
        return Fail(error, ENOENT);
    case com::FileRead::TooLarge:
        return Fail(error, EFBIG);
    // Any other result is taken as a system failure and described by the last error code.
    default:
        error = GetSystemErrorLine(GetLastError());
        return false;
    }
}

bool ReplaceWholeFile(const std::wstring& path, std::span<const uint8_t> bytes,
                      std::wstring& error) {
    std::wstring temporary;
    if (!WriteAndFlush(path, bytes, temporary, error)) {
        // temporary is empty when no sibling was created, and then there is nothing to delete.
        if (!temporary.empty()) {
            DeleteFileW(temporary.c_str());
        }
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetSystemErrorLine(GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
