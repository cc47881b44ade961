// The languages of a folder of language libraries, the selected one, and its texts.
//
// A DLL of the folder is a language library when its string signatureId holds the signature
// text; its string nameId is the language's display name and its string codeId the language id
// in hexadecimal ("0409" for 1033). Without set-up calls the catalog uses the values the program
// passes: the folder "Lang\" beside this component, 10000 "Tavik Language DLL", 10001 and 10002.
//
// Texts come from the selected language. Until a language is selected, and for an id the
// selected library lacks, they come from the default language: English (0409) when the folder
// has it, else the first listed.
#pragma once

#include "LanguageLibrary.h"

#include <memory>
#include <string>
#include <vector>

struct LanguageEntry {
    std::wstring file; // full path of the library
    std::wstring name;
    std::wstring code;
    long id = 0;
};

class CLanguageCatalog {
public:
    // baseFolder (with its trailing separator) is where a relative language folder lies.
    explicit CLanguageCatalog(std::wstring baseFolder);

    void SetFolder(const std::wstring& folder);
    void SetSignature(long textId, const std::wstring& text);
    void SetInfoIds(long nameId, long codeId);

    // The language libraries of the folder, in the order of their file names.
    std::vector<LanguageEntry> List() const;

    // Selects the listed language with this id and name (both exact); false, and the selection
    // unchanged, when there is none or its library cannot be loaded.
    bool Select(long id, const std::wstring& name);
    // The selected language; an entry with id 0 while none is.
    const LanguageEntry& Selected() const { return selected_.entry; }

    // The text of a string id in the selected language; empty when no language has it.
    std::wstring Text(long textId);

private:
    struct LoadedLanguage {
        LanguageEntry entry;
        std::unique_ptr<CLanguageLibrary> library;
    };

    bool ReadEntry(const std::wstring& path, LanguageEntry& entry) const;
    // Forgets what was loaded from the old folder or under the old signature.
    void ForgetLoaded();
    const CLanguageLibrary* DefaultLibrary();

    std::wstring baseFolder_;
    std::wstring folder_;
    long signatureId_;
    std::wstring signature_;
    long nameId_;
    long codeId_;
    LoadedLanguage selected_;
    LoadedLanguage default_;
    bool defaultLooked_ = false;
};
