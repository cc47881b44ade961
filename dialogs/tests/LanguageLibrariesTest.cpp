// Every text the program looks up is in every language library it ships, and says the same
// placeholders there as in English. The ids are gathered from where the program itself names
// them: the ids headers of its sources (every "constexpr int kStr... = N;"), the command ids of
// its tool bars (each tool tip is the text of its command id), the shipped phone database (the
// titles of the fields it shows, the texts of its list choices and defaults) and the names of
// the dial's states. Every other language says each text in its own words, but for names.
#include "HobrineClient.h"
#include "ProductTexts.h"
#include "StringUtil.h"
#include "WindowTextIds.h"
#include "ui/ToolBar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kEnglishCode[] = L"0409";
constexpr wchar_t kGermanCode[] = L"0407";
constexpr int kLanguageCodeId = 10002;
// String resources come in blocks of sixteen; a block's name is its first id / 16 + 1.
constexpr int kStringsPerBlock = 16;

// Where the program looks a text id up, for the message of a missing one.
using IdSources = std::map<int, std::set<std::string>>;

void AddSource(IdSources& ids, int id, const std::string& where) {
    ids[id].insert(where);
}

// ---- Where the program names its text ids ------------------------------------------------------

// Every text id named in a header of the program's sources (tests left out).
IdSources HeaderTextIds() {
    IdSources ids;
    for (const NamedTextId& named : ProductTextIds()) {
        AddSource(ids, named.id, named.header + " " + named.name);
    }
    return ids;
}

BOOL CALLBACK AddToolBarName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<UINT>*>(names)->push_back(
            static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

// The command ids of the program's tool bars (this test carries the program's resources).
IdSources ToolTipIds() {
    HMODULE module = GetModuleHandleW(nullptr);
    std::vector<UINT> toolBars;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(kToolBarResourceType), AddToolBarName,
                       reinterpret_cast<LONG_PTR>(&toolBars));
    IdSources ids;
    for (UINT toolBar : toolBars) {
        const std::optional<ToolBarResource> layout = LoadToolBarResource(module, toolBar);
        EXPECT_TRUE(layout.has_value()) << "tool bar " << toolBar;
        for (UINT command : layout ? layout->commands : std::vector<UINT>{}) {
            if (command != kToolBarSeparator) {
                AddSource(ids, static_cast<int>(command),
                          "tool tip of tool bar " + std::to_string(toolBar));
            }
        }
    }
    return ids;
}

// The texts of the shipped phone database's fields: the titles of the fields the grids show and
// the texts of their choices and defaults.
IdSources PhoneDatabaseIds() {
    CPhoneDatabase database;
    LoadShippedPhoneDatabase(database);
    IdSources ids;
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& fields = database.GetFieldList(static_cast<StorageIndex>(storage));
        for (int position = 0; position < fields.GetCount(); ++position) {
            const RecField_s& field = fields[position];
            const std::string where = "phone database storage " + std::to_string(storage) +
                                      " field " + std::to_string(field.FieldID);
            if (fields.IsFieldVisible(position)) {
                AddSource(ids, field.NameID, where + " title");
            }
            if (field.Control.DefaultTextId >= 1) {
                AddSource(ids, field.Control.DefaultTextId, where + " default");
            }
            std::vector<std::wstring> choices;
            SplitString(field.Control.ListTextId, choices, L"|");
            for (const std::wstring& choice : choices) {
                AddSource(ids, ParseDecimal(choice), where + " choice");
            }
        }
    }
    return ids;
}

// The names of the dial's states that the dial-up window shows.
IdSources DialStateIds() {
    IdSources ids;
    for (const DialStateName_s& name : kDialStateNames) {
        AddSource(ids, name.textId, "dial state " + std::to_string(name.state));
    }
    AddSource(ids, kStrDialStateUnknown, "dial state unknown");
    return ids;
}

// ---- The shipped language libraries ------------------------------------------------------------

struct LanguageLibrary_s {
    std::wstring file;
    std::map<int, std::wstring> texts;
};

BOOL CALLBACK AddStringBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<int>*>(blocks)->push_back(
            static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

// Every text of the library, by id; an id of an empty text counts as missing.
std::map<int, std::wstring> LibraryTexts(const fs::path& path) {
    std::map<int, std::wstring> texts;
    HMODULE library = LoadLibraryExW(path.c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (library == nullptr) {
        return texts;
    }
    std::vector<int> blocks;
    EnumResourceNamesW(library, RT_STRING, AddStringBlock, reinterpret_cast<LONG_PTR>(&blocks));
    for (int block : blocks) {
        for (int id = (block - 1) * kStringsPerBlock; id < block * kStringsPerBlock; ++id) {
            const wchar_t* characters = nullptr;
            const int length = LoadStringW(library, static_cast<UINT>(id),
                                           reinterpret_cast<LPWSTR>(&characters), 0);
            if (length > 0 && characters != nullptr) {
                texts[id].assign(characters, static_cast<size_t>(length));
            }
        }
    }
    FreeLibrary(library);
    return texts;
}

// Every library in Lang\ of the program folder.
std::vector<LanguageLibrary_s> ShippedLibraries() {
    std::vector<LanguageLibrary_s> libraries;
    for (const auto& entry : fs::directory_iterator(fs::path(TAVIK_DIST_DIR) / L"Lang")) {
        if (entry.path().extension() == L".dll") {
            libraries.push_back({entry.path().filename().wstring(), LibraryTexts(entry.path())});
        }
    }
    return libraries;
}

class LanguageLibraries : public testing::Test {
protected:
    static void SetUpTestSuite() {
        lookedUp = new IdSources;
        for (const IdSources& part :
             {HeaderTextIds(), ToolTipIds(), PhoneDatabaseIds(), DialStateIds()}) {
            // Each place must have given ids, or the check below would pass on nothing.
            EXPECT_FALSE(part.empty());
            for (const auto& [id, where] : part) {
                (*lookedUp)[id].insert(where.begin(), where.end());
            }
        }
        libraries = new std::vector<LanguageLibrary_s>(ShippedLibraries());
    }
    static void TearDownTestSuite() {
        delete lookedUp;
        delete libraries;
        lookedUp = nullptr;
        libraries = nullptr;
    }

    static const LanguageLibrary_s* WithCode(const wchar_t* languageCode) {
        for (const LanguageLibrary_s& library : *libraries) {
            const auto code = library.texts.find(kLanguageCodeId);
            if (code != library.texts.end() && code->second == languageCode) {
                return &library;
            }
        }
        return nullptr;
    }
    static const LanguageLibrary_s* English() { return WithCode(kEnglishCode); }

    static IdSources* lookedUp;
    static std::vector<LanguageLibrary_s>* libraries;
};

IdSources* LanguageLibraries::lookedUp = nullptr;
std::vector<LanguageLibrary_s>* LanguageLibraries::libraries = nullptr;

TEST_F(LanguageLibraries, TheProgramShipsEnglishAndGerman) {
    std::set<std::wstring> files;
    for (const LanguageLibrary_s& library : *libraries) {
        files.insert(library.file);
    }
    EXPECT_TRUE(files.contains(L"English.dll"));
    EXPECT_TRUE(files.contains(L"German.dll"));
    EXPECT_NE(English(), nullptr);
}

TEST_F(LanguageLibraries, EveryLibraryHoldsEveryTextTheProgramLooksUp) {
    for (const LanguageLibrary_s& library : *libraries) {
        for (const auto& [id, where] : *lookedUp) {
            EXPECT_TRUE(library.texts.contains(id))
                << library.file << " lacks " << id << ", looked up as "
                << testing::PrintToString(where);
        }
    }
}

TEST_F(LanguageLibraries, EveryLibraryHoldsTheIdsOfTheEnglishOne) {
    const LanguageLibrary_s* english = English();
    ASSERT_NE(english, nullptr);
    for (const LanguageLibrary_s& library : *libraries) {
        for (const auto& [id, text] : english->texts) {
            EXPECT_TRUE(library.texts.contains(id))
                << library.file << " lacks " << id << " " << text;
        }
        for (const auto& [id, text] : library.texts) {
            EXPECT_TRUE(english->texts.contains(id))
                << library.file << " holds " << id << ", which English lacks";
        }
    }
}

TEST_F(LanguageLibraries, EachTextHasTheEnglishPlaceholdersInTheirOrder) {
    const LanguageLibrary_s* english = English();
    ASSERT_NE(english, nullptr);
    for (const LanguageLibrary_s& library : *libraries) {
        for (const auto& [id, text] : library.texts) {
            const auto original = english->texts.find(id);
            if (original != english->texts.end()) {
                EXPECT_EQ(Placeholders(text), Placeholders(original->second))
                    << library.file << " " << id;
            }
        }
    }
}

// What a reader of any language meets as English writes it: the names of the program's language
// libraries, of the phone's storages and of the program that synchronises; and words that
// German writes as English does.
const std::set<std::wstring> kSameInEveryLanguage = {
    L"Tavik Language DLL", L"SMS",  L"ME",  L"SIM1",   L"SIM2",   L"Outlook", L"OK",
    L"Organizer",          L"Name", L"Fax", L"Format", L"Status", L"Normal",
};

TEST_F(LanguageLibraries, EveryOtherLanguageSaysEachTextInItsOwnWordsButNames) {
    const LanguageLibrary_s* english = English();
    ASSERT_NE(english, nullptr);
    for (const LanguageLibrary_s& library : *libraries) {
        if (&library == english) {
            continue;
        }
        for (const auto& [id, text] : library.texts) {
            const auto original = english->texts.find(id);
            if (original != english->texts.end() && text == original->second) {
                EXPECT_TRUE(kSameInEveryLanguage.contains(text))
                    << library.file << " " << id << " is left in English: "
                    << testing::PrintToString(text);
            }
        }
    }
}

// German sets a colon straight after its word ("Sprache:"), where the English labels have a
// blank before it.
TEST_F(LanguageLibraries, GermanPutsNoBlankBeforeAColon) {
    const LanguageLibrary_s* german = WithCode(kGermanCode);
    ASSERT_NE(german, nullptr);
    static const std::wregex kBlankBeforeColon(LR"(\s:)");
    for (const auto& [id, text] : german->texts) {
        EXPECT_FALSE(std::regex_search(text, kBlankBeforeColon))
            << german->file << " " << id << " " << testing::PrintToString(text);
    }
}

// Where German texts name one thing, they name it with one word, the word that says what a user
// meets there; the case of the letters does not count.
struct GermanTerm_s {
    const char* thing;
    std::vector<int> ids;
    const wchar_t* word;
};

const GermanTerm_s kGermanTerms[] = {
    {"the status line with and without a phone (also at start, before any phone was there)",
     {105, 106},
     L"VERBUNDEN"},
    {"the conflict choice that leaves both records as they are", {239, 409}, L"Überspringen"},
    {"the phone book's business numbers and address", {1003, 1005, 1018}, L"Büro"},
    {"bringing records in from a file", {32788, 457}, L"importieren"},
    {"writing to the phone", {32786, 470, 4120}, L"ins Mobiltelefon"},
    {"the dates of calendar entries", {1304, 1306, 3014}, L"Datum"},
    {"the dial's states that wait for a request", {838, 839, 849}, L"angefordert"},
    // Writing an empty list asks whether to clear the phone: the list is the editor's.
    {"the editor's empty list", {29, 30, 31, 171, 172, 173, 174, 175, 176}, L"Liste"},
};

std::wstring Lowered(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST_F(LanguageLibraries, GermanNamesEachThingWithOneWord) {
    const LanguageLibrary_s* german = WithCode(kGermanCode);
    ASSERT_NE(german, nullptr);
    for (const GermanTerm_s& term : kGermanTerms) {
        for (int id : term.ids) {
            const auto text = german->texts.find(id);
            ASSERT_NE(text, german->texts.end()) << id;
            EXPECT_NE(Lowered(text->second).find(Lowered(term.word)), std::wstring::npos)
                << term.thing << ": " << id << " " << testing::PrintToString(text->second)
                << " lacks " << testing::PrintToString(std::wstring(term.word));
        }
    }
}

// A list field's choices show in the user's language: the field names each choice's text by its
// id, and in English the choices read as the phone database lists them.
TEST_F(LanguageLibraries, EveryListFieldNamesItsChoicesByTextId) {
    const LanguageLibrary_s* english = English();
    ASSERT_NE(english, nullptr);
    CPhoneDatabase database;
    LoadShippedPhoneDatabase(database);
    int listFields = 0;
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& fields = database.GetFieldList(static_cast<StorageIndex>(storage));
        for (int position = 0; position < fields.GetCount(); ++position) {
            const FieldControl_s& control = fields[position].Control;
            if (control.ControlType != L"COMBOBOX") {
                continue;
            }
            ++listFields;
            std::vector<std::wstring> texts;
            std::vector<std::wstring> ids;
            SplitString(control.ListText, texts, L"|");
            SplitString(control.ListTextId, ids, L"|");
            const std::string where = "storage " + std::to_string(storage) + " field " +
                                      std::to_string(fields[position].FieldID);
            ASSERT_EQ(ids.size(), texts.size()) << where;
            for (size_t i = 0; i < ids.size(); ++i) {
                const auto text = english->texts.find(ParseDecimal(ids[i]));
                EXPECT_TRUE(text != english->texts.end() && text->second == texts[i])
                    << where << " choice " << i << " should read " << testing::PrintToString(texts[i]);
            }
        }
    }
    EXPECT_GT(listFields, 0);
}

// The dial-up window names a dial's states from the libraries; in English exactly as the dial-up
// client's fixed names, which the process log keeps.
TEST_F(LanguageLibraries, DialStatesReadInEnglishAsTheDialClientNamesThem) {
    const LanguageLibrary_s* english = English();
    ASSERT_NE(english, nullptr);
    const auto englishText = [&](int id) {
        const auto text = english->texts.find(id);
        return text == english->texts.end() ? std::wstring() : text->second;
    };
    for (const DialStateName_s& name : kDialStateNames) {
        EXPECT_EQ(englishText(name.textId), CHobrineClient::GetStateText(name.state))
            << name.state;
    }
    for (int state : {-1, 18, 0x0FFF, 0x1004, 0x2002}) {
        EXPECT_EQ(englishText(DialStateTextId(state)), CHobrineClient::GetStateText(state))
            << state;
    }
}

TEST(LanguagePlaceholders, AreReadInOrderWithTheirKind) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> placeholders;
    };
    const Case cases[] = {
        {L"CONNECT to COM%d", {L"%d"}},
        {L"Record %d, field \"%s\": ...", {L"%d", L"%s"}},
        {L"Feld \"%s\" in Eintrag %d", {L"%s", L"%d"}},
        {L"%-5.2f%% of %ls", {L"%-5.2f", L"%ls"}},
        {L"%1 of %2 copied", {L"%1", L"%2"}},
        {L"Fertig zu 100%", {}},
        {L"Dateiname : ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Placeholders(c.text), c.placeholders) << c.text;
    }
}

} // namespace
