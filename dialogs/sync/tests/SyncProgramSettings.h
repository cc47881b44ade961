// The Outlook synchronisation settings of a kind ("PB" or "CLD") as the program keeps them per
// user, written before the program starts: the direction, the conflict rule and the folder.
#pragma once

#include "PhoneOnSerialPair.h"

#include <windows.h>

#include <string>

inline void SetSyncSetting(const wchar_t* prefix, DWORD direction, DWORD conflictRule,
                           const std::wstring& folder, const std::wstring& entryId) {
    const std::wstring name(prefix);
    const DWORD values[] = {direction, conflictRule};
    const wchar_t* valueNames[] = {L" Sync Direction", L" Sync Conflict"};
    for (int i = 0; i < 2; ++i) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, (name + valueNames[i]).c_str(), REG_DWORD,
                        &values[i], sizeof(DWORD));
    }
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder").c_str(), folder);
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder Entry").c_str(), entryId);
    PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L" Sync Folder Store").c_str(), L"S1");
}
