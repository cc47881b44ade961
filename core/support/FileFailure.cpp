/*
 * Fills the caller's FileFailure only when one was passed; the system-code form first turns the
 * code into the system's one-line text.
 */
#include "FileFailure.h"

#include "SystemErrorText.h"

#include <utility>

void NoteFileFailure(FileFailure* failure, FileFailure::Access access, const std::wstring& path,
                     std::wstring reason) {
    if (failure != nullptr) {
        *failure = FileFailure{access, path, std::move(reason)};
    }
}

void NoteSystemFileFailure(FileFailure* failure, FileFailure::Access access,
                           const std::wstring& path, DWORD errorCode) {
    NoteFileFailure(failure, access, path, GetSystemErrorLine(errorCode));
}
