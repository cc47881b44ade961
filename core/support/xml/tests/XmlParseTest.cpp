/*
 * Checks the parser's verdict and its exact error text for a table of well-formed and broken
 * inputs, then the element positions it records, compared as shapes from the shared test support.
 * Each shape is start, total length, start and end tag lengths, parent and first-child flag.
 * Broken documents must still give consistent positions. An element left open is cut to its start
 * tag, and a mismatched end tag keeps it inside the element whose end tag it is. Size limits are
 * also exercised: a 200000-deep open nest, a 600-character tag name, and a 70000-element table
 * that must survive a copy.
 */
#include "XmlDocument.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The error is compared as exact text, and it is the empty string for every well-formed case.
struct ParseCase {
    const wchar_t* text;
    bool wellFormed;
    const wchar_t* error;
};

// In the two cases with a space after "/" and an unquoted value before "/", "a" is not read as an
// empty element and stays open; in "<r><a x=1/></r>" the "/" of "</r>" is at offset 12.
const ParseCase kParseCases[] = {
    {L"", false, L"Empty document"},
    {L"<a/>", true, L""},
    {L"<?xml version=\"1.0\"?>\r\n<r a=\"1\">t<b/></r>\r\n", true, L""},
    {L"x<r/>y", true, L""},
    {L"\xFEFF<r/>", true, L""},
    {L"<!DOCTYPE r [<!ELEMENT r ANY><!-- > --><!ATTLIST r a CDATA '>'>]><r/>", true, L""},
    {L"<r><a x='1'/><b x=\"/\" /><c/></r>", true, L""},
    {L"<r><!-->--></r>", true, L""},
    {L"<r><![CDATA[</r>]]></r>", true, L""},
    {L"<a></a><b/>", false, L"Root element has sibling"},
    {L"</x>", false, L"No root element"},
    {L"text only", false, L"No root element"},
    {L"<a>", false, L"Element 'a' at offset 0 not ended"},
    {L"<a><b></a>", false, L"End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
    {L"<r><a/ ></r>", false, L"End tag 'r' at offset 9 does not match start tag 'a' at offset 3"},
    {L"<r><a x=1/></r>", false,
     L"End tag 'r' at offset 12 does not match start tag 'a' at offset 3"},
    {L"<r>x</y></r>", false, L"No start tag for end tag 'y' at offset 4"},
    {L"<r><!- x --></r>", false, L"Incorrect comment tag at offset 6"},
    {L"<r><![X[y]]></r>", false, L"Incorrect tag at offset 6"},
    {L"<r><!X></r>", false, L"Incorrect ! tag at offset 5"},
    {L"<r>< b</r>", false, L"Incorrect tag name character at offset 4"},
    {L"<r><!-- x</r>", false, L"Comment at offset 3 unterminated"},
    {L"<r><![CDATA[x</r>", false, L"CDATA Section at offset 3 unterminated"},
    {L"<r><?pi x</r>", false, L"Processing instruction at offset 3 unterminated"},
    {L"<r><a x='1></r>", false, L"Element tag at offset 3 unterminated"},
    {L"<r></r", false, L"Element end tag at offset 3 unterminated"},
    {L"<r><!DOCTYPE x [<!-- ]></r>", false, L"Doctype at offset 3 unterminated"},
    {L"<r><!ENTITY x 'a></r>", false, L"Doctype at offset 3 unterminated"},
    {L"<r><", false, L"tag at offset 3 unterminated"},
};

// Positions are checked for broken inputs too, since a failed parse still leaves a table that the
// reads walk.
TEST(XmlParse, ResultAndExactErrorText) {
    for (const auto& c : kParseCases) {
        CXmlDocument doc;
        EXPECT_EQ(doc.SetDoc(c.text), c.wellFormed) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(doc.GetError(), c.error) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(doc.IsWellFormed(), c.wellFormed);
        xmltest::ExpectConsistentPositions(doc);
    }
}

// A document never given text reports the same error as empty text and finds no element.
TEST(XmlParse, NewDocumentIsEmpty) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_EQ(doc.GetError(), L"Empty document");
    EXPECT_FALSE(doc.FindElement());
}

// Passing null after a valid document must clear it rather than keep the earlier parse.
TEST(XmlParse, NullTextIsEmpty) {
    CXmlDocument doc;
    doc.SetDoc(L"<a/>");
    EXPECT_FALSE(doc.SetDoc(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(doc.GetError(), L"Empty document");
}

using xmltest::ElementShape;

// The element a runs from its "<" at 6 through its "</a>", so its length is 14: 9 for the start
// tag, 1 for "t" and 4 for the end tag. The element b is empty, so all 4 of its characters count
// as start tag and its end tag length is 0.
TEST(XmlParse, ElementPositions) {
    CXmlDocument doc;
    doc.SetDoc(L"<r>\r\n <a x='1'>t</a><b/>\r\n</r>");
    const std::vector<ElementShape> expected = {
        {0, 30, 3, 4, -1, true}, // r
        {6, 14, 9, 4, 0, true},  // a
        {20, 4, 4, 0, 0, false}, // b
    };
    EXPECT_EQ(xmltest::Shapes(doc), expected);
}

// An element left open is closed where its start tag ends; what it held follows it.
TEST(XmlParse, NotEndedElementGivesUpItsChildren) {
    // In the table, index 0 is the document level and r is 1, so a is at index 2.
    CXmlDocument doc;
    doc.SetDoc(L"<r><a><b/><c>x</c></r>");
    const std::vector<ElementShape> expected = {
        {0, 22, 3, 4, -1, true}, // r
        {3, 3, 3, 0, 0, true},   // a, not ended
        {6, 4, 4, 0, 0, false},  // b, now a sibling of a
        {10, 8, 3, 4, 0, false}, // c
    };
    EXPECT_EQ(xmltest::Shapes(doc), expected);
    EXPECT_TRUE(doc.Positions()[2].HasFlag(kXmlNotEnded)); // a
}

TEST(XmlParse, MismatchedEndTagClosesOnlyTheElementsInside) {
    CXmlDocument doc;
    doc.SetDoc(L"<a><b></a>");
    // The element b is never closed, so its length shrinks to its 3-character start tag, while
    // "</a>" still ends a at 10.
    const std::vector<ElementShape> expected = {
        {0, 10, 3, 4, -1, true}, // a keeps its end tag
        {3, 3, 3, 0, 0, true},   // b stays a child of a, as long as its start tag
    };
    EXPECT_EQ(xmltest::Shapes(doc), expected);
}

// A deep nest of unclosed elements is flattened in one pass, not one level at a time.
TEST(XmlParse, DeepNestOfOpenElements) {
    // No element is ever closed, so each one is cut to its start tag. The sibling walk from the
    // document level follows nextSibling until it reaches 0, and it must count all kDepth elements
    // to show that none stayed nested.
    constexpr int kDepth = 200000;
    std::wstring text;
    for (int i = 0; i < kDepth; ++i) {
        text += L"<a>";
    }
    CXmlDocument doc;
    EXPECT_FALSE(doc.SetDoc(text));
    EXPECT_EQ(doc.GetError(), L"Root element has sibling");
    int rootLevel = 0;
    for (int e = doc.Positions()[0].firstChild; e != 0; e = doc.Positions()[e].nextSibling) {
        ++rootLevel;
    }
    EXPECT_EQ(rootLevel, kDepth);
}

// The start tag "<" + 600 + ">" spans offsets 3 to 604, so offset 605 is where the end tag's "</"
// begins.
TEST(XmlParse, TagsLongerThanThePositionRecordAreErrors) {
    const std::wstring name(600, L'n');
    CXmlDocument doc;
    EXPECT_FALSE(doc.SetDoc(L"<r><" + name + L"></" + name + L"></r>"));
    EXPECT_EQ(doc.GetError(), L"Incorrect tag length at offset 605");
    xmltest::ExpectConsistentPositions(doc);
}

TEST(XmlParse, LargeDocumentGrowsThePositionTableAcrossPages) {
    std::wstring text = L"<r>";
    for (int i = 0; i < 70000; ++i) {
        text += L"<e/>";
    }
    text += L"</r>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(text));
    // The count is 70000 e elements, plus r, plus entry 0 for the document level.
    EXPECT_EQ(doc.Positions().Used(), 70002);
    xmltest::ExpectConsistentPositions(doc);
    // The copy constructor must reproduce the whole table, including the entries beyond the first
    // page.
    const CXmlDocument copy(doc);
    EXPECT_EQ(xmltest::Shapes(copy), xmltest::Shapes(doc));
}

} // namespace
