/*
 * Lists the DLLs of a language folder, keeps those whose signature string matches and that carry a
 * name and a positive hexadecimal code, and serves texts from the selected one. When a text is
 * missing there, it comes from a default library that is picked only when first needed. The
 * setters drop both loaded libraries only when a value actually changes. List opens every file
 * again on each call; only selected_ and default_ keep libraries open between calls.
 */
#include "LanguageCatalog.h"

#include "PathUtil.h"
#include "win32/Handles.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

constexpr wchar_t kDefaultFolder[] = L"Lang\\";
constexpr long kDefaultSignatureId = 10000;
constexpr wchar_t kDefaultSignature[] = L"Tavik Language DLL";
constexpr long kDefaultNameId = 10001;
constexpr long kDefaultCodeId = 10002;
// DefaultLibrary prefers the library with this id, which is 0x0409, or 1033.
constexpr long kEnglishLanguageId = 0x0409;

// Adds a backslash unless EndsWithSlash finds one already, so file names can be appended straight
// on: "C:\App" becomes "C:\App\".
std::wstring WithTrailingSeparator(std::wstring folder) {
    if (!EndsWithSlash(folder)) {
        folder += L'\\';
    }
    return folder;
}

// The code text as a hexadecimal language id; 0 when it is not one.
long ParseLanguageCode(const std::wstring& code) {
    if (code.empty()) {
        return 0;
    }
    wchar_t* end = nullptr;
    // With base 16, "0409" gives 1033 and end stops at the terminator; "04x9" stops at 'x', and
    // "-1" fails id > 0, so both give 0.
    long id = std::wcstol(code.c_str(), &end, 16);
    return (end && *end == L'\0' && id > 0) ? id : 0;
}

std::vector<std::wstring> ListLibraryFiles(const std::wstring& folder) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    // folder always ends with a separator here, so the pattern is for example "C:\App\Lang\*.dll".
    // A missing folder or no match gives an empty list.
    win32::UniqueFindHandle search =
        win32::OwnFindHandle(FindFirstFileW((folder + L"*.dll").c_str(), &found));
    if (!search) {
        return files;
    }
    do {
        // Directories named like "x.dll" also match the pattern and are skipped.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            files.push_back(folder + found.cFileName);
        }
    } while (FindNextFileW(search.get(), &found));
    // The order follows the file names, whatever order the search returns them in. This order is
    // also what makes a library "first listed" for the default fallback.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

CLanguageCatalog::CLanguageCatalog(std::wstring baseFolder)
    : baseFolder_(WithTrailingSeparator(std::move(baseFolder))),
      folder_(baseFolder_ + kDefaultFolder), signatureId_(kDefaultSignatureId),
      signature_(kDefaultSignature), nameId_(kDefaultNameId), codeId_(kDefaultCodeId) {}

void CLanguageCatalog::SetFolder(const std::wstring& folder) {
    // A relative folder is placed under baseFolder_. The full strings are compared, so setting
    // "Lang" again after the default folder keeps the loaded libraries.
    std::wstring full = WithTrailingSeparator(IsFullPath(folder) ? folder : baseFolder_ + folder);
    if (full != folder_) {
        folder_ = std::move(full);
        ForgetLoaded();
    }
}

void CLanguageCatalog::SetSignature(long textId, const std::wstring& text) {
    // A loaded library was accepted under the old signature, so only a real change makes it be
    // forgotten.
    if (textId != signatureId_ || text != signature_) {
        signatureId_ = textId;
        signature_ = text;
        ForgetLoaded();
    }
}

void CLanguageCatalog::SetInfoIds(long nameId, long codeId) {
    if (nameId != nameId_ || codeId != codeId_) {
        nameId_ = nameId;
        codeId_ = codeId;
        ForgetLoaded();
    }
}

std::vector<LanguageEntry> CLanguageCatalog::List() const {
    std::vector<LanguageEntry> languages;
    for (const std::wstring& file : ListLibraryFiles(folder_)) {
        LanguageEntry entry;
        if (ReadEntry(file, entry)) {
            languages.push_back(std::move(entry));
        }
    }
    return languages;
}

bool CLanguageCatalog::Select(long id, const std::wstring& name) {
    // Select lists the folder again, so it matches against the files present now. ReadEntry's
    // library is already released by then, so the chosen file is opened a second time.
    for (LanguageEntry& entry : List()) {
        if (entry.id != id || entry.name != name) {
            continue;
        }
        std::unique_ptr<CLanguageLibrary> library = CLanguageLibrary::Open(entry.file);
        // A failed open returns before selected_ is touched, so the old selection stays.
        if (!library) {
            return false;
        }
        selected_ = {std::move(entry), std::move(library)};
        return true;
    }
    return false;
}

std::wstring CLanguageCatalog::Text(long textId) {
    if (selected_.library) {
        std::wstring text = selected_.library->Text(textId);
        // An empty text counts as missing, so it falls through to the default language.
        if (!text.empty()) {
            return text;
        }
    }
    const CLanguageLibrary* fallback = DefaultLibrary();
    return fallback ? fallback->Text(textId) : std::wstring();
}

bool CLanguageCatalog::ReadEntry(const std::wstring& path, LanguageEntry& entry) const {
    std::unique_ptr<CLanguageLibrary> library = CLanguageLibrary::Open(path);
    // A file that loads but lacks the signature string, or whose string differs, is not a language
    // library.
    if (!library || library->Text(signatureId_) != signature_) {
        return false;
    }
    entry.file = path;
    entry.name = library->Text(nameId_);
    entry.code = library->Text(codeId_);
    entry.id = ParseLanguageCode(entry.code);
    // A library with an empty name, or with a code that is not a positive hexadecimal id, is left
    // out of List.
    return !entry.name.empty() && entry.id != 0;
}

void CLanguageCatalog::ForgetLoaded() {
    // Resetting both entries releases their libraries. Selected() then reports id 0, and the next
    // Text looks for a default again.
    selected_ = {};
    default_ = {};
    defaultLooked_ = false;
}

const CLanguageLibrary* CLanguageCatalog::DefaultLibrary() {
    // The search runs once per configuration. If the folder has no libraries, default_ stays empty
    // and Text gives empty texts until ForgetLoaded runs.
    if (!defaultLooked_) {
        defaultLooked_ = true;
        std::vector<LanguageEntry> languages = List();
        auto english = std::find_if(languages.begin(), languages.end(), [](const LanguageEntry& e) {
            return e.id == kEnglishLanguageId;
        });
        if (english == languages.end() && !languages.empty()) {
            english = languages.begin();
        }
        if (english != languages.end()) {
            // The file is opened again here. If that open fails, the library is null and the
            // fallback gives no texts.
            default_ = {*english, CLanguageLibrary::Open(english->file)};
        }
    }
    return default_.library.get();
}
