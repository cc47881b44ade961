/*
 * Keeps the stored language setting, the multi-language client and the dial-up names in step.
 * LoadLanguageDll configures the client before listing languages, and SetLanguage stores the
 * choice before selecting it.
 */
#include "LanguageSelection.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The libraries lie in "Lang\" of the program folder, never of the working folder.
constexpr wchar_t kLanguageFolder[] = L"Lang\\";

} // namespace

CLanguageSelection::CLanguageSelection(LangSetting_s& setting, CPelvarostClient& client,
                                       CDialDatabase& dialDatabase, std::wstring programFolder)
    : setting_(setting), client_(client), dialDatabase_(dialDatabase),
      programFolder_(std::move(programFolder)) {}

void CLanguageSelection::LoadLanguageDll() {
    // The folder, signature and info ids must be set before GetLanguages, since they decide which
    // libraries are listed and how their names and codes are read.
    client_.SetLanguageFolder(programFolder_ + kLanguageFolder);
    client_.SetLanguageSignature(kLanguageSignatureId, kLanguageSignature);
    client_.SetLanguageInfoIds(kLanguageNameId, kLanguageCodeId);
    std::vector<Language_s> languages;
    client_.GetLanguages(languages);
    if (languages.empty()) {
        return;
    }
    auto stored = std::find_if(languages.begin(), languages.end(), [this](const Language_s& l) {
        return l.Id == setting_.LanguageId && l.Name == setting_.LanguageName;
    });
    // Falls back to the first listed library when the stored pair is not listed, for example id
    // 1031 stored with a name no library gives. The setting itself is not rewritten.
    const Language_s& chosen = stored != languages.end() ? *stored : languages.front();
    client_.SelectLanguage(chosen.Id, chosen.Name);
}

void CLanguageSelection::SetLanguage(int id, const std::wstring& name) {
    setting_.LanguageId = id;
    setting_.LanguageName = name;
    client_.SelectLanguage(id, name);
    dialDatabase_.SetDisplayLanguage(id);
}

void CLanguageSelection::GetLanguage(int& id, std::wstring& name) const {
    id = setting_.LanguageId;
    name = setting_.LanguageName;
}
