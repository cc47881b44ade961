// Pelvarost as the program reaches it: created by ProgID from its registration, reading the
// language libraries that the build puts into Lang\ of the program folder.
#include "CallByName.h"
#include "Pelvarost.h"
#include "ScratchFolder.h"
#include "com/Automation.h"

#include <gtest/gtest.h>
#include <wrl/client.h>

#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// Standard Windows locale ids for US English, German and French. The component reports them as
// each library's language id and takes them in SelectLanguage.
constexpr long kEnglish = 1033;
constexpr long kGerman = 1031;
constexpr long kFrench = 1036;
// The result SelectLanguage gives when no listed library matches both the asked id and name, as
// the unlisted-language test expects.
constexpr long kNoSuchLanguage = 0x4701;

// One entry of GetLanguages, with its texts copied into owned strings so that it stays valid after
// the SAFEARRAY is freed.
struct Language {
    long index;
    std::wstring file;
    std::wstring name;
    long id;
    std::wstring code;
};

// Each test gets its own instance, created in process through the ProgID registration, so each
// test starts from a new instance.
class PelvarostTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        CLSID clsid{};
        // The test stops here when the component is not registered.
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"Pelvarost.PelvarostSvr", &clsid));
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                         __uuidof(IPelvarostSvr), &server_));
    }
    void TearDown() override {
        // The interface is released before CoUninitialize, as COM requires of pointers obtained on
        // this thread.
        server_.Reset();
        CoUninitialize();
    }

    // Copies the component's language list. owner frees the array when the method returns, and
    // data, declared after it, is destroyed first.
    std::vector<Language> Languages() {
        SAFEARRAY* records = nullptr;
        EXPECT_EQ(S_OK, server_->GetLanguages(&records));
        com::SafeArray owner(records);
        std::vector<Language> languages;
        // The bounds start as an empty range (0 to -1) in case the bound calls leave them
        // unwritten. The loop also stops while data.Data() is null.
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(records, 1, &lower);
        SafeArrayGetUBound(records, 1, &upper);
        com::SafeArrayData<PelvarostLanguage> data(records);
        for (LONG i = lower; data.Data() && i <= upper; ++i) {
            // Elements are addressed from zero, so i - lower maps a lower bound of 1 and an upper
            // bound of 2 to elements 0 and 1.
            const PelvarostLanguage& r = data.Data()[i - lower];
            languages.push_back({r.lIndex, std::wstring(com::ViewOf(r.bstrFile)),
                                 std::wstring(com::ViewOf(r.bstrName)), r.lLangId,
                                 std::wstring(com::ViewOf(r.bstrCode))});
        }
        return languages;
    }

    long Select(long id, const wchar_t* name) {
        // -1 stays as the result when the call leaves it unwritten. The tests expect 0 on success.
        long result = -1;
        EXPECT_EQ(S_OK, server_->SelectLanguage(id, com::Bstr(name).Get(), &result));
        return result;
    }

    // An id that no library holds gives an empty text, not a failing HRESULT.
    std::wstring Text(long id) {
        com::Bstr text;
        EXPECT_EQ(S_OK, server_->GetText(id, text.Receive()));
        return std::wstring(text.View());
    }

    long SetFolder(const std::wstring& folder) {
        long result = -1;
        EXPECT_EQ(S_OK, server_->SetLanguageFolder(com::Bstr(folder).Get(), &result));
        return result;
    }

    ComPtr<IPelvarostSvr> server_;
};

// The order is that of the component's list: English at index 0, German at 1. Only English's file
// path is checked, by its ending under Lang\.
TEST_F(PelvarostTest, ListsBothLanguageLibrariesOfTheProgramFolder) {
    std::vector<Language> languages = Languages();
    ASSERT_EQ(2u, languages.size());
    EXPECT_EQ(0, languages[0].index);
    EXPECT_EQ(L"English", languages[0].name);
    EXPECT_EQ(kEnglish, languages[0].id);
    EXPECT_EQ(L"0409", languages[0].code);
    EXPECT_TRUE(languages[0].file.ends_with(L"\\Lang\\English.dll"));
    EXPECT_EQ(1, languages[1].index);
    EXPECT_EQ(L"Deutsch", languages[1].name);
    EXPECT_EQ(kGerman, languages[1].id);
    EXPECT_EQ(L"0407", languages[1].code);
}

TEST_F(PelvarostTest, AnswersInTheSelectedLanguage) {
    EXPECT_EQ(0, Select(kGerman, L"Deutsch"));
    EXPECT_EQ(L"Verbindung fehlgeschlagen.", Text(817));
    long id = 0;
    EXPECT_EQ(S_OK, server_->GetLanguageId(&id));
    EXPECT_EQ(kGerman, id);

    EXPECT_EQ(0, Select(kEnglish, L"English"));
    EXPECT_EQ(L"Connection fail.", Text(817));
    com::Bstr name;
    EXPECT_EQ(S_OK, server_->GetLanguageName(name.Receive()));
    EXPECT_EQ(L"English", name.View());
}

// The shipped libraries hold every text; a library of another source may not.
TEST_F(PelvarostTest, TextsTheSelectedLanguageLacksComeFromEnglish) {
    ScratchFolder folder;
    // TAVIK_DIST_DIR and PARTIAL_LANGUAGE are paths the build defines. CopyFileW with TRUE fails
    // when the target already exists.
    const std::wstring english = std::wstring(TAVIK_DIST_DIR) + L"\\Lang\\English.dll";
    ASSERT_TRUE(CopyFileW(english.c_str(), folder.File(L"English.dll").c_str(), TRUE));
    ASSERT_TRUE(CopyFileW(PARTIAL_LANGUAGE, folder.File(L"Partial.dll").c_str(), TRUE));
    EXPECT_EQ(0, SetFolder(folder.Path()));
    EXPECT_EQ(0, Select(kFrench, L"Français"));
    // 815 is in the partial library and answers in French. 3002 is not, so its English text is
    // given.
    EXPECT_EQ(L"Raccrocher", Text(815));
    EXPECT_EQ(L"Tavik database error.", Text(3002));
    // The component lets go of the libraries before the folder is removed.
    server_.Reset();
}

TEST_F(PelvarostTest, AnswersEnglishBeforeAnyLanguageIsSelected) {
    // No SelectLanguage call comes before this, so the starting selection already gives the
    // English text of 229.
    EXPECT_EQ(L"Process Success", Text(229));
}

TEST_F(PelvarostTest, UnknownIdsGiveAnEmptyText) {
    // Zero, an unused id, a negative id and one above the 16-bit range all give an empty text. The
    // streamed id names the failing case.
    for (long id : {0L, 99L, -1L, 70000L}) {
        EXPECT_EQ(L"", Text(id)) << id;
    }
}

TEST_F(PelvarostTest, SelectingAnUnlistedLanguageKeepsTheSelection) {
    EXPECT_EQ(0, Select(kGerman, L"Deutsch"));
    // A match needs both id and name. The right id with another name, and the right name with the
    // French id, are both refused.
    EXPECT_EQ(kNoSuchLanguage, Select(kGerman, L"German"));
    EXPECT_EQ(kNoSuchLanguage, Select(1036, L"Deutsch"));
    // The earlier German selection survives both refusals, so 815 still answers in German.
    EXPECT_EQ(L"Trennen", Text(815));
}

TEST_F(PelvarostTest, OnlyLibrariesWithTheSignatureAreLanguages) {
    ScratchFolder folder;
    std::wstring german = std::wstring(TAVIK_DIST_DIR) + L"\\Lang\\German.dll";
    ASSERT_TRUE(CopyFileW(german.c_str(), folder.File(L"German.dll").c_str(), TRUE));
    // A library of the system: loadable, but no language library.
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring other = std::wstring(system) + L"\\version.dll";
    // version.dll is loadable but lacks the signature text at the signature id, so it is not
    // listed.
    ASSERT_TRUE(CopyFileW(other.c_str(), folder.File(L"Another.dll").c_str(), TRUE));

    EXPECT_EQ(0, SetFolder(folder.Path()));
    std::vector<Language> languages = Languages();
    ASSERT_EQ(1u, languages.size());
    EXPECT_EQ(L"Deutsch", languages[0].name);

    long result = -1;
    // A different signature text no longer matches the German library, so the list becomes empty.
    // result is not checked.
    EXPECT_EQ(S_OK, server_->SetLanguageSignature(10000, com::Bstr(L"Other DLL").Get(), &result));
    EXPECT_TRUE(Languages().empty());
    // The component lets go of the libraries before the folder is removed.
    server_.Reset();
}

TEST_F(PelvarostTest, ARelativeFolderLiesBesideTheComponent) {
    // A relative folder is taken beside the component's file. One that does not exist is still
    // accepted with 0 and lists nothing.
    EXPECT_EQ(0, SetFolder(L"NoSuchFolder\\"));
    EXPECT_TRUE(Languages().empty());
    EXPECT_EQ(0, SetFolder(L"Lang\\"));
    EXPECT_EQ(2u, Languages().size());
}

TEST_F(PelvarostTest, ReportsItsVersionByName) {
    EXPECT_EQ(L"[Pelvarost.dll 1.0.0.1]", com_test::GetVerByName(server_.Get()));
}

// The English library holds the texts of the program's string ids exactly as the program shows
// them; a sample across every kind of text.
struct EnglishText {
    long id;
    const wchar_t* text;
};

// Each text is compared whole, including format markers such as %d and %s, so the library must
// keep them exactly as written.
const EnglishText kEnglishTexts[] = {
    {17, L"Read Calendar"},
    {31, L"No Notepad data."},
    {36, L"Merge record"},
    {105, L"CONNECT to COM%d"},
    {141, L"Mail Box"},
    {171, L"No Phone Book ME data."},
    {183, L"%s success."},
    {187, L"Read Phone Book from SIM2"},
    {203, L"Send SMS through Mobile"},
    {226, L"Load Dialed Call History"},
    {229, L"Process Success"},
    {230, L"Process Error"},
    {231, L"No backup record exists. Please use backup function first."},
    {243, L"Warning!! Do not remove USB cable or battery. It could make data lost. Any incoming "
          L"call could also make data lost."},
    {256, L"Total write %d record."},
    {300, L"Reading record"},
    {350, L"Load all contacts from mobile?"},
    {400, L"Language : "},
    {424, L"Connec through USB cable"},
    {433, L"Press \"Start\" will sync Phone Book and Calendar data with Outlook. Before using "
          L"this function, recommand to use \"Backup\" function to save your phone data first. "
          L"And you should also check the \"settings\" to ensure the sync directions are all "
          L"your need."},
    {459, L"Please use \";\" or \",\" to separate different numbers."},
    {474, L"Please select the process rule to the existed record in Mobile."},
    {504, L"About Tavik ..."},
    {601, L"Confirm delete %d record?"},
    {717, L"1 day before"},
    {800, L"Clear data in Mobile?"},
    {801, L"Detect Mobile fail, please check the mobile connection or restart the mobile."},
    {815, L"Hangup"},
    {816, L"Connection established."},
    {817, L"Connection fail."},
    {826, L"Others"},
    {1003, L"Mobile(Work)"},
    {1310, L"Category"},
    {3001, L"Process abort by Mobile."},
    {3007, L"Mobile USB connection lost"},
    {4005, L"Mobile storage is full"},
    {10000, L"Tavik Language DLL"},
    {10001, L"English"},
    {10002, L"0409"},
    {32785, L"Read Phone Book from Mobile"},
    {32853, L"Send SMS"},
};

TEST_F(PelvarostTest, TheEnglishLibraryHoldsTheProgramsTexts) {
    // ASSERT stops the test when English cannot be selected, because every comparison below would
    // then fail for the same reason.
    ASSERT_EQ(0, Select(kEnglish, L"English"));
    for (const EnglishText& expected : kEnglishTexts) {
        EXPECT_EQ(expected.text, Text(expected.id)) << expected.id;
    }
}

} // namespace
