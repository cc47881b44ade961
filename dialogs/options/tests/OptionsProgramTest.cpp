// The options window of Tavik.exe as a user meets it: opened from the main window once the phone is
// connected, its pages chosen in the tree with the mouse, values picked and typed, and what the
// user applied found in the registry once the program has closed.
#include "OptionsWindowDriver.h"
#include "ProgramFixture.h"
#include "UserProtectedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

// The number stored under the name; none when the program never wrote it, so that a value the
// program left out cannot pass for a zero.
std::optional<DWORD> ReadDword(const wchar_t* name) {
    // RRF_RT_REG_DWORD lets only a DWORD value through: a missing name, or a value of another type
    // under it, fails the call and gives none.
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// The call's result is not looked at. When nothing is written, the zero-filled buffer reads as an
// empty string. The size is given in bytes, so 256 characters are 512 bytes.
std::wstring ReadString(const wchar_t* name) {
    wchar_t text[256] = {};
    DWORD size = sizeof(text);
    RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

std::vector<BYTE> ReadBinary(const wchar_t* name) {
    // The size goes in as the buffer's 4096 bytes and comes back as the value's length, to which
    // the vector is cut. Any failure gives an empty vector, which the test checks for.
    std::vector<BYTE> data(4096);
    DWORD size = static_cast<DWORD>(data.size());
    if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_BINARY, nullptr,
                     data.data(), &size) != ERROR_SUCCESS) {
        size = 0;
    }
    data.resize(size);
    return data;
}

bool Contains(const std::vector<BYTE>& data, const std::wstring& text) {
    // The text's UTF-16 bytes are searched for at any byte offset of the data. "Geheim-42" is 9
    // characters, so 18 bytes are looked for.
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::search(data.begin(), data.end(), bytes, bytes + text.size() * sizeof(wchar_t)) !=
           data.end();
}

// Adds to ProgramFixture the steps a user takes in the options window, each done with real clicks.
class OptionsProgramTest : public ProgramFixture {
protected:
    // The options window, opened by the main window's settings button.
    HWND OpenOptions(HWND main) {
        Click(Control(main, IDC_MAIN_OPTIONS));
        HWND options = WaitForWindow(kOptionsTitle);
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void. The callers assert on the handle.
        EXPECT_NE(options, nullptr);
        return options;
    }
    // The shown page's control.
    HWND PageControl(HWND options, int id) { return ShownControl(options, id); }
    // One real click on the radio button, which then shows checked.
    void CheckRadio(HWND options, int radioId) {
        HWND radio = PageControl(options, radioId);
        ASSERT_TRUE(Click(radio)) << radioId << " came to the front";
        // The button's state changes as the program handles the click, so it is polled for up to
        // kWindowMs.
        EXPECT_TRUE(WaitUntil([&] { return CheckState(radio) == BST_CHECKED; }, kWindowMs))
            << "one click did not check " << radioId;
    }
    void ShowAndPicture(HWND options, OptionsTreeRow row, int controlId, const wchar_t* picture) {
        ChooseOptionsPage(options, row, controlId);
        // Pending painting is done first, so the picture shows the page that was just chosen.
        UpdateWindow(options);
        SaveScreenshot(options, Screenshot(picture));
    }
    void Press(HWND options, int buttonId) { Click(Control(options, buttonId)); }
    void ExpectClosed(HWND window) {
        // The window counts as closed once its handle no longer names a window.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, kWindowMs));
    }
};

TEST_F(OptionsProgramTest, EachPagesValuesReachTheSettingsInTheRegistry) {
    // The registry values checked at the end are read only after the program has exited, by which
    // point whatever it applied is stored.
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    HWND main = main_;
    HWND options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ShowAndPicture(options, kRowLanguage, IDC_OPLANG_LIST, L"options-language.png");
    ExpectChosenInOptions(options, IDC_OPLANG_LIST, L"English");

    ShowAndPicture(options, kRowFormat, IDC_OPFORMAT_DATE, L"options-format.png");
    ChooseInOptions(options, IDC_OPFORMAT_DATE, L"Month/Day/Year");

    ShowAndPicture(options, kRowPhoneBook, IDC_OPSYNC_TO_PC, L"options-phone-book-sync.png");
    CheckRadio(options, IDC_OPSYNC_TO_PC);
    // On this page only the radio buttons checked last should count: TO_PC, then NOTHING.
    CheckRadio(options, IDC_OPSYNC_NOTHING);

    // The calendar page has the same controls as the phone-book page. The tree selection that
    // ChooseOptionsPage checks is what tells the two pages apart.
    ShowAndPicture(options, kRowCalendar, IDC_OPSYNC_TO_PC, L"options-calendar-sync.png");
    CheckRadio(options, IDC_OPSYNC_REPLACE);

    ShowAndPicture(options, kRowBackup, IDC_OPBACKUP_OVERWRITE, L"options-backup.png");
    CheckRadio(options, IDC_OPBACKUP_OVERWRITE);

    // The page is chosen without a picture, so the picture taken further down shows the fields
    // after they are filled.
    ChooseOptionsPage(options, kRowDial, IDC_OPDIAL_LOCATION);
    ChooseInOptions(options, IDC_OPDIAL_LOCATION, L"Others");
    TypeText(PageControl(options, IDC_OPDIAL_APN), L"own.apn");
    TypeText(PageControl(options, IDC_OPDIAL_NUMBER), L"*99***2#");
    TypeText(PageControl(options, IDC_OPDIAL_USER), L"tavik");
    TypeText(PageControl(options, IDC_OPDIAL_PASSWORD), L"Geheim-42");
    UpdateWindow(options);
    SaveScreenshot(options, Screenshot(L"options-dial.png"));

    Press(options, IDOK);
    ExpectClosed(options);
    CloseAndExpectExit(main);

    EXPECT_EQ(ReadDword(L"Format Date"), 1u);
    EXPECT_EQ(ReadDword(L"PB Sync Direction"), 1u);
    EXPECT_EQ(ReadDword(L"PB Sync Conflict"), 2u);
    EXPECT_EQ(ReadDword(L"CLD Sync Direction"), 0u);
    EXPECT_EQ(ReadDword(L"CLD Sync Conflict"), 0u);
    EXPECT_EQ(ReadDword(L"Backup Write Data Option"), 2u);
    // static_cast<DWORD>(-1) is 0xFFFFFFFF, the value the "Others" location is expected to leave.
    EXPECT_EQ(ReadDword(L"Dial Location"), static_cast<DWORD>(-1));
    EXPECT_EQ(ReadString(L"Dial Other APN"), L"own.apn");
    EXPECT_EQ(ReadString(L"Dial Other Number"), L"*99***2#");
    EXPECT_EQ(ReadString(L"Dial Other UserId"), L"tavik");
    // The password is read back as binary data. It must be non-empty and must not hold the typed
    // text as UTF-16, yet UnprotectForCurrentUser must turn it back into that text.
    const std::vector<BYTE> sealed = ReadBinary(L"Dial Other Passwd");
    EXPECT_FALSE(sealed.empty());
    EXPECT_FALSE(Contains(sealed, L"Geheim-42")) << "the password is never stored in the clear";
    std::wstring password;
    EXPECT_TRUE(UnprotectForCurrentUser(sealed, password));
    EXPECT_EQ(password, L"Geheim-42");
}

TEST_F(OptionsProgramTest, CancelAfterApplyKeepsTheAppliedValues) {
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    HWND main = main_;
    HWND options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ChooseOptionsPage(options, kRowFormat, IDC_OPFORMAT_DATE);
    ChooseInOptions(options, IDC_OPFORMAT_DATE, L"Year/Month/Day");
    // Apply stores Year/Month/Day. The later Month/Day/Year is then thrown away by Cancel, so
    // reopening shows the applied choice and the registry holds 2. Test one shows Month/Day/Year
    // is stored as 1.
    Press(options, IDC_OPTIONS_APPLY);
    ChooseInOptions(options, IDC_OPFORMAT_DATE, L"Month/Day/Year");
    Press(options, IDCANCEL);
    ExpectClosed(options);

    options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ChooseOptionsPage(options, kRowFormat, IDC_OPFORMAT_DATE);
    ExpectChosenInOptions(options, IDC_OPFORMAT_DATE, L"Year/Month/Day");
    Press(options, IDCANCEL);
    ExpectClosed(options);
    CloseAndExpectExit(main);
    EXPECT_EQ(ReadDword(L"Format Date"), 2u);
}

TEST_F(OptionsProgramTest, LanguageChangeRetextsTheOptionsAndTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    HWND main = main_;
    HWND options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ChooseInOptions(options, IDC_OPLANG_LIST, L"Deutsch");
    Press(options, IDC_OPTIONS_APPLY);
    // Each text is waited for, because the window and the main window take their new texts as the
    // program handles Apply.
    EXPECT_TRUE(WaitUntil([&] { return Text(options) == L"Optionen"; }, kWindowMs));
    EXPECT_TRUE(WaitUntil(
        [&] { return Text(Control(main, IDC_MAIN_OPTIONS)) == L"Einstellungen"; }, kWindowMs));
    EXPECT_EQ(Text(Control(options, IDC_OPTIONS_APPLY)), L"Übernehmen");
    EXPECT_TRUE(WaitUntil(
        [&] { return Text(PageControl(options, IDC_OPLANG_LABEL)) == L"Sprache:"; }, kWindowMs));
    // The status line is in German too. For a phone on port 5 it reads "VERBUNDEN mit COM5".
    EXPECT_EQ(Status(main), L"VERBUNDEN mit COM" + std::to_wstring(phone_.PortNumber()));
    UpdateWindow(options);
    SaveScreenshot(options, Screenshot(L"options-german.png"));

    Press(options, IDOK);
    ExpectClosed(options);
    CloseAndExpectExit(main);
    EXPECT_EQ(ReadDword(L"Language ID"), 1031u);
    EXPECT_EQ(ReadString(L"Language"), L"Deutsch");
}

// Enter and Escape pressed inside a page are the page's: the options window stays open with what
// its pages show (the keys come before the clicks that follow them), and its OK applies that.
TEST_F(OptionsProgramTest, EnterAndEscapeInsideAPageKeepTheWindowAndItsValues) {
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    HWND main = main_;
    HWND options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ChooseOptionsPage(options, kRowBackup, IDC_OPBACKUP_OVERWRITE);
    CheckRadio(options, IDC_OPBACKUP_OVERWRITE);
    // The key must reach the radio button on the page, not some other window, so keyboard focus is
    // waited for first.
    ASSERT_TRUE(WaitForKeyboard(PageControl(options, IDC_OPBACKUP_OVERWRITE), kWindowMs));
    PressKeyIn(options, VK_ESCAPE);
    CheckRadio(options, IDC_OPBACKUP_APPEND);
    ASSERT_TRUE(IsWindow(options)) << "Escape closed the window";
    ASSERT_TRUE(WaitForKeyboard(PageControl(options, IDC_OPBACKUP_APPEND), kWindowMs));
    PressKeyIn(options, VK_RETURN);
    ChooseOptionsPage(options, kRowFormat, IDC_OPFORMAT_DATE);
    ASSERT_TRUE(IsWindow(options)) << "Enter closed the window";
    ChooseInOptions(options, IDC_OPFORMAT_DATE, L"Year/Month/Day");
    // Descendant finds the controls of the backup page even while the format page is the one
    // shown.
    EXPECT_EQ(CheckState(Descendant(options, IDC_OPBACKUP_APPEND)), BST_CHECKED);
    EXPECT_EQ(CheckState(Descendant(options, IDC_OPBACKUP_OVERWRITE)), BST_UNCHECKED);
    Press(options, IDOK);
    ExpectClosed(options);
    CloseAndExpectExit(main);
    // 1 means append here, just as overwrite was stored as 2 in the first test.
    EXPECT_EQ(ReadDword(L"Backup Write Data Option"), 1u) << "append, as the page showed";
    EXPECT_EQ(ReadDword(L"Format Date"), 2u);
}

// Choosing an operator of the catalogue dials with its values; the user's own values stay stored
// for the day "Others" is chosen again.
TEST_F(OptionsProgramTest, ApplyWithACatalogueOperatorKeepsTheUsersOwnValues) {
    // The user's own values are in the registry before the program starts, the password in
    // protected form, so the dial page opens with them.
    StoreOwnDialValues(L"own.apn", L"*99***2#", L"tavik", ProtectForCurrentUser(L"Geheim-42"));
    ASSERT_NO_FATAL_FAILURE(StartConnected());
    HWND main = main_;
    HWND options = OpenOptions(main);
    ASSERT_NE(options, nullptr);
    ChooseOptionsPage(options, kRowDial, IDC_OPDIAL_LOCATION);
    EXPECT_EQ(Text(PageControl(options, IDC_OPDIAL_APN)), L"own.apn");
    ChooseDialOperator(options, L"Germany", L"Vodafone", L"web.vodafone.de");
    Press(options, IDC_OPTIONS_APPLY);
    Press(options, IDOK);
    ExpectClosed(options);
    CloseAndExpectExit(main);

    // The operator chosen from the catalogue is stored, while the "Other" values below stay
    // exactly as they were stored before the start.
    EXPECT_EQ(ReadDword(L"Dial Location"), 0u);
    EXPECT_EQ(ReadDword(L"Dial Operator"), 1u);
    EXPECT_EQ(ReadString(L"Dial Other APN"), L"own.apn");
    EXPECT_EQ(ReadString(L"Dial Other Number"), L"*99***2#");
    EXPECT_EQ(ReadString(L"Dial Other UserId"), L"tavik");
    std::wstring password;
    EXPECT_TRUE(UnprotectForCurrentUser(ReadBinary(L"Dial Other Passwd"), password));
    EXPECT_EQ(password, L"Geheim-42");
}

} // namespace
