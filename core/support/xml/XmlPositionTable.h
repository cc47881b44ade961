// The element positions of a parsed XML document, kept in pages of 65,536 so that a growing
// table is never copied whole, and the links that make them a tree. Position 0 stands for the
// document itself: its first child is the root element.
#pragma once

#include "XmlElemPos.h"

#include <vector>

class XmlPositionTable {
public:
    XmlPositionTable() = default;
    // A copy holds only the positions in use.
    XmlPositionTable(const XmlPositionTable& other);
    XmlPositionTable& operator=(const XmlPositionTable& other);
    XmlPositionTable(XmlPositionTable&&) noexcept = default;
    XmlPositionTable& operator=(XmlPositionTable&&) noexcept = default;

    // Forgets every position but a cleared position 0, keeping room for at least capacity.
    void Reset(int capacity);
    // A new, cleared position; the table grows by half its capacity when it is full.
    int Allocate();

    int Used() const { return used_; }
    bool IsElement(int index) const { return index > 0 && index < used_; }

    XmlElemPos_s& operator[](int index) { return pages_[index >> kPageShift][index & kPageMask]; }
    const XmlElemPos_s& operator[](int index) const {
        return pages_[index >> kPageShift][index & kPageMask];
    }

    // Child links: the children of a parent are a list forward and a ring backward.
    void AppendChild(int parent, int child);
    void PrependChild(int parent, int child);
    void InsertAfter(int reference, int element);
    void InsertBefore(int reference, int element);
    int LastChild(int parent) const;

    // The element after index in document order (its first child, else the next sibling of it
    // or of its nearest ancestor that has one); 0 at the end.
    int NextInDocumentOrder(int index) const;

private:
    static constexpr int kPageShift = 16;
    static constexpr int kPageSize = 1 << kPageShift;
    static constexpr int kPageMask = kPageSize - 1;

    // Adds at most one page per call, as the parse asks for little more than it has.
    void Grow(int capacity);

    std::vector<std::vector<XmlElemPos_s>> pages_;
    int capacity_ = 0;
    int used_ = 0;
};
