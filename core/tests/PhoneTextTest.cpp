#include "PhoneText.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PhoneText, EncodesToUtf8BytesInQuotedPrintableAndBack) {
    const struct {
        const wchar_t* text;
        const wchar_t* wire;
    } cases[] = {
        {L"", L""},
        {L"Anna1984", L"Anna1984"},
        {L"\x00E9", L"=C3=A9"},                       // e acute: two bytes
        {L"\x4F60", L"=E4=BD=A0"},                    // a CJK character: three bytes
        {L"a b,\"c\"\r\n", L"a=20b=2C=22c=22=0D=0A"}, // nothing that could end a command
        {L"50% =", L"50=25=20=3D"},
        // Outside the Basic Multilingual Plane each surrogate is encoded on its own.
        {L"\xD83D\xDE00", L"=ED=A0=BD=ED=B8=80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodePhoneText(c.text), c.wire) << c.wire;
        EXPECT_EQ(DecodePhoneText(c.wire), c.text) << c.wire;
    }
}

TEST(PhoneText, DecodesWhatPhonesSendBesidesItsOwnForm) {
    const struct {
        const wchar_t* wire;
        const wchar_t* text;
    } cases[] = {
        {L"=c3=a9", L"\x00E9"},             // lower-case hexadecimal digits
        {L"ab=\r\ncd", L"abcd"},            // a soft line break
        {L"=F0=9F=98=80", L"\xD83D\xDE00"}, // a four-byte sequence
        {L"=41", L"A"},                     // no character after the last one
        {L"=4", L"=4"},                     // an escape cut short stays as it is
        {L"=C3", L"\xFFFD"},                // a cut sequence is marked, not dropped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodePhoneText(c.wire), c.text) << c.wire;
    }
}

TEST(PhoneText, RawUtf8ThatThePortTurnedIntoAnsiTextIsRecovered) {
    // The port server converts received bytes with the ANSI code page.
    const char raw[] = "\xC3\xA9t\xC3\xA9";
    wchar_t received[16] = {};
    MultiByteToWideChar(CP_ACP, 0, raw, -1, received, 16);
    EXPECT_EQ(DecodePhoneText(received), L"\x00E9t\x00E9");
}

TEST(PhoneText, EverySixteenBitUnitRoundTripsAndNothingCanBreakACommand) {
    std::wstring every;
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        every += static_cast<wchar_t>(unit);
    }
    const std::wstring wire = EncodePhoneText(every);
    EXPECT_EQ(wire.find_first_of(L",\"\r\n "), std::wstring::npos);
    for (wchar_t c : wire) {
        ASSERT_LT(c, 0x80);
    }
    EXPECT_EQ(DecodePhoneText(wire), every);
}

TEST(PhoneText, LongValuesGetNoSoftLineBreak) {
    const std::wstring text(4000, L'\x4F60');
    const std::wstring wire = EncodePhoneText(text);
    EXPECT_EQ(wire.size(), 4000u * 9);
    EXPECT_EQ(wire.find(L'\r'), std::wstring::npos);
    EXPECT_EQ(DecodePhoneText(wire), text);
}

} // namespace
