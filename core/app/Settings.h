// Loading and saving the settings record in the current user's registry.
#pragma once

#include "AppSetting.h"

#include <windows.h>

#include <string>

constexpr wchar_t kTavikSettingsKey[] = L"Software\\Darnwick\\Tavik";

// Reads the settings from root\keyPath. When the key does not open the record keeps what it holds
// (the initial values at start); when it opens, every value missing from it reads as 0 or empty.
// A dial-up password still stored in the clear by an older version is stored protected at once;
// one that can no longer be unprotected reads as empty with Dial.PasswordUnreadable set.
void LoadSettings(AppSetting_s& settings, HKEY root = HKEY_CURRENT_USER,
                  const std::wstring& keyPath = kTavikSettingsKey);

// Writes every setting but LogToFile (which only the user sets) to root\keyPath, creating the key
// when needed; the sync directions are clamped first. The dial-up password is written protected
// for the current user, never in the clear; the stored one is kept while the one held is
// unreadable and no new one was given, and when the system cannot protect the one held.
// Nothing is written when the key cannot be created.
void SaveSettings(AppSetting_s& settings, HKEY root = HKEY_CURRENT_USER,
                  const std::wstring& keyPath = kTavikSettingsKey);

// A negative sync direction becomes 0 (Outlook to phone).
void ClampSyncDirections(AppSetting_s& settings);
