/*
 * Checks how ThemeUtil reads values out of a style fragment by slash-separated keys. The fixture
 * loads one fragment before each test, and the tests read strings, integers, colours, points and
 * sizes from it, expecting a zero value and a found flag of 0 whenever the key or its value is
 * missing. The tests without the fixture cover fragments that have no ControlStyle element, and a
 * second SetStyle on the same object replacing the first.
 */
#include "ThemeUtil.h"

#include <gtest/gtest.h>

namespace {

// Holds the cases the tests read: Title and BtnMin each appear twice, some attributes are empty, a
// number has leading spaces and a sign, another has trailing letters, one colour part is above
// 255, and colour parts are separated by spaces, a tab and a newline.
const wchar_t kFragment[] =
    L"<ControlStyle OwnerDraw=\"1\" Empty=\"\" Count=\"  -42\" Odd=\"12abc\">"
    L"<Title BackColor=\"255,0,0\" Wide=\"300, 0 ,0\" Blank=\"\">"
    L"<BtnMin StartPos=\"-60, 4\" Size=\"16,14\"/>"
    L"<BtnMin StartPos=\"1,1\"/>"
    L"<Text Color=\" 10 ,\t20,\n30 \" Font=\"-12,0,0,0,700,0,0,0,0,3,2,1,34,Arial\"/>"
    L"</Title>"
    L"<Title BackColor=\"0,0,255\" Second=\"yes\"/>"
    L"<Size WindowSize=\"640\" TitleHeight=\"28\"/>"
    L"</ControlStyle>";

// One row of the key table: the key, the string ReadString should return, and the found flag it
// should set (1 or 0).
struct StringCase {
    const wchar_t* key;
    const wchar_t* value;
    int found;
};

class ThemeUtilTest : public ::testing::Test {
protected:
    // SetUp runs before every TEST_F, so each test starts from a freshly loaded copy of kFragment.
    void SetUp() override { style.SetStyle(kFragment); }
    ThemeUtil style;
};

TEST_F(ThemeUtilTest, KeysFindTheFirstElementOfEachNameAndEmptyCountsAsMissing) {
    const StringCase cases[] = {
        {L"OwnerDraw", L"1", 1},
        {L"Empty", L"", 0},
        {L"Absent", L"", 0},
        {L"Title/BackColor", L"255,0,0", 1},     // first of two "Title" elements
        {L"Title/Second", L"", 0},               // only on the second one
        {L"Title/BtnMin/StartPos", L"-60, 4", 1}, // first of two "BtnMin"
        {L"Title/Blank", L"", 0},
        {L"Title/Nowhere/Size", L"", 0},
        {L"/OwnerDraw", L"", 0}, // a leading "/" is part of the attribute name
        {L"Size/WindowSize", L"640", 1},
    };
    for (const StringCase& c : cases) {
        // Starting at -1 lets the check see that ReadString writes the flag when the key is
        // missing as well as when it is found.
        int found = -1;
        EXPECT_EQ(style.ReadString(c.key, &found), c.value) << c.key;
        EXPECT_EQ(found, c.found) << c.key;
    }
}

TEST_F(ThemeUtilTest, ValueFormsAndTheirMissingValues) {
    int found = -1;
    EXPECT_EQ(style.ReadInt(L"Count", &found), -42);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(style.ReadInt(L"Odd"), 12);
    EXPECT_EQ(style.ReadInt(L"Absent", &found), 0);
    EXPECT_EQ(found, 0);

    EXPECT_EQ(style.ReadColour(L"Title/BackColor"), RGB(255, 0, 0));
    // Only the low byte of a component is kept: 300 is 256 + 44, so red becomes 44.
    EXPECT_EQ(style.ReadColour(L"Title/Wide"), RGB(44, 0, 0)); // low 8 bits of 300
    EXPECT_EQ(style.ReadColour(L"Title/Text/Color"), RGB(10, 20, 30));
    // An empty value reads as black with found 0; ReadOptionalColour tells this case apart by
    // returning nullopt.
    EXPECT_EQ(style.ReadColour(L"Title/Blank", &found), RGB(0, 0, 0));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(style.ReadOptionalColour(L"Title/Wide"), std::optional<COLORREF>(RGB(44, 0, 0)));
    EXPECT_EQ(style.ReadOptionalColour(L"Title/Blank"), std::nullopt);

    const POINT start = style.ReadPoint(L"Title/BtnMin/StartPos");
    EXPECT_EQ(start.x, -60);
    EXPECT_EQ(start.y, 4);
    const SIZE window = style.ReadSize(L"Size/WindowSize");
    // A single number fills only cx, so cy stays 0.
    EXPECT_EQ(window.cx, 640);
    EXPECT_EQ(window.cy, 0);
    const SIZE absent = style.ReadSize(L"Size/Nothing", &found);
    EXPECT_EQ(absent.cx, 0);
    EXPECT_EQ(absent.cy, 0);
    EXPECT_EQ(found, 0);
}

TEST_F(ThemeUtilTest, ReadsDoNotDependOnEachOther) {
    // ReadString returns the raw value, including the spaces, tab and newline that ReadColour
    // skipped over for the same key.
    EXPECT_EQ(style.ReadString(L"Title/Text/Color"), L" 10 ,\t20,\n30 ");
    EXPECT_EQ(style.ReadString(L"OwnerDraw"), L"1");
    EXPECT_EQ(style.ReadString(L"Size/TitleHeight"), L"28");
    EXPECT_EQ(style.ReadString(L"Title/BackColor"), L"255,0,0");
}

TEST(ThemeUtilFragments, WithoutControlStyleEveryKeyIsMissing) {
    // An empty fragment, a different root element, a ControlStyle cut off inside an attribute, and
    // text with no markup.
    const wchar_t* fragments[] = {L"", L"<Other OwnerDraw=\"1\"/>", L"<ControlStyle OwnerDraw=",
                                  L"not xml at all"};
    for (const wchar_t* fragment : fragments) {
        ThemeUtil style;
        style.SetStyle(fragment);
        int found = -1;
        EXPECT_FALSE(style.IsStyleLoaded()) << fragment;
        EXPECT_EQ(style.ReadInt(L"OwnerDraw", &found), 0) << fragment;
        EXPECT_EQ(found, 0);
    }
}

// The second SetStyle drops every key of the first, so OwnerDraw reads back as empty.
TEST(ThemeUtilFragments, AnotherStyleReplacesTheFirst) {
    ThemeUtil style;
    style.SetStyle(L"<ControlStyle OwnerDraw=\"1\"/>");
    style.SetStyle(L"<ControlStyle BackColor=\"1,2,3\"/>");
    EXPECT_EQ(style.ReadString(L"OwnerDraw"), L"");
    EXPECT_EQ(style.ReadColour(L"BackColor"), RGB(1, 2, 3));
}

} // namespace
