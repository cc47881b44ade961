/*
 * Checks GetSystemErrorText: known Win32 codes give the system message with its CR LF kept at the
 * end, and a code with no message gives an empty text.
 */
#include "SystemErrorText.h"

#include <gtest/gtest.h>

namespace {

TEST(GetSystemErrorText, KnownCodesKeepTheSystemsLineEnd) {
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED}) {
        const std::wstring text = GetSystemErrorText(code);
        ASSERT_GT(text.size(), 2u) << code;
        EXPECT_EQ(text.substr(text.size() - 2), L"\r\n") << code;
    }
}

TEST(GetSystemErrorText, UnknownCodeGivesNoText) {
    EXPECT_EQ(GetSystemErrorText(0x2FFFFFFF), L"");
}

} // namespace
