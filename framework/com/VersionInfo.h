// Reads the version resource of a file: the fixed file information and the string items of its
// first translation. The servers report their version from it (ServerVersion.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace com {

// Item indexes of GetItem, in the order of the version resource's standard string names.
enum VersionItem : int {
    kComments = 0,
    kCompanyName = 1,
    kFileDescription = 2,
    kFileVersion = 3,
    kInternalName = 4,
    kLegalCopyright = 5,
    kLegalTrademarks = 6,
    kOriginalFilename = 7,
    kPrivateBuild = 8,
    kProductName = 9,
    kProductVersion = 10,
    kSpecialBuild = 11,
};

class CVersionInfo {
public:
    // 1 when the file has a version resource with fixed file information, else 0.
    int Load(const std::wstring& path);
    // One string item of the loaded resource ("1, 0, 0, 6" versions read as "1.0.0.6"); empty
    // when nothing is loaded, the resource has no translation, the item is missing or the index
    // is outside the table.
    std::wstring GetItem(int index) const;
    // GetItem of path's resource, loading the file first unless it is the one loaded.
    std::wstring GetFileItem(const std::wstring& path, int index);
    // The full path of the module (server DLL or program) this code is linked into.
    static std::wstring GetModulePath();
    // GetFileItem of the own module (the program's own version, for the program).
    std::wstring GetFileVersion(int index) { return GetFileItem(GetModulePath(), index); }
    // "[OriginalFilename ProductVersion]" of the own module, e.g. "[Zentabrel.dll 1.0.0.1]".
    std::wstring GetVersionText();

private:
    int loaded_ = 0;
    std::wstring path_;
    std::vector<BYTE> buffer_;
    const VS_FIXEDFILEINFO* fixedInfo_ = nullptr;
    const WORD* translation_ = nullptr; // language, code page
};

} // namespace com
