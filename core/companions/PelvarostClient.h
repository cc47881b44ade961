// Client of the multi-language component "Pelvarost.PelvarostSvr": the user-interface texts by
// string id, and the languages to choose from. The program keeps one for the whole run; when the
// component is missing its message shows once, every text is empty and the list of languages
// too, and the set-up calls do nothing.
#pragma once

#include "CompanionClient.h"

#include "Pelvarost.h"

#include <cstdint>
#include <string>
#include <vector>

// One language that the component offers. Only the name and the id are used by the program; the
// other fields hold what the component delivers (its position in the list, the library file and
// the language code text).
struct Language_s {
    int32_t Index = 0;
    std::wstring File;
    std::wstring Name;
    int32_t Id = 0;
    std::wstring Code;
};

class CPelvarostClient : public CCompanionClient<IPelvarostSvr> {
public:
    CPelvarostClient();

    std::wstring GetText(int id);
    // Empties the list, then fills it with the component's languages in its order.
    void GetLanguages(std::vector<Language_s>& languages);
    void SetLanguageFolder(const std::wstring& folder);
    void SetLanguageSignature(int id, const std::wstring& text);
    void SetLanguageInfoIds(int nameId, int codeId);
    void SelectLanguage(int id, const std::wstring& name);
};
