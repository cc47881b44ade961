/*
 * Checks path seeks and child enumeration on a small database of two Phone entries, through the
 * cursor triple that CursorOf reads. Absolute paths start at the document level, relative ones
 * start from the cursor and search after its current child, and a failed seek leaves the cursor
 * unchanged. EnumChildren returns tags that RestorePos goes back to, and a saved tag still names
 * its element after edits in front of it.
 */
#include "XmlDocument.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Indices in document order: Db=1, Phone=2, FieldDef=3, Name=4, Phone=5, FieldDef=6, Num=7.
const wchar_t kDatabase[] = L"<Db>\r\n"
                            L"  <Phone type='A'><FieldDef><Name w='10'/></FieldDef></Phone>\r\n"
                            L"  <Phone type='B'><FieldDef><Num/></FieldDef></Phone>\r\n"
                            L"</Db>";

using xmltest::Cursor;
using xmltest::CursorOf;

class XmlPath : public testing::Test {
protected:
    // Each fixture test parses the database afresh, so edits in one test never reach another.
    void SetUp() override { ASSERT_TRUE(doc.SetDoc(kDatabase)); }
    CXmlDocument doc;
};

TEST_F(XmlPath, SeekFromTheDocumentLevel) {
    // For a found path the cursor is expected to be parent, main and an empty child; for example
    // "/Db/Phone/FieldDef/Name" gives (3, 4, 0). Failed seeks expect (0, 0, 0) because ResetPos
    // put the cursor there and a failure leaves it unchanged.
    const struct {
        const wchar_t* path;
        bool found;
        Cursor cursor;
    } kCases[] = {
        {L"/Db", true, {0, 1, 0}},
        {L"/Db/Phone", true, {1, 2, 0}},
        {L"/Db/Phone/FieldDef/Name", true, {3, 4, 0}},
        {L"/ Db / Phone /", true, {1, 2, 0}},
        {L"/Db/Phone[2]", true, {1, 2, 0}},            // anything after "[" is not compared
        {L"/Db/Phone/FieldDef/Num", false, {0, 0, 0}}, // only the first Phone is searched
        {L"/Phone", false, {0, 0, 0}},
        {L"/", false, {0, 0, 0}},
        {L"", false, {0, 0, 0}},
    };
    for (const auto& c : kCases) {
        doc.ResetPos();
        EXPECT_EQ(doc.SeekPath(c.path), c.found) << testing::PrintToString(c.path);
        EXPECT_EQ(CursorOf(doc), c.cursor) << testing::PrintToString(c.path);
    }
}

TEST_F(XmlPath, FailedSeekLeavesTheCursorExactlyAsItWas) {
    ASSERT_TRUE(doc.SeekPath(L"/Db"));
    ASSERT_TRUE(doc.FindChildElement(L"Phone"));
    const Cursor before = CursorOf(doc);
    // The paths cover an empty path, a bare slash, relative paths and an absolute path with a
    // missing last step.
    for (const wchar_t* path : {L"", L"/", L"x", L"FieldDef/x", L"/Db/x"}) {
        EXPECT_FALSE(doc.SeekPath(path)) << testing::PrintToString(path);
        EXPECT_EQ(CursorOf(doc), before) << testing::PrintToString(path);
    }
}

TEST(XmlPathSeek, RelativeSeekStartsAfterTheCurrentChild) {
    CXmlDocument doc;
    doc.SetDoc(L"<a><b/><b x='2'/></a>");
    // After LeaveElement, a becomes main with the first b as its current child, so the relative
    // "b" finds the second b, the one with x='2'.
    ASSERT_TRUE(doc.SeekPath(L"/a/b"));
    EXPECT_EQ(doc.GetAttrib(L"x"), L"");
    ASSERT_TRUE(doc.LeaveElement());
    ASSERT_TRUE(doc.SeekPath(L"b"));
    EXPECT_EQ(doc.GetAttrib(L"x"), L"2");
}

TEST_F(XmlPath, EnumerateAndComeBackByRelativePaths) {
    ASSERT_TRUE(doc.SeekPath(L"/Db"));
    const Cursor before = CursorOf(doc);
    std::vector<S_XmlNodeTag> phones;
    // Enumeration must leave the cursor where it was, so the tags are the only way back to each
    // Phone.
    ASSERT_TRUE(doc.EnumChildren(phones));
    EXPECT_EQ(CursorOf(doc), before);
    ASSERT_EQ(phones.size(), 2u);
    EXPECT_EQ(phones[0].main, 2);
    EXPECT_EQ(phones[1].main, 5);
    for (const auto& phone : phones) {
        EXPECT_EQ(phone.parent, 1);
        EXPECT_EQ(phone.child, 0);
        EXPECT_EQ(phone.name, L"Phone");
    }

    doc.RestorePos(phones[1]);
    EXPECT_EQ(doc.GetAttrib(L"type"), L"B");
    EXPECT_TRUE(doc.SeekPath(L"FieldDef/Num"));
    doc.RestorePos(phones[0]);
    ASSERT_TRUE(doc.SeekPath(L"FieldDef/Name"));
    EXPECT_EQ(doc.GetAttrib(L"w"), L"10");
}

TEST_F(XmlPath, EnumerationWithoutChildren) {
    ASSERT_TRUE(doc.SeekPath(L"/Db/Phone/FieldDef/Name"));
    const Cursor before = CursorOf(doc);
    // The list starts with one entry, which shows that EnumChildren empties it even when it
    // returns false.
    std::vector<S_XmlNodeTag> children = {S_XmlNodeTag{}};
    EXPECT_FALSE(doc.EnumChildren(children));
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(CursorOf(doc), before);
}

TEST_F(XmlPath, EnumerationAtTheDocumentLevelListsTheRootsChildren) {
    std::vector<S_XmlNodeTag> children;
    // At the document level the listed children are Db's two Phones, not Db itself.
    EXPECT_TRUE(doc.EnumChildren(children));
    EXPECT_EQ(children.size(), 2u);
    EXPECT_EQ(CursorOf(doc), (Cursor{0, 0, 0}));
}

TEST_F(XmlPath, PositionsStayValidAcrossEdits) {
    ASSERT_TRUE(doc.SeekPath(L"/Db/Phone"));
    const S_XmlNodeTag phone = doc.GetPosition();
    ASSERT_TRUE(doc.SeekPath(L"/Db"));
    ASSERT_TRUE(doc.SetAttrib(L"Version", L"2"));
    // Both the new attribute on Db and Extra, added before the existing children, move Phone's
    // text offsets, yet the saved tag must still lead to the Phone with type A.
    ASSERT_TRUE(doc.AddChildElement(L"Extra", L"x", kXmlAddBefore));
    doc.RestorePos(phone);
    EXPECT_EQ(doc.GetNodeName(), L"Phone");
    EXPECT_EQ(doc.GetAttrib(L"type"), L"A");
}

} // namespace
