/*
 * Loads the theme style database from a decoded copy of its coded file, and unpacks the theme
 * archive into a fresh folder. Each step goes through an injected function, so the parameterised
 * forms can run with other decoders, unpackers and folders. The parameterless forms bind the
 * program folder, the server clients and the single database.
 */
#include "ThemeFiles.h"

#include "BrellomarClient.h"
#include "PathUtil.h"
#include "TempFile.h"
#include "ZentabrelClient.h"

int LoadThemeDatabase(const std::wstring& programDir, const ThemeFileDecoder& decode,
                      CThemeDatabase& database) {
    // Unloading first means each early return below leaves the database empty, which is the
    // default-look state.
    database.Unload();
    const TempFile plain(L"Thm");
    // An empty path means no temporary file was made, reported as a missing style.
    if (plain.Path().empty()) {
        return kResultThemeStyleMissing;
    }
    const int decoded = decode(programDir + kThemeDatabaseFileName, plain.Path());
    if (decoded != 0) {
        return decoded;
    }
    return database.Load(plain.Path(), kProgramThemeStyle) ? 0 : kResultThemeStyleMissing;
}

int DecodeWithFileCoder(const std::wstring& codedPath, const std::wstring& plainPath) {
    CZentabrelClient coder;
    return coder.Decode(codedPath, plainPath);
}

int UnpackWithThemePack(const std::wstring& archivePath, const std::wstring& folder) {
    CBrellomarClient packer;
    return packer.UnpackTheme(archivePath, folder);
}

int LoadThemeDatabase() {
    return LoadThemeDatabase(GetAppDir(), DecodeWithFileCoder, TheThemeDatabase());
}

int UnpackThemeData(const std::wstring& programDir, const ThemeArchiveUnpacker& unpack) {
    DeleteThemeFolder(programDir);
    return unpack(programDir + kThemeArchiveFileName, programDir + kThemeFolderName);
}

int UnpackThemeData() {
    return UnpackThemeData(GetAppDir(), UnpackWithThemePack);
}

void DeleteThemeFolder(const std::wstring& programDir) {
    const std::wstring folder = programDir + kThemeFolderName;
    if (PathExists(folder)) {
        DeleteDirTree(folder, true, true);
    }
}

void DeleteThemeFolder() {
    DeleteThemeFolder(GetAppDir());
}

std::wstring ResolveThemePath(const std::wstring& path) {
    // An empty path stays empty, so a missing entry never becomes the program folder itself.
    if (path.empty() || IsFullPath(path)) {
        return path;
    }
    return GetAppDir() + path;
}
