// One open registry key with typed reads and writes. Nothing throws; every operation answers true
// on success, and a read that fails leaves its output cleared (0, empty text or empty list).
#pragma once

#include "win32/Handles.h"

#include <string>
#include <vector>

class CRegistryKey {
public:
    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Closes any open key, then opens root\path for reading and writing. Where the user may only
    // read the key (machine-wide keys without administrator rights) it is opened for reading, so
    // reads still work and writes fail.
    bool Open(HKEY root, const std::wstring& path);
    // Closes any open key, then creates root\path or opens it when it exists.
    bool Create(HKEY root, const std::wstring& path);
    // Closes the key when open (the destructor does too); always true.
    bool Close();
    bool IsOpen() const { return key_ != nullptr; }

    // A REG_DWORD value.
    bool GetDword(const std::wstring& name, DWORD& value) const;
    // A REG_SZ or REG_EXPAND_SZ value (not expanded) of at most 2048 bytes.
    bool GetString(const std::wstring& name, std::wstring& text) const;
    // A REG_BINARY value.
    bool GetBinary(const std::wstring& name, std::vector<BYTE>& data) const;

    bool SetDword(const std::wstring& name, DWORD value);
    // Written as REG_SZ with its terminator.
    bool SetString(const std::wstring& name, const std::wstring& text);
    bool SetBinary(const std::wstring& name, const std::vector<BYTE>& data);

    // The full paths of the open key's subkeys: "path\name", or "path\parent\name" when parent is
    // not empty. True when at least one was listed.
    bool GetSubKeys(const std::wstring& parent, std::vector<std::wstring>& list) const;

private:
    bool QueryValue(const std::wstring& name, DWORD expectedType, void* data, DWORD& size) const;
    bool SetValue(const std::wstring& name, DWORD type, const void* data, DWORD size);

    std::wstring path_;
    win32::UniqueRegKey key_;
};
