// The journey of a user who reads the program in German: the language chosen in the options
// opened from the dial-up window re-texts the options window, the dial-up window and the main
// window at once, the dial made then reports its states in German (through the dial-up
// component's scripted test mode), and the windows opened afterwards (an editor page, its
// question and its progress window) speak German too; English is chosen again at the end.
#include "DialTestMode.h"
#include "JourneyFixture.h"
#include "OptionsWindowDriver.h"

namespace {

class LanguageJourney : public JourneyTest {
protected:
    void SetUp() override {
        UseDialScript(dialTestMode_, kConnectingScript, journal_, L"");
        JourneyTest::SetUp();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        DeleteFileW(journal_.c_str());
    }

    // The language chosen on the options' language page and applied; the window stays open.
    void ApplyLanguage(HWND options, const std::wstring& language) {
        ChooseOptionsPage(options, kRowLanguage, IDC_OPLANG_LIST);
        ChooseInOptions(options, IDC_OPLANG_LIST, language);
        Click(Control(options, IDC_OPTIONS_APPLY));
    }
    void CloseOptions(HWND options) {
        Click(Control(options, IDOK));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kWindowMs));
    }
    bool WaitForText(HWND window, const std::wstring& text) {
        return WaitUntil([&] { return Text(window) == text; }, kWindowMs);
    }

    HobrineTestMode dialTestMode_;
    const std::wstring journal_ = FreshTempFile(L"journey-language-dial-journal.txt");
};

TEST_F(LanguageJourney, ShowsTheWindowsInGermanAndGoesBackToEnglish) {
    HWND dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial")) << "the SIM query did not end";
    Click(Control(dial, IDC_DIAL_SETTINGS));
    HWND options = WaitForWindow(kOptionsTitle);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(
        WaitUntil([&] { return ShownControl(options, IDC_OPDIAL_LOCATION) != nullptr; }, kWindowMs))
        << "the options open on the dial-up page";
    ApplyLanguage(options, L"Deutsch");
    EXPECT_TRUE(WaitForText(options, L"Optionen"));
    EXPECT_EQ(Text(Control(options, IDC_OPTIONS_APPLY)), L"Übernehmen");
    EXPECT_EQ(Text(Control(options, IDCANCEL)), L"Abbrechen");
    EXPECT_TRUE(WaitForText(ShownControl(options, IDC_OPLANG_LABEL), L"Sprache:"));
    EXPECT_TRUE(WaitForText(dial, L"Einwahl"));
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_SETTINGS)), L"Einstellungen...");
    EXPECT_TRUE(WaitForText(Control(dial, IDC_DIAL_DIAL), L"Wählen"));
    CloseOptions(options);
    Click(Control(dial, IDC_DIAL_DIAL));
    AnswerNextMessage(program_.Id(), L"Verbindung hergestellt.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Trennen"));
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Verbunden");
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"journey-language-dial.png"));
    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(WaitForDialButton(dial, L"W\u00E4hlen"));
    CloseToMain(dial);
    EXPECT_EQ(Text(Control(main_, IDC_MAIN_PHONEBOOK)), L"Telefonbuch");
    EXPECT_EQ(Text(Control(main_, IDC_MAIN_BACKUP)), L"Sicherung");
    EXPECT_EQ(Text(Control(main_, IDC_MAIN_OPTIONS)), L"Einstellungen");
    EXPECT_EQ(Status(main_), L"VERBUNDEN mit COM" + std::to_wstring(phone_.PortNumber()));

    // The phone book's page opened afterwards: its first-read question and the progress window
    // of the read speak German.
    editor_ = OpenFromMain(IDC_MAIN_PHONEBOOK, L"Mobiltelefon-Editor");
    ASSERT_NE(editor_, nullptr);
    HWND question = WaitForWindow(L"Frage");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Text(Control(question, IDC_PROMPT_YES)), L"Ja");
    EXPECT_EQ(Text(Control(question, IDC_PROMPT_NO)), L"Nein");
    Click(Control(question, IDC_PROMPT_YES));
    progressTitle_ = L"Vorgangsstatus";
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Vorgang erfolgreich"), std::wstring::npos) << testing::PrintToString(log);
    UpdateWindow(editor_);
    SaveScreenshot(editor_, Screenshot(L"journey-language.png"));
    CloseEditor();

    options = OpenFromMain(IDC_MAIN_OPTIONS, L"Optionen");
    ASSERT_NE(options, nullptr);
    ApplyLanguage(options, L"English");
    EXPECT_TRUE(WaitForText(options, kOptionsTitle));
    EXPECT_TRUE(WaitForText(Control(main_, IDC_MAIN_PHONEBOOK), L"Phone Book"));
    EXPECT_EQ(Status(main_), PhoneConnectedText());
    CloseOptions(options);
}

} // namespace
