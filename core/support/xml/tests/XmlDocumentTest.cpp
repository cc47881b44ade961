/*
 * Drives CXmlDocument through parsed texts and checks its cursor, reading and copying. The cursor
 * is a triple of parent, main and child position indices, read through CursorOf. A failed find
 * leaves it unchanged, entering and leaving shift it one level, saved names give it back exactly,
 * and restoring a position that does not fit the table clears it. The reading tests check data,
 * child text, attributes, sub-documents and node names against small texts, and a copy must share
 * nothing with its source.
 */
#include "XmlDocument.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using xmltest::Cursor;
using xmltest::CursorOf;

// Position indices follow document order in a freshly parsed text: r=1, a=2, b=3, c=4, d=5.
const wchar_t kTree[] = L"<r><a><b/><c/></a><d/></r>";

// Each test starts from kTree parsed anew, with no main selected yet.
class XmlCursor : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.SetDoc(kTree)); }
    CXmlDocument doc;
};

TEST_F(XmlCursor, FindElementWalksTheSiblingsOfTheParent) {
    EXPECT_TRUE(doc.FindElement(L"r"));
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 0}));
    EXPECT_FALSE(doc.FindElement()); // the root has no sibling
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 0}));
    EXPECT_TRUE(doc.EnterElement());
    // After entering r, the search runs among r's children from the first one, so d is found and
    // becomes main 5.
    EXPECT_TRUE(doc.FindElement(L"d"));
    EXPECT_EQ(CursorOf(doc), (Cursor{1, 5, 0}));
    EXPECT_FALSE(doc.FindElement(L"a")); // a comes before the current element
    EXPECT_EQ(CursorOf(doc), (Cursor{1, 5, 0}));
}

TEST_F(XmlCursor, FindChildElementStartsAtTheFirstElementWhenThereIsNoMain) {
    // With no main, the search first takes the root r as main (1) and then looks among its
    // children, ending at d (5).
    EXPECT_TRUE(doc.FindChildElement(L"d"));
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 5}));
    // A child search goes on after the current child, so a, which lies before d, is not found and
    // the cursor stays.
    EXPECT_FALSE(doc.FindChildElement(L"a"));
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 5}));
}

TEST_F(XmlCursor, EnterAndLeave) {
    // Nothing is selected yet, so there is no level to enter or leave.
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement());
    ASSERT_TRUE(doc.FindChildElement(L"a"));
    EXPECT_TRUE(doc.EnterElement());
    // Entering moves each index up a level: main r becomes parent, child a becomes main, and the
    // new child is empty.
    EXPECT_EQ(CursorOf(doc), (Cursor{1, 2, 0}));
    ASSERT_TRUE(doc.FindChildElement(L"c"));
    // Leaving from {1,2,4} reverses that: r goes back to main, a to child, and the document level
    // 0 to parent, while c is dropped.
    EXPECT_TRUE(doc.LeaveElement());
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 2}));
}

TEST_F(XmlCursor, SavedPositionsKeepTheDeepestLevel) {
    ASSERT_TRUE(doc.FindChildElement(L"a"));
    EXPECT_TRUE(doc.SavePos(L"child"));
    doc.EnterElement();
    EXPECT_TRUE(doc.SavePos(L"main"));
    // Entering a while it has no child selected leaves main 0, so the third save records {2,0,0}.
    doc.EnterElement();
    EXPECT_TRUE(doc.SavePos(L"parent"));
    // An empty name is refused.
    EXPECT_FALSE(doc.SavePos(L""));
    doc.ResetPos();

    const struct {
        const wchar_t* name;
        Cursor cursor;
    } kRestored[] = {{L"child", {0, 1, 2}}, {L"main", {1, 2, 0}}, {L"parent", {2, 0, 0}}};
    for (const auto& restored : kRestored) {
        // Each name gives back exactly the triple it was saved with, at whichever level that was.
        EXPECT_TRUE(doc.RestoreSavedPos(restored.name));
        EXPECT_EQ(CursorOf(doc), restored.cursor) << testing::PrintToString(restored.name);
    }
    EXPECT_FALSE(doc.RestoreSavedPos(L"never"));
}

TEST_F(XmlCursor, SavedNamesInOneBucketAreKeptApart) {
    // "h" and "a" followed by the code unit 7 fall in the same of the seven buckets.
    doc.FindElement(L"r");
    doc.SavePos(L"h");
    doc.FindChildElement(L"d");
    doc.SavePos(L"a\x07");
    // Each name restores its own cursor, so names that share a bucket are told apart by the whole
    // name.
    doc.RestoreSavedPos(L"h");
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 0}));
    doc.RestoreSavedPos(L"a\x07");
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 5}));
    // Saving under an existing name replaces its cursor: "h" now gives {0,1,5}, the cursor just
    // restored from "a\x07".
    doc.SavePos(L"h"); // overwritten in place
    doc.ResetPos();
    doc.RestoreSavedPos(L"h");
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 1, 5}));
}

TEST_F(XmlCursor, ParseForgetsSavedPositions) {
    doc.FindElement();
    doc.SavePos(L"x");
    // Parsing again, even the same text, drops every saved name.
    doc.SetDoc(kTree);
    EXPECT_FALSE(doc.RestoreSavedPos(L"x"));
}

TEST_F(XmlCursor, PositionsThatDoNotFitTheDocumentResetTheCursor) {
    const S_XmlNodeTag kUnfit[] = {
        {0, 99, 0, L""}, // beyond the table
        {0, 2, 0, L""},  // a is no child of the document level
        {1, 2, 5, L""},  // d is no child of a
        {-1, 0, 0, L""}, // negative
        {1, 0, 3, L""},  // a child without main
    };
    for (const auto& tag : kUnfit) {
        // The cursor is moved away from {0,0,0} before each restore so that the reset shows.
        doc.FindChildElement(L"a");
        doc.RestorePos(tag);
        EXPECT_EQ(CursorOf(doc), (Cursor{0, 0, 0}));
    }
}

// Names are compared by XmlNameMatches on the token read by XmlNameToken: "a[2]", "a x" and "a=1"
// compare as "a", case counts, ":" belongs to the name, and a line break or "?" ends the token.
TEST(XmlNames, NameComparisonStopsAtSeparators) {
    const struct {
        const wchar_t* text;
        const wchar_t* wanted;
        bool found;
    } kCases[] = {
        {L"<r><ab/></r>", L"ab", true},        {L"<r><ab/></r>", L"a", false},
        {L"<r><a/></r>", L"ab", false},        {L"<r><a/></r>", L"a[2]", true},
        {L"<r><a/></r>", L"a x", true},        {L"<r><a/></r>", L"a=1", true},
        {L"<r><A/></r>", L"a", false},         {L"<r><a:b x='1'/></r>", L"a:b", true},
        {L"<r><a\r\nx='1'/></r>", L"a", true}, {L"<r><a?x/></r>", L"a", true},
    };
    for (const auto& c : kCases) {
        CXmlDocument doc;
        doc.SetDoc(c.text);
        EXPECT_EQ(doc.FindChildElement(c.wanted), c.found) << testing::PrintToString(c.text);
    }
}

struct ReadCase {
    const wchar_t* text;
    const wchar_t* data;
};

TEST(XmlRead, DataOfTheRootElement) {
    // &#99999; lies beyond 16 bits: 99999 - 0x10000 = 0x869F gives the pair 0xD800 + 0x21 and
    // 0xDC00 + 0x29F. &#128512; stays as text because its ";" is eight characters after the "&",
    // past the limit of seven. Comments and processing instructions drop out, CDATA is taken as it
    // stands, and an element holding a child element has no data.
    const ReadCase kCases[] = {
        {L"<a>x &amp; <![CDATA[<y>]]> z</a>", L"x & <y> z"},
        {L"<a>1 &lt; 2 &gt; 0 &apos;&quot;</a>", L"1 < 2 > 0 '\""},
        {L"<a>&#65;&#x42;&#x3b1;&#99999;</a>", L"AB\x3b1\xD821\xDE9F"},
        {L"<a>&#; &#x; &#128512; &#x110000; &nbsp; &amp</a>",
         L"&#; &#x; &#128512; &#x110000; &nbsp; &amp"},
        {L"<a>  </a>", L"  "},
        {L"<a> <!-- c --> </a>", L""},
        {L"<a>x<?pi?>y<!--c-->z</a>", L"xyz"},
        {L"<a><![CDATA[]]]]><![CDATA[>]]></a>", L"]]>"},
        {L"<a/>", L""},
        {L"<a><b>x</b></a>", L""},
    };
    for (const auto& c : kCases) {
        CXmlDocument doc;
        doc.SetDoc(c.text);
        doc.FindElement();
        EXPECT_EQ(doc.GetData(), c.data) << testing::PrintToString(c.text);
    }
}

// The references a document writes for the units it cannot hold as themselves give those units.
TEST(XmlRead, ReferencesToUnitsAFileCannotCarryGiveThoseVeryUnits) {
    CXmlDocument doc;
    doc.SetDoc(L"<a>&#0;&#x0;&#xD800;&#xdfff;&#xFFFE;&#x1F;</a>");
    doc.FindElement();
    EXPECT_EQ(doc.GetData(), (std::wstring{L'\0', L'\0', 0xD800, 0xDFFF, 0xFFFE, 0x1F}));
}

TEST(XmlRead, ChildText) {
    CXmlDocument doc;
    doc.SetDoc(L"<r><n>Ann &amp; Bo</n></r>");
    // Without a child there is no child text; once n is the child its text is read unescaped,
    // while r itself has no data because it holds an element.
    EXPECT_EQ(doc.GetChildText(), L"");
    ASSERT_TRUE(doc.FindChildElement(L"n"));
    EXPECT_EQ(doc.GetChildText(), L"Ann & Bo");
    EXPECT_EQ(doc.GetData(), L"");
}

TEST(XmlRead, Attributes) {
    // A quoted value may hold ">", a name without a value gives its own name, an unquoted value
    // ends at white space, "xy" does not answer for "x", the first of two equal names wins, and
    // text in the content is no attribute.
    const struct {
        const wchar_t* text;
        const wchar_t* name;
        const wchar_t* value;
    } kCases[] = {
        {L"<a x='1>2'/>", L"x", L"1>2"},       {L"<a checked/>", L"checked", L"checked"},
        {L"<a x = \"1\" y='2'/>", L"y", L"2"}, {L"<a x=un quoted/>", L"x", L"un"},
        {L"<a xy='1' x='2'/>", L"x", L"2"},    {L"<a x='&lt;&amp;&quot;'/>", L"x", L"<&\""},
        {L"<a x='1' x='2'/>", L"x", L"1"},     {L"<a x='1'/>", L"y", L""},
        {L"<a 'x'='1'/>", L"x", L""},          {L"<a x='1'>y='2'</a>", L"y", L""},
    };
    for (const auto& c : kCases) {
        CXmlDocument doc;
        doc.SetDoc(c.text);
        // Before FindElement there is no main element, so every attribute reads as empty.
        EXPECT_EQ(doc.GetAttrib(c.name), L"") << "no main yet";
        doc.FindElement();
        EXPECT_EQ(doc.GetAttrib(c.name), c.value) << testing::PrintToString(c.text);
    }
}

TEST(XmlRead, SubDocumentTakesTheWhiteSpaceBeforeTheNextTag) {
    CXmlDocument doc;
    doc.SetDoc(L"<r><a x='1'>t</a>\r\n <b/> text<c/></r>");
    // With no main there is no sub-document; for a it runs through the line break and space up to
    // <b/>, but for b the following " text" is not taken.
    EXPECT_EQ(doc.GetSubDoc(), L"");
    doc.FindChildElement(L"a");
    doc.EnterElement();
    EXPECT_EQ(doc.GetSubDoc(), L"<a x='1'>t</a>\r\n ");
    doc.FindElement(L"b");
    EXPECT_EQ(doc.GetSubDoc(), L"<b/>");
    doc.FindElement(L"c");
    EXPECT_EQ(doc.GetSubDoc(), L"<c/>");
}

TEST(XmlRead, NodeNames) {
    CXmlDocument doc;
    // Hyphens and the ":" of a prefix stay part of the name.
    doc.SetDoc(L"<r><first-name/><x:y a='1'/></r>");
    EXPECT_EQ(doc.GetNodeName(), L"");
    doc.FindElement();
    EXPECT_EQ(doc.GetNodeName(), L"r");
    doc.EnterElement();
    doc.FindElement();
    EXPECT_EQ(doc.GetNodeName(), L"first-name");
    doc.FindElement();
    EXPECT_EQ(doc.GetNodeName(), L"x:y");
}

TEST(XmlDocumentValue, CopiesAreIndependent) {
    CXmlDocument original;
    original.SetDoc(L"<r><a/></r>");
    original.FindChildElement(L"a");
    original.SavePos(L"kept");
    // The copy takes over the cursor and the saved names, yet edits to it leave the original's
    // text alone; assignment behaves the same way.
    CXmlDocument copy(original);
    EXPECT_EQ(copy.GetPosition().child, original.GetPosition().child);
    EXPECT_TRUE(copy.RestoreSavedPos(L"kept"));
    copy.AddChildElement(L"b", L"1");
    EXPECT_EQ(original.GetDoc(), L"<r><a/></r>");

    CXmlDocument assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetDoc(), copy.GetDoc());
    assigned.SetAttrib(L"n", 3);
    EXPECT_NE(assigned.GetDoc(), copy.GetDoc());
}

} // namespace
