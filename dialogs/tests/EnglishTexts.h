// For dialog tests: the multi-language client set to the English library of the program folder.
#pragma once

#include "LanguageSelection.h"
#include "PelvarostClient.h"

#include <string>

inline void SelectEnglishTexts(CPelvarostClient& texts) {
    texts.SetLanguageFolder(std::wstring(TAVIK_DIST_DIR) + L"\\Lang\\");
    texts.SetLanguageSignature(kLanguageSignatureId, kLanguageSignature);
    texts.SetLanguageInfoIds(kLanguageNameId, kLanguageCodeId);
    texts.SelectLanguage(1033, L"English");
}
