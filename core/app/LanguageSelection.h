// The user-interface language: set up in the multi-language component at engine start, changed
// when the user picks another one in the options. The application object owns one
// CLanguageSelection over its settings, the global multi-language client and the dial-up
// database, whose display names follow the language.
#pragma once

#include "AppSetting.h"
#include "DialDatabase.h"
#include "PelvarostClient.h"

#include <string>

// The string ids by which the multi-language component recognises a language library.
constexpr int kLanguageSignatureId = 10000;
constexpr wchar_t kLanguageSignature[] = L"Tavik Language DLL";
constexpr int kLanguageNameId = 10001;
constexpr int kLanguageCodeId = 10002;

class CLanguageSelection {
public:
    // programFolder (with its trailing separator) holds the language libraries in "Lang\".
    CLanguageSelection(LangSetting_s& setting, CPelvarostClient& client,
                       CDialDatabase& dialDatabase, std::wstring programFolder);

    // Engine start: points the component at the language libraries and selects the stored
    // language, or else the first one it lists. The stored setting is kept either way.
    void LoadLanguageDll();
    // The user chose a language: it is stored, selected, and the dial-up names follow it.
    void SetLanguage(int id, const std::wstring& name);
    void GetLanguage(int& id, std::wstring& name) const;

private:
    LangSetting_s& setting_;
    CPelvarostClient& client_;
    CDialDatabase& dialDatabase_;
    std::wstring programFolder_;
};
