/*
 * Wraps one owned registry key handle with typed value reads and writes. Open and Create first
 * close any key the object held, record the path and take ownership of the new handle. Every read
 * and write goes through that handle and answers false while none is open. The typed reads other
 * than GetString check the stored type through QueryValue, and GetSubKeys builds full paths from
 * the recorded path.
 */
#include "RegistryKey.h"

namespace {

// Room for string values in bytes, which is 1024 UTF-16 units, terminator included.
const DWORD kStringBufferBytes = 2048;
// Longest subkey name taken, in characters without the terminator.
const DWORD kSubKeyNameChars = 1000;

} // namespace

bool CRegistryKey::Open(HKEY root, const std::wstring& path) {
    // path_ is set even when the open below fails, and the old handle is gone either way.
    Close();
    path_ = path;
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS, &key);
    // Only a refusal of write access retries with read access; a missing key or any other error
    // returns false.
    if (status == ERROR_ACCESS_DENIED) {
        status = RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
    }
    if (status != ERROR_SUCCESS) {
        return false;
    }
    key_.reset(key);
    return true;
}

bool CRegistryKey::Create(HKEY root, const std::wstring& path) {
    Close();
    path_ = path;
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    key_.reset(key);
    return true;
}

bool CRegistryKey::Close() {
    key_.reset();
    return true;
}

bool CRegistryKey::QueryValue(const std::wstring& name, DWORD expectedType, void* data,
                              DWORD& size) const {
    if (!IsOpen()) {
        return false;
    }
    DWORD type = REG_NONE;
    // With data null the registry only reports the size it needs, which GetBinary uses to size its
    // buffer. A value of another type fails even when the call itself succeeded.
    return RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type, static_cast<BYTE*>(data),
                            &size) == ERROR_SUCCESS &&
           type == expectedType;
}

bool CRegistryKey::GetDword(const std::wstring& name, DWORD& value) const {
    value = 0;
    DWORD stored = 0;
    DWORD size = sizeof(stored);
    // A REG_DWORD stored with fewer than four bytes is refused rather than read as part of a
    // number.
    if (!QueryValue(name, REG_DWORD, &stored, size) || size != sizeof(stored)) {
        return false;
    }
    value = stored;
    return true;
}

bool CRegistryKey::GetString(const std::wstring& name, std::wstring& text) const {
    text.clear();
    if (!IsOpen()) {
        return false;
    }
    // One unit more than the registry may fill, so a value stored without its terminator still
    // ends inside the buffer.
    wchar_t buffer[kStringBufferBytes / sizeof(wchar_t) + 1] = {};
    // The buffer's last unit lies outside this size, so it stays zero and text = buffer always
    // finds a terminator.
    DWORD size = kStringBufferBytes;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return false;
    }
    text = buffer;
    return true;
}

bool CRegistryKey::GetBinary(const std::wstring& name, std::vector<BYTE>& data) const {
    data.clear();
    DWORD size = 0;
    // The first pass asks only for the size. If the value grows before the second pass, that pass
    // fails and nothing is returned.
    if (!QueryValue(name, REG_BINARY, nullptr, size)) {
        return false;
    }
    std::vector<BYTE> stored(size);
    if (!QueryValue(name, REG_BINARY, stored.data(), size)) {
        return false;
    }
    stored.resize(size);
    data = std::move(stored);
    return true;
}

bool CRegistryKey::SetValue(const std::wstring& name, DWORD type, const void* data, DWORD size) {
    return IsOpen() && RegSetValueExW(key_.get(), name.c_str(), 0, type,
                                      static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool CRegistryKey::SetDword(const std::wstring& name, DWORD value) {
    return SetValue(name, REG_DWORD, &value, sizeof(value));
}

bool CRegistryKey::SetString(const std::wstring& name, const std::wstring& text) {
    // Example: L"ab" is written as 6 bytes, its two units and the terminator.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return SetValue(name, REG_SZ, text.c_str(), size);
}

bool CRegistryKey::SetBinary(const std::wstring& name, const std::vector<BYTE>& data) {
    return SetValue(name, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
}

bool CRegistryKey::GetSubKeys(const std::wstring& parent, std::vector<std::wstring>& list) const {
    list.clear();
    if (!IsOpen()) {
        return false;
    }
    // Example: path_ L"Soft\\App" and parent L"Ports" give the prefix L"Soft\\App\\Ports\\"; the
    // names appended to it come from the open key.
    const std::wstring prefix = parent.empty() ? path_ + L"\\" : path_ + L"\\" + parent + L"\\";
    wchar_t name[kSubKeyNameChars + 1];
    for (DWORD index = 0;; ++index) {
        // Reset on every pass. On input it is the buffer size in characters with the terminator,
        // and on output the name's length without it.
        DWORD length = kSubKeyNameChars + 1;
        if (RegEnumKeyExW(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        list.push_back(prefix + std::wstring(name, length));
    }
    return !list.empty();
}
