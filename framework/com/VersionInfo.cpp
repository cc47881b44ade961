/*
 * Reads a file's version resource into the owned buffer_ and answers string items from it. Load
 * points fixedInfo_ and translation_ into that buffer, so both stay valid only until the next
 * Load. GetFileItem reloads only when the path differs from the last one loaded. GetVersionText
 * builds the own module's "[OriginalFilename ProductVersion]" from two such items.
 */
#include "VersionInfo.h"

#include "ThisModule.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace com {
namespace {

// GetItem indexes this table directly with VersionItem values, so its order must match the enum's
// numbering.
const wchar_t* const kItemNames[] = {
    L"Comments",     L"CompanyName",    L"FileDescription", L"FileVersion",
    L"InternalName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
    L"PrivateBuild", L"ProductName",    L"ProductVersion",  L"SpecialBuild",
};

// Version strings are written "1, 0, 0, 6" in the resource and reported as "1.0.0.6".
std::wstring AsDottedVersion(std::wstring text) {
    std::replace(text.begin(), text.end(), L',', L'.');
    text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
    return text;
}

} // namespace

int CVersionInfo::Load(const std::wstring& path) {
    // Reset before any step can fail, so GetItem shows nothing of the previously loaded file when
    // this load fails.
    loaded_ = 0;
    fixedInfo_ = nullptr;
    translation_ = nullptr;
    buffer_.clear();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) {
        return loaded_;
    }
    buffer_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer_.data())) {
        return loaded_;
    }
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(buffer_.data(), L"\\", &fixed, &fixedSize) || !fixed) {
        return loaded_;
    }
    fixedInfo_ = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    void* translation = nullptr;
    UINT translationSize = 0;
    if (VerQueryValueW(buffer_.data(), L"\\VarFileInfo\\Translation", &translation,
                       &translationSize) &&
        translationSize > 3) {
        translation_ = static_cast<const WORD*>(translation);
    }
    // Set even when no translation was found; GetItem then returns empty for every index.
    loaded_ = 1;
    path_ = path;
    return loaded_;
}

std::wstring CVersionInfo::GetItem(int index) const {
    if (!loaded_ || !translation_ || index < 0 ||
        index >= static_cast<int>(std::size(kItemNames))) {
        return {};
    }
    wchar_t query[80];
    // For example, language 0x0409 and code page 0x04b0 give
    // "\StringFileInfo\040904b0\ProductVersion", which fits easily in 80 characters.
    swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\%ls", translation_[0],
             translation_[1], kItemNames[index]);
    void* value = nullptr;
    UINT length = 0;
    // VerQueryValueW wants a writable buffer pointer; it only reads the one it is given.
    if (!VerQueryValueW(const_cast<BYTE*>(buffer_.data()), query, &value, &length) || !value) {
        return {};
    }
    std::wstring text(static_cast<const wchar_t*>(value));
    if (index == kFileVersion || index == kProductVersion) {
        return AsDottedVersion(std::move(text));
    }
    return text;
}

std::wstring CVersionInfo::GetFileItem(const std::wstring& path, int index) {
    // The cache is keyed on the path string, so a different spelling of the same file causes a
    // reload.
    if (!loaded_ || path != path_) {
        Load(path);
    }
    return GetItem(index);
}

std::wstring CVersionInfo::GetModulePath() {
    return ThisModulePath();
}

std::wstring CVersionInfo::GetVersionText() {
    std::wstring path = GetModulePath();
    // The second GetFileItem call reuses the buffer loaded by the first. When no item is found,
    // the result is "[ ]".
    std::wstring name = GetFileItem(path, kOriginalFilename);
    return L"[" + name + L" " + GetFileItem(path, kProductVersion) + L"]";
}

} // namespace com
