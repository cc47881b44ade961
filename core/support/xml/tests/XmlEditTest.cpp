/*
 * Checks the edits of CXmlDocument by the exact text each one writes and by the positions it
 * leaves. A table of cases places the cursor and makes one edit each. One runner checks the
 * result, the text, the position table's consistency and its match with a fresh parse of that
 * text. Further tests cover names that cannot be written, an end tag too long for the position
 * record, the cursor after adding, and a record document built step by step.
 */
#include "XmlDocument.h"
#include "XmlTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// One edit: the text before, a call that places the cursor and edits, the call's expected result,
// and the text after; a refused edit leaves the text before.
struct EditCase {
    const wchar_t* before;
    std::function<bool(CXmlDocument&)> edit;
    bool result;
    const wchar_t* after;
};

// Each case places the cursor and makes one edit.
const EditCase kEditCases[] = {
    {L"<r></r>", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"a", L"1"); },
     true, L"<r>\r\n<a>1</a>\r\n</r>"},
    {L"<r/>", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"a"); }, true,
     L"<r>\r\n<a/>\r\n</r>"},
    {L"<r/>", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"a", L"", 0x2); },
     true, L"<r><a/></r>"},
    {L"<r />", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"a"); }, true,
     L"<r >\r\n<a/>\r\n</r>"},
    {L"<r>\r\n<a/>\r\n</r>",
     [](CXmlDocument& d) { return d.FindChildElement(L"a") && d.AddChildElement(L"b"); }, true,
     L"<r>\r\n<a/>\r\n<b/>\r\n</r>"},
    {L"<r>\r\n<a/>\r\n<b/>\r\n</r>",
     [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"c"); }, true,
     L"<r>\r\n<a/>\r\n<b/>\r\n<c/>\r\n</r>"},
    {L"<r>\r\n<a/>\r\n<b/>\r\n</r>",
     [](CXmlDocument& d) {
         // kXmlAddBefore puts the new element before the current child b, and when there is no
         // child (next case) before the first child.
         return d.FindChildElement(L"b") && d.AddChildElement(L"x", L"", kXmlAddBefore);
     },
     true, L"<r>\r\n<a/>\r\n<x/>\r\n<b/>\r\n</r>"},
    {L"<r>\r\n<a/>\r\n</r>",
     [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"x", L"", kXmlAddBefore); },
     true, L"<r>\r\n<x/>\r\n<a/>\r\n</r>"},
    {L"<r><a/>text</r>", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"b"); },
     true, L"<r><a/><b/>\r\ntext</r>"},
    {L"<r><a/></r>",
     [](CXmlDocument& d) {
         // After entering a with no child, AddElement adds b as a sibling after the main a,
         // followed by a line break only.
         return d.FindChildElement(L"a") && d.EnterElement() && d.AddElement(L"b");
     },
     true, L"<r><a/><b/>\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"n", L"a<b&c>\"'"); }, true,
     L"<r>\r\n<n>a&lt;b&amp;c&gt;\"'</n>\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) {
         // Quotes are escaped only with kXmlAddEscapeQuotes; the case before leaves them as they
         // are.
         return d.FindElement() && d.AddChildElement(L"n", L"\"'", kXmlAddEscapeQuotes);
     },
     true, L"<r>\r\n<n>&quot;&apos;</n>\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) {
         // kXmlAddKeepReferences keeps "&amp;", "&y;" and "&#65;" as written but still escapes the
         // lone "&".
         return d.FindElement() &&
                d.AddChildElement(L"n", L"&amp; &y; &#65; & z", kXmlAddKeepReferences);
     },
     true, L"<r>\r\n<n>&amp; &y; &#65; &amp; z</n>\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"n", L"a]]>b", 0x1); },
     true, L"<r>\r\n<n><![CDATA[a]]]]><![CDATA[>b]]></n>\r\n</r>"},
    {L"<r/>", [](CXmlDocument& d) { return d.FindElement() && d.AddChildElement(L"n", L"", 0x4); },
     true, L"<r>\r\n<n />\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) {
         // kXmlAddOpenTag writes only the start tag; given a value (next case) the call fails and
         // the text stays.
         return d.FindElement() && d.AddChildElement(L"n", L"", kXmlAddOpenTag);
     },
     true, L"<r>\r\n<n>\r\n</r>"},
    {L"<r/>",
     [](CXmlDocument& d) {
         return d.FindElement() && d.AddChildElement(L"n", L"v", kXmlAddOpenTag);
     },
     false, L"<r/>"},
    // An element left without end tag gets one when a child is added to it.
    {L"<r><a><b/></r>",
     [](CXmlDocument& d) {
         // a's children begin right after its start tag, so c goes there and "</a>" is written
         // after it, leaving b a child of r.
         return d.FindChildElement(L"a") && d.EnterElement() && d.AddChildElement(L"c");
     },
     true, L"<r><a>\r\n<c/>\r\n</a><b/></r>"},
    {L"", [](CXmlDocument& d) { return d.AddElement(L"Tavik"); }, true, L"\r\n<Tavik/>\r\n"},
    {L"<r/>", [](CXmlDocument& d) { return d.AddChildElement(L"a"); }, false, L"<r/>"},
    {L"<r/>", [](CXmlDocument& d) { return d.FindElement() && d.SetAttrib(L"x", L"1"); }, true,
     L"<r x=\"1\"/>"},
    {L"<r x='1' y=2>t</r>",
     [](CXmlDocument& d) { return d.FindElement() && d.SetAttrib(L"x", L"a\"<&"); }, true,
     L"<r x=\"a&quot;&lt;&amp;\" y=2>t</r>"},
    {L"<r x='1' y=2>t</r>",
     [](CXmlDocument& d) { return d.FindElement() && d.SetAttrib(L"y", 12); }, true,
     L"<r x='1' y=\"12\">t</r>"},
    {L"<r checked><a/></r>",
     [](CXmlDocument& d) { return d.FindElement() && d.SetAttrib(L"checked", L"yes"); }, true,
     L"<r checked=\"yes\"><a/></r>"},
    {L"<r><a/><b>x</b></r>",
     [](CXmlDocument& d) {
         // SetAttrib writes the value in double quotes with quotes escaped and replaces an old
         // value together with its quoting (y=2 becomes y="12"); here the main after entering is
         // a, so a gets Num.
         return d.FindChildElement(L"a") && d.EnterElement() && d.SetAttrib(L"Num", 3);
     },
     true, L"<r><a Num=\"3\"/><b>x</b></r>"},
    {L"<r/>", [](CXmlDocument& d) { return d.SetAttrib(L"x", L"1"); }, false, L"<r/>"},
};

// Each case gets a fresh document, so one case's edit cannot leak into the next.
TEST(XmlEdit, TextAfterEachEditAndPositionsOfAFreshParse) {
    for (const auto& c : kEditCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.before)) + " -> " +
                     testing::PrintToString(std::wstring(c.after)));
        CXmlDocument doc;
        doc.SetDoc(c.before);
        EXPECT_EQ(c.edit(doc), c.result);
        EXPECT_EQ(doc.GetDoc(), c.after);
        xmltest::ExpectConsistentPositions(doc);
        xmltest::ExpectSameAsFreshParse(doc);
    }
}

TEST(XmlEdit, NamesThatCannotBeWrittenAreRefused) {
    // Each name breaks IsWritableXmlName: empty, white space, "<", ">", "/", "=", a quote or "&"
    // in it, a leading digit, or 600 characters, whose end tag would not fit the position record.
    const std::wstring kNames[] = {L"",    L"a b", L"a>b", L"1a",  L"a'b",
                                   L"a&b", L"a/b", L"a=b", L"<a>", std::wstring(600, L'n')};
    for (const auto& name : kNames) {
        CXmlDocument doc;
        doc.SetDoc(L"<r/>");
        doc.FindElement();
        EXPECT_FALSE(doc.AddChildElement(name, L"v")) << testing::PrintToString(name);
        EXPECT_FALSE(doc.AddElement(name)) << testing::PrintToString(name);
        EXPECT_FALSE(doc.SetAttrib(name, L"v")) << testing::PrintToString(name);
        // All three calls are refused and the text stays exactly as parsed.
        EXPECT_EQ(doc.GetDoc(), L"<r/>");
    }
}

// An end tag longer than the position record can hold is not written.
TEST(XmlEdit, ParentWhoseEndTagWouldBeTooLongIsRefused) {
    const std::wstring name(600, L'n');
    const std::wstring text = L"<r><" + name + L"></r>";
    CXmlDocument doc;
    doc.SetDoc(text);
    ASSERT_TRUE(doc.FindChildElement(name));
    ASSERT_TRUE(doc.EnterElement());
    // The long name can still be found and entered, but adding a child means writing its end tag,
    // which is too long, so the call fails and the text stays.
    EXPECT_FALSE(doc.AddChildElement(L"c"));
    EXPECT_EQ(doc.GetDoc(), text);
}

TEST(XmlEdit, CursorAfterAdding) {
    CXmlDocument doc;
    doc.SetDoc(L"<r><a/></r>");
    doc.FindChildElement(L"a");
    // New elements take the next free index rather than one in document order: the table holds r=1
    // and a=2, so b becomes child 3.
    ASSERT_TRUE(doc.AddChildElement(L"b"));
    EXPECT_EQ(doc.GetPosition().main, 1);
    EXPECT_EQ(doc.GetPosition().child, 3);
    doc.EnterElement();
    // Entering b gives {1,3,0}; AddElement puts c after b, and c, the fourth index, becomes main.
    ASSERT_TRUE(doc.AddElement(L"c"));
    EXPECT_EQ(doc.GetPosition().parent, 1);
    EXPECT_EQ(doc.GetPosition().main, 4);
    EXPECT_EQ(doc.GetPosition().child, 0);
}

// Records are written as the data file writes them: a record element under the storage, entered,
// one element per field, left; after every step the positions equal a fresh parse.
TEST(XmlEdit, BuildingARecordDocument) {
    CXmlDocument doc;
    doc.SetDoc(L"<Tavik Version=\"1.0\"><PB><ME/><SIM1/></PB><NP/></Tavik>");
    ASSERT_TRUE(doc.SeekPath(L"/Tavik/PB/ME"));
    ASSERT_TRUE(doc.SetAttrib(L"Num", 2));
    for (int record = 0; record < 2; ++record) {
        const std::wstring name = L"PB_RECORD_00" + std::to_wstring(record);
        // Each record is added as a child of ME and entered so that its fields become its
        // children. It is then left again so that the next record follows it.
        ASSERT_TRUE(doc.AddChildElement(name));
        ASSERT_TRUE(doc.EnterElement());
        ASSERT_TRUE(doc.AddChildElement(L"Name", L"N&" + std::to_wstring(record)));
        ASSERT_TRUE(doc.AddChildElement(L"Number", L"+49 30 " + std::to_wstring(record)));
        xmltest::ExpectSameAsFreshParse(doc);
        ASSERT_TRUE(doc.LeaveElement());
    }
    // Every added element is followed by CR LF, and a line break also goes after ME's start tag
    // when its first child is added.
    EXPECT_EQ(doc.GetDoc(),
              L"<Tavik Version=\"1.0\"><PB><ME Num=\"2\">\r\n"
              L"<PB_RECORD_000>\r\n<Name>N&amp;0</Name>\r\n<Number>+49 30 0</Number>\r\n"
              L"</PB_RECORD_000>\r\n"
              L"<PB_RECORD_001>\r\n<Name>N&amp;1</Name>\r\n<Number>+49 30 1</Number>\r\n"
              L"</PB_RECORD_001>\r\n</ME><SIM1/></PB><NP/></Tavik>");
    xmltest::ExpectConsistentPositions(doc);
    xmltest::ExpectSameAsFreshParse(doc);
    EXPECT_TRUE(doc.IsWellFormed());

    // Reading back by path finds the record and unescapes "N&amp;1"; NP, which lies after the
    // inserted text, is still found.
    ASSERT_TRUE(doc.SeekPath(L"/Tavik/PB/ME/PB_RECORD_001/Name"));
    EXPECT_EQ(doc.GetData(), L"N&1");
    ASSERT_TRUE(doc.SeekPath(L"/Tavik/NP"));
}

} // namespace
