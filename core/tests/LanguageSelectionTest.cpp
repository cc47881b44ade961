/*
 * Tests how CLanguageSelection picks the texts of the text client and the display names of the
 * dial database from a stored language. Before each test, COM is initialised and the dial database
 * is loaded from the program folder for language 1033; COM is released afterwards. A stored
 * language that is not listed falls back to the first language's texts but keeps the stored
 * setting. Without the text component, texts are empty, one message box is recorded, and the dial
 * names still change language.
 */
#include "FailingComponent.h"
#include "LanguageSelection.h"

#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

// The text id read in each language to see which language is active.
constexpr int kConnectionFail = 817;

class LanguageSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(0, LoadDialDatabase(dialDatabase_, ProgramFolder(), 1033));
    }
    void TearDown() override { CoUninitialize(); }

    // The folder comes from the build-time macro TAVIK_DIST_DIR and ends in a backslash, so file
    // names can be appended to it.
    static std::wstring ProgramFolder() { return std::wstring(TAVIK_DIST_DIR) + L"\\"; }

    // Starts the language set-up as the engine does, with the given stored language.
    void Start(int id, const wchar_t* name) {
        // selection_ writes its language changes into setting_, as the test that changes the
        // language shows, so the stored language is put there before loading.
        setting_ = {id, name};
        selection_.LoadLanguageDll();
    }

    CMessageBoxRecorder messages_;
    LangSetting_s setting_;
    CPelvarostClient client_;
    CDialDatabase dialDatabase_;
    // Declared after the members it is built from; members are constructed in declaration order,
    // so setting_, client_ and dialDatabase_ exist when it is constructed.
    CLanguageSelection selection_{setting_, client_, dialDatabase_, ProgramFolder()};
};

TEST_F(LanguageSelectionTest, SelectsTheStoredLanguage) {
    Start(1031, L"Deutsch");
    EXPECT_EQ(L"Verbindung fehlgeschlagen.", client_.GetText(kConnectionFail));
    Start(1033, L"English");
    EXPECT_EQ(L"Connection fail.", client_.GetText(kConnectionFail));
}

TEST_F(LanguageSelectionTest, AStoredLanguageNotListedSelectsTheFirstAndKeepsTheSetting) {
    // Id 1031 with the name German is not a listed language, so the English texts appear, while
    // GetLanguage still returns the stored pair.
    Start(1031, L"German");
    EXPECT_EQ(L"Connection fail.", client_.GetText(kConnectionFail));
    int id = 0;
    std::wstring name;
    selection_.GetLanguage(id, name);
    EXPECT_EQ(1031, id);
    EXPECT_EQ(L"German", name);
}

TEST_F(LanguageSelectionTest, ChangingTheLanguageChangesTextsAndDialUpNamesAtOnce) {
    Start(1033, L"English");
    // In English, the first location is shown as Germany, and after the change it becomes
    // Deutschland without reloading the database.
    EXPECT_EQ(L"Germany", dialDatabase_.GetLocations()[0].DisplayName);
    selection_.SetLanguage(1031, L"Deutsch");
    EXPECT_EQ(1031, setting_.LanguageId);
    EXPECT_EQ(L"Deutsch", setting_.LanguageName);
    EXPECT_EQ(L"Verbindung fehlgeschlagen.", client_.GetText(kConnectionFail));
    EXPECT_EQ(L"Deutschland", dialDatabase_.GetLocations()[0].DisplayName);
}

TEST_F(LanguageSelectionTest, WithoutTheComponentTheProgramRunsOnWithEmptyTexts) {
    // The override makes creating the component fail for as long as it lives, so the client and
    // selection are built after it.
    CComponentOverride missing(L"Pelvarost.PelvarostSvr", CreationFails);
    CPelvarostClient client;
    CLanguageSelection selection(setting_, client, dialDatabase_, ProgramFolder());
    selection.LoadLanguageDll();
    selection.SetLanguage(1031, L"Deutsch");
    EXPECT_EQ(L"", client.GetText(kConnectionFail));
    EXPECT_EQ(std::vector<std::wstring>{L"Initial Pelvarost.dll Error"}, messages_.Texts());
    EXPECT_EQ(L"Deutschland", dialDatabase_.GetLocations()[0].DisplayName);
}

} // namespace
