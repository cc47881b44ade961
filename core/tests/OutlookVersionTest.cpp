#include "OutlookVersion.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace {

TEST(OutlookVersion, MajorVersionClasses) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"12.0.4518.1014", 12}, {L"16.0.5095.1000", 12}, {L"11.0.5608", 11},
        {L"9.0", 11},            {L"Outlook", 11},        {L"", 11},
    };
    for (const auto& [text, major] : cases) {
        EXPECT_EQ(OutlookMajorFromVersion(text), major);
    }
}

// The test session may have the Outlook stand-in registered, or no Outlook at all.
TEST(OutlookVersion, InstalledOutlookGivesOneOfTheTwoClasses) {
    CoInitialize(nullptr);
    const int major = GetOutlookMajorVersion();
    EXPECT_TRUE(major == kOutlookVersionOld || major == kOutlookVersionNew) << major;
    CoUninitialize();
}

} // namespace
