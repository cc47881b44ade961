/*
 * Tests CThemeDatabase, which parses a theme database text and keeps the one ThemeStyle whose
 * ThemeName matches the requested name exactly, or the first ThemeStyle when the name is empty. It
 * then hands out ControlStyle fragments by slash-separated control path. A failed load leaves
 * nothing loaded, even after an earlier success. The Lookup helper passes each fragment to
 * ThemeUtil and reads one attribute, so the tests compare values rather than XML text.
 */
#include "ThemeDatabase.h"
#include "ThemeUtil.h"

#include <gtest/gtest.h>

namespace {

// Other carries the name ZAV too, so only ThemeStyle elements may count. The two Button_Pb
// siblings differ in Font to show which one a path picks, and NoStyle has no ControlStyle child.
const wchar_t kTwoStyles[] =
    L"<TavikThemeDB>"
    L"<Other ThemeName=\"ZAV\"/>"
    L"<ThemeStyle ThemeName=\"A\"><SyncDlg><ControlStyle OwnerDraw=\"0\"/></SyncDlg></ThemeStyle>"
    L"<ThemeStyle ThemeName=\"ZAV\">"
    L"<SyncDlg><ControlStyle OwnerDraw=\"1\"/>"
    L"<Button_Pb><ControlStyle Font=\"first\"/></Button_Pb>"
    L"<Button_Pb><ControlStyle Font=\"second\"/></Button_Pb>"
    L"</SyncDlg>"
    L"<Menu><ControlStyle OwnerDraw=\"1\"/></Menu>"
    L"<NoStyle/>"
    L"</ThemeStyle>"
    L"</TavikThemeDB>";

// Returns a marker string in place of a value when GetControlStyle finds no fragment, which keeps
// a missing style apart from an empty attribute. The call fills position, but it is not checked
// here.
std::wstring Lookup(const CThemeDatabase& database, const std::wstring& name,
                    const std::wstring& key) {
    std::wstring fragment;
    S_XmlNodeTag position;
    if (!database.GetControlStyle(name, fragment, position)) {
        return L"<none>";
    }
    ThemeUtil style;
    style.SetStyle(fragment);
    return style.ReadString(key);
}

TEST(ThemeDatabase, ChoosesTheNamedStyleAndNeverFallsBackToTheFirst) {
    struct Case {
        const wchar_t* styleName;
        bool loads;
        const wchar_t* themeName;
    };
    const Case cases[] = {
        {L"ZAV", true, L"ZAV"},
        {L"A", true, L"A"},
        {L"", true, L"A"},   // no name: the first style
        {L"zav", false, L""}, // names are case-sensitive
        {L"B", false, L""},
    };
    for (const Case& c : cases) {
        CThemeDatabase database;
        EXPECT_EQ(database.LoadText(kTwoStyles, c.styleName), c.loads) << c.styleName;
        EXPECT_EQ(database.IsLoaded(), c.loads);
        EXPECT_EQ(database.GetThemeName(), c.themeName);
    }
}

TEST(ThemeDatabase, HandsOutTheFirstControlStyleOfAName) {
    CThemeDatabase database;
    ASSERT_TRUE(database.LoadText(kTwoStyles, L"ZAV"));
    EXPECT_EQ(Lookup(database, L"SyncDlg", L"OwnerDraw"), L"1");
    // The path descends from SyncDlg into its child, and of the two Button_Pb elements the first
    // wins, giving "first".
    EXPECT_EQ(Lookup(database, L"SyncDlg/Button_Pb", L"Font"), L"first");
    EXPECT_EQ(Lookup(database, L"Menu", L"OwnerDraw"), L"1");
    EXPECT_EQ(Lookup(database, L"NoStyle", L"OwnerDraw"), L"<none>");
    EXPECT_EQ(Lookup(database, L"DialDlg", L"OwnerDraw"), L"<none>");
    EXPECT_EQ(Lookup(database, L"", L"OwnerDraw"), L"<none>");
    // Lookups leave nothing behind that changes the next one.
    EXPECT_EQ(Lookup(database, L"SyncDlg/Button_Pb", L"Font"), L"first");
}

TEST(ThemeDatabase, BadDocumentsLoadNothing) {
    const wchar_t* documents[] = {
        L"",
        L"<TavikThemeDB>",                                  // not well formed
        L"<Other><ThemeStyle ThemeName=\"ZAV\"/></Other>",  // no root of the theme database
        L"<TavikThemeDB><Style ThemeName=\"ZAV\"/></TavikThemeDB>",
    };
    for (const wchar_t* document : documents) {
        CThemeDatabase database;
        EXPECT_FALSE(database.LoadText(document, L"ZAV")) << document;
        EXPECT_EQ(Lookup(database, L"SyncDlg", L"OwnerDraw"), L"<none>");
    }
}

TEST(ThemeDatabase, AFailedLoadForgetsTheStyleBefore) {
    CThemeDatabase database;
    ASSERT_TRUE(database.LoadText(kTwoStyles, L"ZAV"));
    // The second load fails, and the ZAV style from the first load must be gone rather than kept.
    EXPECT_FALSE(database.LoadText(kTwoStyles, L"missing"));
    EXPECT_EQ(Lookup(database, L"SyncDlg", L"OwnerDraw"), L"<none>");
}

} // namespace
