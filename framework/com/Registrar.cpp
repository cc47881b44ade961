/*
 * Writes and removes registry keys from a parsed registration script. Registration walks each key
 * tree depth-first, creating keys and REG_SZ values; unregistration deletes whole trees that keep
 * nothing, and otherwise removes only listed values and subkeys, deleting a key at the end only if
 * it came out empty. RunRegistryScriptResource loads, decodes and parses a REGISTRY resource and
 * hands the roots to ApplyRegistryScript.
 */
#include "Registrar.h"

#include "win32/Handles.h"

#include <olectl.h>

#include <algorithm>
#include <string>

namespace com {
namespace {

HRESULT FromWin32(LONG error) {
    return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error);
}

// A missing key or path counts as already removed, so unregistering twice or after a partial
// install does not fail.
bool IsGone(LONG error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The byte count includes the terminating NUL, as REG_SZ data should: 'abc' gives (3 + 1) * 2
    // = 8 bytes.
    auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

HRESULT RegisterKey(HKEY parent, const RegistryKey& key) {
    if (key.removal == KeyRemoval::ForceRemove) {
        // ForceRemove drops any existing tree of that name before recreating it, so stale values
        // and subkeys do not survive; a key that is not there is fine.
        LONG error = RegDeleteTreeW(parent, key.name.c_str());
        if (error != ERROR_SUCCESS && !IsGone(error))
            return FromWin32(error);
    }
    HKEY created = nullptr;
    LONG error = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                 nullptr, &created, nullptr);
    if (error != ERROR_SUCCESS)
        return FromWin32(error);
    win32::UniqueRegKey owned(created);
    if (key.defaultText && (error = SetText(created, nullptr, *key.defaultText)) != ERROR_SUCCESS)
        return FromWin32(error);
    for (const RegistryValue& value : key.values)
        if ((error = SetText(created, value.name.c_str(), value.text)) != ERROR_SUCCESS)
            return FromWin32(error);
    for (const RegistryKey& subkey : key.subkeys)
        if (HRESULT result = RegisterKey(created, subkey); FAILED(result))
            return result;
    return S_OK;
}

// True when the key is NoRemove or any descendant is, meaning its tree cannot be deleted
// wholesale.
bool KeepsSomething(const RegistryKey& key) {
    return key.removal == KeyRemoval::NoRemove ||
           std::any_of(key.subkeys.begin(), key.subkeys.end(), KeepsSomething);
}

bool IsEmpty(HKEY key) {
    DWORD subkeys = 0, values = 0;
    // A key whose info query fails is treated as not empty, so it is left in place.
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}

HRESULT UnregisterKey(HKEY parent, const RegistryKey& key) {
    // Nothing below is kept: delete the whole tree, whatever else it holds.
    if (!KeepsSomething(key)) {
        LONG error = RegDeleteTreeW(parent, key.name.c_str());
        return IsGone(error) ? S_OK : FromWin32(error);
    }
    // The key stays, or holds a key that stays: remove only what the script wrote below it.
    HKEY opened = nullptr;
    LONG error = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, &opened);
    if (error != ERROR_SUCCESS)
        return IsGone(error) ? S_OK : FromWin32(error);
    win32::UniqueRegKey owned(opened);
    for (const RegistryValue& value : key.values)
        if (error = RegDeleteValueW(opened, value.name.c_str());
            error != ERROR_SUCCESS && !IsGone(error))
            return FromWin32(error);
    for (const RegistryKey& subkey : key.subkeys)
        if (HRESULT result = UnregisterKey(opened, subkey); FAILED(result))
            return result;
    // A NoRemove key keeps its own default value and stays even when empty.
    if (key.removal == KeyRemoval::NoRemove)
        return S_OK;
    if (key.defaultText)
        RegDeleteValueW(opened, nullptr);
    if (IsEmpty(opened)) {
        // The handle is closed before RegDeleteKeyW deletes the key by name through its parent.
        owned.reset();
        error = RegDeleteKeyW(parent, key.name.c_str());
        return IsGone(error) ? S_OK : FromWin32(error);
    }
    return S_OK;
}

// Registration scripts are ASCII text in practice; they are read as UTF-8.
bool ReadScriptResource(HMODULE module, UINT id, std::wstring& script, HRESULT& failure) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), L"REGISTRY");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        DWORD error = GetLastError();
        // Falls back to ERROR_RESOURCE_NAME_NOT_FOUND when the loader left no error code, so the
        // result is never a success HRESULT.
        failure = HRESULT_FROM_WIN32(error ? error : ERROR_RESOURCE_NAME_NOT_FOUND);
        return false;
    }
    int size = static_cast<int>(SizeofResource(module, found));
    const char* bytes = static_cast<const char*>(data);
    // The first call measures the UTF-16 length; invalid UTF-8 makes it 0 and fails the script,
    // while an empty resource gives an empty script.
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (size > 0 && length == 0) {
        failure = SELFREG_E_CLASS;
        return false;
    }
    script.resize(length);
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, script.data(), length);
    return true;
}

} // namespace

HRESULT ApplyRegistryScript(const std::vector<RegistryRoot>& roots, RegistrationStep step) {
    // Roots and keys are applied in script order; an error stops the run and leaves earlier keys
    // as already written or removed.
    for (const RegistryRoot& root : roots)
        for (const RegistryKey& key : root.keys) {
            HRESULT result = step == RegistrationStep::Register ? RegisterKey(root.root, key)
                                                                : UnregisterKey(root.root, key);
            if (FAILED(result))
                return result;
        }
    return S_OK;
}

HRESULT RunRegistryScriptResource(HMODULE module, UINT id,
                                  std::span<const ScriptVariable> variables,
                                  RegistrationStep step) {
    std::wstring script;
    HRESULT failure = S_OK;
    if (!ReadScriptResource(module, id, script, failure))
        return failure;
    // A resource may carry the terminating NUL that some resource compilers add.
    while (!script.empty() && script.back() == L'\0')
        script.pop_back();
    ParsedRegistryScript parsed = ParseRegistryScript(script, variables);
    if (!parsed.error.empty())
        return SELFREG_E_CLASS;
    return ApplyRegistryScript(parsed.roots, step);
}

} // namespace com
