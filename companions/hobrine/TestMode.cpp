/*
 * Reads test-mode values from the HKEY_CURRENT_USER key that the environment variable names,
 * opening it again on each call; a missing variable, key or value gives an empty string or 0.
 */
#include "TestMode.h"

#include "HobrineCodes.h"
#include "RegistryKey.h"

std::wstring TestModeKey() {
    const DWORD needed = GetEnvironmentVariableW(kTestModeVariable, nullptr, 0);
    if (needed == 0) {
        return {};
    }
    // needed counts the terminating null and the second call returns the length without it, so
    // "Abc" gives needed 4 and a resize to 3.
    std::wstring key(needed, L'\0');
    key.resize(GetEnvironmentVariableW(kTestModeVariable, key.data(), needed));
    return key;
}

std::wstring TestModeString(const wchar_t* name) {
    const std::wstring path = TestModeKey();
    CRegistryKey key;
    std::wstring value;
    if (!path.empty() && key.Open(HKEY_CURRENT_USER, path)) {
        key.GetString(name, value);
    }
    return value;
}

DWORD TestModeNumber(const wchar_t* name) {
    const std::wstring path = TestModeKey();
    CRegistryKey key;
    DWORD value = 0;
    if (!path.empty() && key.Open(HKEY_CURRENT_USER, path)) {
        key.GetDword(name, value);
    }
    return value;
}
