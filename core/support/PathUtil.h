// Paths, folders and the program folder. Paths are Windows paths; "\" and "/" both separate.
#pragma once

#include <string>

// True when the path begins with two backslashes (UNC) or its second character is ":".
bool IsFullPath(const std::wstring& path);

// True when the last "\" or "/" is the last character; also for an empty text.
bool EndsWithSlash(const std::wstring& path);

// The part after the last "\" or "/"; the whole text when there is none.
std::wstring GetFileName(const std::wstring& path);

// The part up to and including the last "\" or "/"; empty when there is none.
std::wstring GetFileDir(const std::wstring& path);

// True when a file or folder matches the path (wildcards allowed).
bool FileExists(const std::wstring& path);

// True when the file or folder exists (no wildcards; a trailing separator is allowed).
bool PathExists(const std::wstring& path);

// Creates an empty file beside path under a name no file has yet ("<path>.~<process>-<n>") and
// returns its path, for a file that is written whole and then moved over path: no file of the
// user's (say "<path>.tmp") is overwritten or removed on the way. Empty on failure, with errno
// set.
std::wstring CreateSiblingFile(const std::wstring& path);

// The system's temporary folder, with its trailing backslash.
std::wstring GetTempDir();

// The current folder; empty on failure.
std::wstring GetCurrentDir();

// The full path of the running program, from the system's module table.
std::wstring GetExePath();

// The program folder with its trailing separator. Data files, "Lang\" and theme files are found
// here; it never depends on the working folder or the command line.
std::wstring GetAppDir();

// Creates every missing folder along the path whose prefix ends in a separator; a last component
// without a trailing separator is not created. True when the whole path exists afterwards.
bool CreateDirPath(const std::wstring& path);

// Removes the folder (path must end in a separator and exist), first deleting its files when
// deleteFiles is set and its subfolders' trees when recurse is set. Stops at the first failure;
// true when the folder itself was removed.
bool DeleteDirTree(const std::wstring& path, bool deleteFiles, bool recurse);
