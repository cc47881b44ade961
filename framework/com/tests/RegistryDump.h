// Test helper: a registry tree as text.
#pragma once

#include "win32/Handles.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace com_test {

// Every key below path (itself first), one line each: the key's path relative to the root, its
// default value after "=", then its named values after "|" (names sorted, as name:text).
// Subkeys follow in sorted order. A missing key gives "".
inline std::wstring DumpKey(HKEY root, const std::wstring& path) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return L"";
    win32::UniqueRegKey key(opened);
    std::wstring line = path;
    std::vector<std::wstring> values;
    std::vector<std::wstring> subkeys;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        wchar_t data[1024] = {};
        DWORD nameLength = 256, dataSize = sizeof(data) - sizeof(wchar_t), type = 0;
        if (RegEnumValueW(opened, index, name, &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
            break;
        if (nameLength == 0)
            line += L"=" + std::wstring(data);
        else
            values.push_back(std::wstring(name) + L":" + data);
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(opened, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    std::sort(values.begin(), values.end());
    std::sort(subkeys.begin(), subkeys.end());
    for (const std::wstring& value : values)
        line += L" |" + value;
    line += L"\n";
    for (const std::wstring& subkey : subkeys)
        line += DumpKey(root, path + L"\\" + subkey);
    return line;
}

inline bool KeyExists(HKEY root, const std::wstring& path) {
    return !DumpKey(root, path).empty();
}

} // namespace com_test
