/*
 * Tests ParseFontDesc, which reads a comma-separated LOGFONTW description: thirteen numbers in
 * member order, then the face name. The table covers spaces around pieces, short and empty texts,
 * non-numeric pieces and values too large for their byte members. The other tests check the
 * position of each member and the length limit of the face name.
 */
#include "FontDesc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FontCase {
    const wchar_t* text;
    LONG height;
    LONG weight;
    BYTE italic;
    BYTE charSet;
    BYTE pitchAndFamily;
    const wchar_t* face;
};

// Pieces are trimmed ("MS Shell Dlg" keeps its inner spaces), missing pieces give 0 and an empty
// face, and a non-number reads as 0. Byte members keep the low eight bits: 257 gives 1, 390 gives
// 134 and -1 gives 255.
const FontCase kFontCases[] = {
    {L"-12,0,0,0,700,1,0,0,134,3,2,1,34,Verdana", -12, 700, 1, 134, 34, L"Verdana"},
    {L" -11 , 0 ,0,0, 400 ,0,0,0,0,0,0,0,0, MS Shell Dlg ", -11, 400, 0, 0, 0, L"MS Shell Dlg"},
    {L"-12,0,0,0,700", -12, 700, 0, 0, 0, L""},
    {L"", 0, 0, 0, 0, 0, L""},
    {L"x,y,0,0,bold,1,0,0,0,0,0,0,0,Arial", 0, 0, 1, 0, 0, L"Arial"},
    {L"0,0,0,0,0,257,0,0,390,0,0,0,-1,Arial", 0, 0, 1, 134, 255, L"Arial"},
};

TEST(ParseFontDesc, TableOfDescriptions) {
    for (const FontCase& c : kFontCases) {
        const LOGFONTW font = ParseFontDesc(c.text);
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfCharSet, c.charSet);
        EXPECT_EQ(font.lfPitchAndFamily, c.pitchAndFamily);
        EXPECT_STREQ(font.lfFaceName, c.face);
    }
}

TEST(ParseFontDesc, EveryPieceLandsInItsMember) {
    // The distinct values 1 to 13 show that no two pieces land in the same member and none are
    // swapped.
    const LOGFONTW font = ParseFontDesc(L"1,2,3,4,5,6,7,8,9,10,11,12,13,Face");
    EXPECT_EQ(font.lfHeight, 1);
    EXPECT_EQ(font.lfWidth, 2);
    EXPECT_EQ(font.lfEscapement, 3);
    EXPECT_EQ(font.lfOrientation, 4);
    EXPECT_EQ(font.lfWeight, 5);
    EXPECT_EQ(font.lfItalic, 6);
    EXPECT_EQ(font.lfUnderline, 7);
    EXPECT_EQ(font.lfStrikeOut, 8);
    EXPECT_EQ(font.lfCharSet, 9);
    EXPECT_EQ(font.lfOutPrecision, 10);
    EXPECT_EQ(font.lfClipPrecision, 11);
    EXPECT_EQ(font.lfQuality, 12);
    EXPECT_EQ(font.lfPitchAndFamily, 13);
    EXPECT_STREQ(font.lfFaceName, L"Face");
}

TEST(ParseFontDesc, LongFaceNameIsCutToThirtyOneCharacters) {
    const std::wstring face(40, L'F');
    const LOGFONTW font = ParseFontDesc(L"0,0,0,0,0,0,0,0,0,0,0,0,0," + face);
    // lfFaceName holds 32 characters including the terminator, so 31 of the 40 are kept.
    EXPECT_EQ(std::wstring(font.lfFaceName), face.substr(0, 31));
}

} // namespace
