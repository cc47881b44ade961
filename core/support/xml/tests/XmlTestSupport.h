// Checks of a document's element positions shared by the XML tests.
#pragma once

#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmltest {

// The document's cursor: its parent, main and child element positions.
struct Cursor {
    int parent;
    int main;
    int child;
    bool operator==(const Cursor&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Cursor& c) {
    return os << "(" << c.parent << ", " << c.main << ", " << c.child << ")";
}

inline Cursor CursorOf(const CXmlDocument& doc) {
    const S_XmlNodeTag tag = doc.GetPosition();
    return Cursor{tag.parent, tag.main, tag.child};
}

// One element as a fresh parse describes it, with its parent as an index into the same list,
// so that documents whose position indices differ can be compared.
struct ElementShape {
    int start;
    int length;
    int startTagLength;
    int endTagLength;
    int parentOrdinal; // -1 for the document level
    bool firstChild;
    bool operator==(const ElementShape&) const = default;
};

inline void PrintTo(const ElementShape& e, std::ostream* os) {
    *os << "{start " << e.start << ", length " << e.length << ", tags " << e.startTagLength << "/"
        << e.endTagLength << ", parent #" << e.parentOrdinal << (e.firstChild ? ", first" : "")
        << "}";
}

// The elements in document order.
inline std::vector<ElementShape> Shapes(const CXmlDocument& doc) {
    const XmlPositionTable& table = doc.Positions();
    std::vector<int> ordinalOf(static_cast<size_t>(table.Used()), -1);
    std::vector<ElementShape> shapes;
    for (int e = table.NextInDocumentOrder(0); e != 0; e = table.NextInDocumentOrder(e)) {
        ordinalOf[static_cast<size_t>(e)] = static_cast<int>(shapes.size());
        const XmlElemPos_s& pos = table[e];
        shapes.push_back(
            ElementShape{pos.start, pos.length, pos.StartTagLength(), pos.EndTagLength(),
                         pos.parent == 0 ? -1 : ordinalOf[static_cast<size_t>(pos.parent)],
                         pos.HasFlag(kXmlFirstChild)});
    }
    return shapes;
}

// The positions of doc equal those of a fresh parse of its text.
inline void ExpectSameAsFreshParse(const CXmlDocument& doc) {
    CXmlDocument fresh;
    fresh.SetDoc(doc.GetDoc());
    EXPECT_EQ(Shapes(doc), Shapes(fresh)) << "text: " << testing::PrintToString(doc.GetDoc());
}

// Every element lies inside the text, inside its parent's content and after its previous
// sibling; tags begin with "<" and end with ">"; the links form lists and rings as they should.
inline void ExpectConsistentPositions(const CXmlDocument& doc) {
    const XmlPositionTable& table = doc.Positions();
    const std::wstring& text = doc.GetDoc();
    const int size = static_cast<int>(text.size());
    ASSERT_EQ(table[0].length, size);
    int visited = 0;
    for (int e = table.NextInDocumentOrder(0); e != 0; e = table.NextInDocumentOrder(e)) {
        ASSERT_LT(++visited, table.Used());
        const XmlElemPos_s& pos = table[e];
        const XmlElemPos_s& parent = table[pos.parent];
        SCOPED_TRACE("element at " + std::to_string(pos.start));
        ASSERT_TRUE(pos.start >= 0 && pos.End() <= size);
        ASSERT_TRUE(pos.StartTagLength() >= 2 && pos.EndTagLength() >= 0);
        ASSERT_LE(pos.StartTagLength() + pos.EndTagLength(), pos.length);
        ASSERT_EQ(text[pos.start], L'<');
        ASSERT_EQ(text[pos.start + pos.StartTagLength() - 1], L'>');
        if (pos.EndTagLength() > 0) {
            ASSERT_EQ(text.substr(pos.End() - pos.EndTagLength(), 2), L"</");
            ASSERT_EQ(text[pos.End() - 1], L'>');
        }
        ASSERT_GE(pos.start, parent.ContentStart());
        ASSERT_LE(pos.End(), parent.ContentEnd());
        const bool isFirst = parent.firstChild == e;
        ASSERT_EQ(pos.HasFlag(kXmlFirstChild), isFirst);
        if (!isFirst) {
            ASSERT_EQ(table[pos.prevSibling].nextSibling, e);
            ASSERT_GE(pos.start, table[pos.prevSibling].End());
        }
        if (pos.nextSibling == 0) {
            ASSERT_EQ(table[parent.firstChild].prevSibling, e);
        }
    }
}

} // namespace xmltest
