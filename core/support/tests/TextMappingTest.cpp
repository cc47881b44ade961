/*
 * Checks the case and Chinese script mapping helpers and ToOemText, which returns the size the
 * converted text needs, terminator included.
 */
#include "TextMapping.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Characters outside a-z are also upper-cased, as the accented case shows.
TEST(ToUpperCopy, UsesTheUnicodeCaseTable) {
    EXPECT_EQ(ToUpperCopy(L"\\\\?\\usb#vid_1234&pid_00ab#"), L"\\\\?\\USB#VID_1234&PID_00AB#");
    EXPECT_EQ(ToUpperCopy(L"\u00e9t\u00e9"), L"\u00c9T\u00c9");
    EXPECT_EQ(ToUpperCopy(L""), L"");
}

TEST(ChineseMapping, KeepsTextTheTablesDoNotChange) {
    EXPECT_EQ(ToSimplifiedChinese(L"Tavik 123"), L"Tavik 123");
    EXPECT_EQ(ToTraditionalChinese(L"Tavik 123"), L"Tavik 123");
    EXPECT_EQ(ToSimplifiedChinese(L""), L"");
}

// ToOemText writes only when the needed size is smaller than the buffer. "COM3" needs 5, so a
// buffer of 5 stays untouched and a buffer of 8 is filled. "COM12345" needs 9 and is refused, yet
// its size is still returned.
TEST(ToOemText, ConvertsOnlyWhenTheTextFitsBelowTheBufferSize) {
    char buffer[8];
    memset(buffer, '*', sizeof(buffer));
    EXPECT_EQ(ToOemText(L"COM3", buffer, 5), 5);
    EXPECT_EQ(buffer[0], '*') << "needed size equal to the buffer size converts nothing";

    EXPECT_EQ(ToOemText(L"COM3", buffer, sizeof(buffer)), 5);
    EXPECT_STREQ(buffer, "COM3");

    memset(buffer, '*', sizeof(buffer));
    EXPECT_EQ(ToOemText(L"COM12345", buffer, sizeof(buffer)), 9);
    EXPECT_EQ(buffer[0], '*');
}

} // namespace
