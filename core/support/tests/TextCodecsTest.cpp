/*
 * Tests the quoted-printable encoder and decoder and the UTF-8/UTF-16 converters, then chains them
 * both ways. Encode and Decode size their outputs for the worst case plus one byte, and check that
 * the codec zero-terminates right after the count it returns. The round-trip test sizes each stage
 * the same way.
 */
#include "TextCodecs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Encode(std::string_view input, int lineLength) {
    // Six bytes per input byte leaves room for a three-byte escape and a three-byte soft break on
    // every byte, plus one for the terminator.
    std::vector<uint8_t> out(6 * input.size() + 1);
    const int count = QpEncode(Bytes(input), out, lineLength);
    EXPECT_GE(count, 0);
    // The codec must write a 0 right after the count it returns.
    EXPECT_EQ(out[static_cast<size_t>(count)], 0) << "terminated";
    return std::string(out.begin(), out.begin() + count);
}

std::string Decode(std::string_view input) {
    std::vector<uint8_t> out(input.size() + 1);
    const int count = QpDecode(Bytes(input), out);
    EXPECT_GE(count, 0);
    EXPECT_EQ(out[static_cast<size_t>(count)], 0) << "terminated";
    return std::string(out.begin(), out.begin() + count);
}

// A soft break "=\r\n" is put in after three characters when the length is 6, since 3 + 3 = 6, and
// the check also runs after the last byte. A space becomes =20 and other bytes use uppercase hex;
// the two long rows show which punctuation passes as it stands.
TEST(QuotedPrintable, Encode) {
    const struct {
        std::string_view input;
        int lineLength;
        std::string_view output;
    } kCases[] = {
        {"abc", 10240, "abc"},
        {"a b", 10240, "a=20b"},
        {"\xE4\xBD\xA0", 10240, "=E4=BD=A0"},
        {"abcd", 6, "abc=\r\nd"},
        {"abc", 6, "abc=\r\n"}, // the check follows the last byte too
        {"!#&':;@_`~09AZaz", 10240, "!#&':;@_`~09AZaz"},
        {"\"$%()*+,-./<=>?[\\]^{|}\x7F", 10240,
         "=22=24=25=28=29=2A=2B=2C=2D=2E=2F=3C=3D=3E=3F=5B=5C=5D=5E=7B=7C=7D=7F"},
        {std::string_view("\0\r\n", 3), 10240, "=00=0D=0A"},
        {"", 10240, ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Encode(c.input, c.lineLength), c.output)
            << testing::PrintToString(std::string(c.input));
    }
}

// Soft breaks are dropped and lowercase hex is accepted. An '=' that no two hex digits follow is
// copied as it stands, so "==41" keeps the first '=' and decodes =41.
TEST(QuotedPrintable, Decode) {
    const struct {
        std::string_view input;
        std::string_view output;
    } kCases[] = {
        {"a=\r\nb=3D", "ab="},
        {"=E4=bd=A0", "\xE4\xBD\xA0"},
        {"a=20b", "a b"},
        {"=G1x", "=G1x"}, // not hexadecimal: copied as it stands
        {"=4", "=4"},     // cut at the end
        {"=", "="},
        {"==41", "=A"},
        {"=\r", "=\r"},
        {"", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Decode(c.input), c.output) << testing::PrintToString(std::string(c.input));
    }
}

// A buffer one short of output plus terminator is refused with -1 and nothing past it is touched.
// Four decoded bytes need 5, so the 4-byte span fails while the full 5 succeeds.
TEST(QuotedPrintable, BuffersTooSmallAreRefused) {
    std::vector<uint8_t> out(5, 0xAA);
    EXPECT_EQ(QpEncode(Bytes("a b c"), std::span<uint8_t>(out).first(4), 10240), -1);
    EXPECT_EQ(out[4], 0xAA) << "nothing written past the buffer";
    EXPECT_EQ(QpDecode(Bytes("abcd"), std::span<uint8_t>(out).first(4)), -1);
    EXPECT_EQ(out[4], 0xAA);
    EXPECT_EQ(QpDecode(Bytes("abcd"), out), 4);
}

// Utf8ToUcs2 appends to out, so the leading ">" must survive. A four-byte sequence becomes a
// surrogate pair, and the same pair coded one unit at a time reads back too. Each bad, cut or
// overlong sequence becomes one U+FFFD, and an embedded NUL is kept.
TEST(Utf8, ToUcs2) {
    const struct {
        std::string_view bytes;
        std::wstring_view units;
    } kCases[] = {
        {"a\xC3\xA9\xE4\xBD\xA0", L"a\x00E9\x4F60"},
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"\xED\xA0\xBD\xED\xB8\x80", L"\xD83D\xDE00"}, // units coded one by one read back
        {"a\x80"
         "b",
         L"a\xFFFD"
         L"b"},
        {"a\xC3"
         "b",
         L"a\xFFFD"
         L"b"},
        {"ab\xE4\xBD", L"ab\xFFFD"},
        {"\xE4", L"\xFFFD"},
        {"\xC0\xAF", L"\xFFFD"},
        {std::string_view("a\0b", 3), std::wstring_view(L"a\0b", 3)},
        {"", L""},
    };
    for (const auto& c : kCases) {
        std::wstring out = L">";
        Utf8ToUcs2(Bytes(c.bytes), out);
        EXPECT_EQ(out, L">" + std::wstring(c.units))
            << testing::PrintToString(std::string(c.bytes));
    }
}

// Ucs2ToUtf8 appends. Each UTF-16 unit is coded on its own, so a surrogate pair becomes two
// three-byte sequences. 0x07FF is the last unit needing two bytes and 0x0800 the first needing
// three.
TEST(Utf8, FromUcs2) {
    const struct {
        std::wstring_view units;
        std::string_view bytes;
    } kCases[] = {
        {L"\x4F60", "\xE4\xBD\xA0"},
        {L"\x00E9", "\xC3\xA9"},
        {L"a\x07FF\x0800", "a\xDF\xBF\xE0\xA0\x80"},
        {L"\xD83D\xDE00", "\xED\xA0\xBD\xED\xB8\x80"},
        {L"", ""},
    };
    for (const auto& c : kCases) {
        std::vector<uint8_t> out = {'>'};
        Ucs2ToUtf8(c.units, out);
        std::vector<uint8_t> expected = {'>'};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(out, expected) << testing::PrintToString(std::wstring(c.units));
    }
}

// The phone text chain both ways: UTF-16 -> UTF-8 -> quoted-printable and back.
TEST(PhoneTextChain, RoundTrip) {
    // The text includes "=" so escaping gets tested, and a surrogate pair, which survives because
    // both converters handle units one by one. Each stage sizes its buffer from the previous
    // stage's length, and the decoded length must match the UTF-8 length exactly.
    for (std::wstring_view text : {L"", L"Anna M\x00FCller", L"\x4F60\x597D \xD83D\xDE00 =?"}) {
        std::vector<uint8_t> utf8;
        Ucs2ToUtf8(text, utf8);
        std::vector<uint8_t> wire(6 * utf8.size() + 1);
        const int wireLength = QpEncode(utf8, wire, 10240);
        ASSERT_GE(wireLength, 0);
        std::vector<uint8_t> decoded(static_cast<size_t>(wireLength) + 1);
        const int decodedLength = QpDecode(
            std::span<const uint8_t>(wire).first(static_cast<size_t>(wireLength)), decoded);
        ASSERT_EQ(decodedLength, static_cast<int>(utf8.size()));
        std::wstring back;
        Utf8ToUcs2(std::span<const uint8_t>(decoded).first(static_cast<size_t>(decodedLength)),
                   back);
        EXPECT_EQ(back, text);
    }
}

} // namespace
