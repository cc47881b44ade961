// themepack <folder> <archive> [root name]
//
// Packs every file below the folder into a theme archive with the theme pack server's own
// packer. Exit status 0 on success, 1 when packing failed, 2 for a wrong command line.
#include "ThemeArchiveFormat.h"
#include "ThemeFileSystem.h"
#include "ThemeFilePacker.h"

#include <cstdio>
#include <string>

#include <windows.h>

namespace {

constexpr int kExitPacked = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// msvcrt's wide printf stops at the first character outside ASCII, so paths go out as UTF-8.
void PrintError(const std::wstring& text) {
    const std::wstring line = L"themepack: " + text + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), size,
                        nullptr, nullptr);
    std::fputs(utf8.c_str(), stderr);
}

std::wstring DescribeFailure(long code) {
    switch (code) {
    case brellomar::kThemeTooLarge:
        return L"a path has 260 characters or more, or the archive would reach 2 GiB";
    case brellomar::kThemeFileError:
        return L"a file or folder cannot be read, or the archive cannot be written";
    default:
        return L"packing failed";
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc > 4) {
        PrintError(L"usage: themepack <folder> <archive> [root name]");
        return kExitUsage;
    }
    const std::wstring folder = argv[1];
    const std::wstring archive = argv[2];
    // The packer packs a missing folder as an empty one; a mistyped folder in a build must fail.
    if (!brellomar::FolderExists(folder)) {
        PrintError(L"no such folder: " + folder);
        return kExitFailed;
    }
    brellomar::ThemeFilePacker packer;
    if (argc == 4) {
        packer.SetRootName(argv[3]);
    }
    const long code = packer.PackTheme(folder, archive);
    if (code != brellomar::kThemeOk) {
        PrintError(archive + L": " + DescribeFailure(code) + L" (code " + std::to_wstring(code) +
                   L")");
        return kExitFailed;
    }
    return kExitPacked;
}
