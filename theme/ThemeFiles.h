// Bringing the theme in at start-up and clearing it at shut-down. The application object
// forwards its LoadThemeDatabase, UnpackThemeData and DeleteThemeFolder to these.
//
// Start-up:   LoadThemeDatabase();  UnpackThemeData();   (results only for logs and tests)
// Shut-down:  DeleteThemeFolder();
//
// Whatever fails, the program goes on in the default look: the database stays unloaded and
// every bitmap load of a themed window fails.
#pragma once

#include "ThemeDatabase.h"

#include <functional>
#include <string>

inline constexpr wchar_t kThemeDatabaseFileName[] = L"ThemeDb.dat";
inline constexpr wchar_t kThemeArchiveFileName[] = L"ThemeData.dat";
inline constexpr wchar_t kThemeFolderName[] = L"ThemeFile\\";
// The style the program shows.
inline constexpr wchar_t kProgramThemeStyle[] = L"ZAV";

// The decoded database holds no style of the program's name (or no valid style database).
constexpr int kResultThemeStyleMissing = 0xFFFF;

// Decodes codedPath into plainPath: 0 or the file coder's result code.
using ThemeFileDecoder =
    std::function<int(const std::wstring& codedPath, const std::wstring& plainPath)>;
// Unpacks an archive into a folder: 0 or the theme pack's result code.
using ThemeArchiveUnpacker =
    std::function<int(const std::wstring& archivePath, const std::wstring& folder)>;

// The program's decoder and unpacker: the file coder and theme pack servers, through their
// client wrappers (which report a server that cannot be created).
int DecodeWithFileCoder(const std::wstring& codedPath, const std::wstring& plainPath);
int UnpackWithThemePack(const std::wstring& archivePath, const std::wstring& folder);

// Decodes programDir + "ThemeDb.dat" into a temporary file (always deleted again) and loads the
// style "ZAV" from it into database. 0, the decoder's code, or kResultThemeStyleMissing.
int LoadThemeDatabase(const std::wstring& programDir, const ThemeFileDecoder& decode,
                      CThemeDatabase& database);
// The program's own: its folder, the file coder server, the one database.
int LoadThemeDatabase();

// Deletes programDir + "ThemeFile\", then unpacks programDir + "ThemeData.dat" into it; the
// unpacker's result code.
int UnpackThemeData(const std::wstring& programDir, const ThemeArchiveUnpacker& unpack);
// The program's own: its folder and the theme pack server.
int UnpackThemeData();

// Removes programDir + "ThemeFile\" with everything in it; nothing when it is absent.
void DeleteThemeFolder(const std::wstring& programDir);
void DeleteThemeFolder();

// The full path of a theme file: a relative path is taken from the program folder, never from the
// working folder.
std::wstring ResolveThemePath(const std::wstring& path);
