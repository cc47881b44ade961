#include "AboutDlg.h"
#include "DialogItemText.h"
#include "DlgConnection.h"
#include "EnglishTexts.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutBox, VersionLineFromTheProductVersion) {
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
    EXPECT_EQ(FormatBuildDateLine("Dec  3 2026"), L"Build Date: Dec  3 2026");
}

TEST(AboutBox, ShowsTheProgramsOwnVersionResource) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create(nullptr));
    HWND window = about.GetSafeHwnd();
    EXPECT_EQ(GetWindowTextString(window), L"About Tavik");
    EXPECT_EQ(ItemText(window, IDC_ABOUT_VERSION), L"Tavik Version 1.0.0 (Build 1)");
    EXPECT_TRUE(ItemText(window, IDC_ABOUT_BUILD_DATE).starts_with(L"Build Date: "));
    about.DestroyWindow();
}

TEST(ConnectionBox, AlwaysTheUsbCable) {
    CPelvarostClient texts;
    SelectEnglishTexts(texts);
    DlgConnection connection(texts);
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
