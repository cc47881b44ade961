/*
 * Tests the About and Connection dialogs. It checks the pure helpers that format the About box's
 * version and build-date lines. It then creates each dialog modeless over a text client set to
 * English, reads back its caption and item texts, and destroys the window. The About box is
 * checked in English and German, and the version line is expected to be identical in both.
 */
#include "AboutDlg.h"
#include "DialogItemText.h"
#include "DlgConnection.h"
#include "EnglishTexts.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutBox, VersionLineFromTheProductVersion) {
    // Each pair is a product version and the line expected from it: a zero build is left out, and
    // a one-part, empty or leading-dot version gives only the prefix.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1.2.3.45", L"Tavik Version 1.2.3 (Build 45)"},
        {L"1.0.0.0", L"Tavik Version 1.0.0"},
        {L"2.1", L"Tavik Version 2 (Build 1)"},
        {L"1", L"Tavik Version "},
        {L"", L"Tavik Version "},
        {L".5", L"Tavik Version "},
    };
    for (const auto& [version, line] : cases) {
        EXPECT_EQ(FormatAboutVersionLine(L"Tavik", version), line);
    }
    // The format's %s takes a narrow date string, whose double space is kept in the wide result.
    EXPECT_EQ(FormatBuildDateLine(L"Build Date: %s", "Dec  3 2026"), L"Build Date: Dec  3 2026");
}

// The version resource names the program; the words round it are the user's language.
TEST(AboutBox, ShowsTheProgramsOwnVersionResource) {
    CPelvarostClient texts;
    SelectEnglishTexts(texts);
    struct Language {
        DWORD id;
        const wchar_t* name;
        const wchar_t* caption;
        const wchar_t* buildDate;
        const wchar_t* note;
    };
    const Language languages[] = {
        {1033, L"English", L"About Tavik", L"Build Date: ",
         L"Your phone book, messages and calendar, kept safe on your PC."},
        {1031, L"Deutsch", L"Info \u00FCber Tavik", L"Erstellungsdatum: ",
         L"Ihr Telefonbuch, Ihre SMS und Ihr Kalender \u2013 sicher auf Ihrem PC."},
    };
    for (const Language& language : languages) {
        // The language is selected before each dialog is built, so its Create takes that
        // language's texts.
        texts.SelectLanguage(language.id, language.name);
        CAboutDlg about(texts);
        ASSERT_TRUE(about.Create(nullptr));
        HWND window = about.GetSafeHwnd();
        EXPECT_EQ(GetWindowTextString(window), language.caption);
        EXPECT_EQ(ItemText(window, IDC_ABOUT_VERSION), L"Tavik Version 1.0.0 (Build 1)");
        const std::wstring date = ItemText(window, IDC_ABOUT_BUILD_DATE);
        // Only the prefix is compared, since the date that follows it is the build's own.
        EXPECT_TRUE(date.starts_with(language.buildDate)) << testing::PrintToString(date);
        EXPECT_EQ(ItemText(window, IDC_ABOUT_NOTE), language.note);
        // Destroyed inside the loop, so each language gets a freshly created window.
        about.DestroyWindow();
    }
}

TEST(ConnectionBox, AlwaysTheUsbCable) {
    CPelvarostClient texts;
    SelectEnglishTexts(texts);
    DlgConnection connection(texts);
    // Set before Create; the checks below expect the USB cable regardless of this value.
    connection.SetConnectionType(3);
    ASSERT_TRUE(connection.Create(nullptr));
    HWND window = connection.GetSafeHwnd();
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(connection.GetConnectionType(), kConnectionUsbCable);
    EXPECT_EQ(IsDlgButtonChecked(window, IDC_CONNECTION_USB), BST_CHECKED);
    EXPECT_EQ(GetWindowTextString(window), L"Connection");
    EXPECT_EQ(ItemText(window, IDC_CONNECTION_USB), L"Connec through USB cable");
    EXPECT_EQ(ItemText(window, IDC_CONNECTION_GROUP), L"Connection Type");
    EXPECT_EQ(ItemText(window, IDOK), L"OK");
    connection.DestroyWindow();
}

} // namespace
