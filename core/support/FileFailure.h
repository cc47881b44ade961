// A failure of the machine while a file was read or written (a folder that is missing, full or
// closed to the program, a file another program holds, too little memory), as against a file whose
// contents are wrong. The two must be told apart: a user told that a good backup is damaged may
// delete it.
//
// A function that can meet both takes a FileFailure* (null when its caller does not tell the
// user) and describes the machine's failure there; a failure it leaves undescribed lies in the
// contents.
//
//     FileFailure failure;
//     if (LoadSomething(path, &failure) != 0 && failure.IsSet()) { tell failure.path, .reason }
#pragma once

#include <windows.h>

#include <string>

struct FileFailure {
    enum class Access { kRead, kWrite };

    Access access = Access::kRead;
    // The file that could not be read or written.
    std::wstring path;
    // The system's text for what went wrong, one line ("There is not enough space on the disk.").
    std::wstring reason;

    bool IsSet() const { return !path.empty(); }
};

// Describe the failure in *failure, when there is one to describe it in.
void NoteFileFailure(FileFailure* failure, FileFailure::Access access, const std::wstring& path,
                     std::wstring reason);
// The same with the system's text for a system error code (GetLastError).
void NoteSystemFileFailure(FileFailure* failure, FileFailure::Access access,
                           const std::wstring& path, DWORD errorCode);
