/*
 * Stores XmlElemPos_s records in pages of kPageSize and links them into a tree through parent,
 * firstChild, nextSibling and prevSibling. nextSibling is 0 at the last child, while the first
 * child's prevSibling points at the last child, so finding the last child or appending to it takes
 * one step. Reset and Allocate hand out indices in order, and Grow extends the last page or adds a
 * new one.
 */
#include "XmlPositionTable.h"

#include <algorithm>

XmlPositionTable::XmlPositionTable(const XmlPositionTable& other) : used_(other.used_) {
    // A minimum of 8 gives even a copy of an empty table some room.
    const int wanted = std::max(other.used_, 8);
    // Grow adds at most one page per call, so a large table needs several calls.
    while (capacity_ < wanted) {
        Grow(wanted);
    }
    // Only the used records are copied, page by page; the last page copies just its used part.
    for (int page = 0; page * kPageSize < used_; ++page) {
        const int count = std::min(kPageSize, used_ - page * kPageSize);
        std::copy_n(other.pages_[page].begin(), count, pages_[page].begin());
    }
}

XmlPositionTable& XmlPositionTable::operator=(const XmlPositionTable& other) {
    if (this != &other) {
        // The copy is built in full before *this changes, and is then moved in.
        XmlPositionTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void XmlPositionTable::Reset(int capacity) {
    Grow(std::max(capacity, 1));
    // used_ starts at 1 because position 0 is the document.
    used_ = 1;
    (*this)[0] = XmlElemPos_s{};
}

int XmlPositionTable::Allocate() {
    if (used_ == capacity_) {
        // For example, a full table of 108 grows to 108 + 54 + 1 = 163.
        Grow(capacity_ + capacity_ / 2 + 1);
    }
    const int index = used_++;
    (*this)[index] = XmlElemPos_s{};
    return index;
}

void XmlPositionTable::Grow(int capacity) {
    if (capacity <= capacity_) {
        return;
    }
    const int pageCount = static_cast<int>(pages_.size());
    // If the request fits within the pages already present, only the last page is resized.
    // Otherwise the last page is filled to kPageSize and one new page is added, sized to the rest
    // of the request and capped at a page.
    if (capacity <= pageCount * kPageSize) {
        pages_.back().resize(capacity - (pageCount - 1) * kPageSize);
    } else {
        if (!pages_.empty()) {
            pages_.back().resize(kPageSize);
        }
        pages_.emplace_back(std::min(capacity - pageCount * kPageSize, kPageSize));
    }
    capacity_ =
        (static_cast<int>(pages_.size()) - 1) * kPageSize + static_cast<int>(pages_.back().size());
}

void XmlPositionTable::AppendChild(int parent, int child) {
    XmlElemPos_s& parentPos = (*this)[parent];
    if (parentPos.firstChild == 0) {
        XmlElemPos_s& childPos = (*this)[child];
        parentPos.firstChild = child;
        childPos.parent = parent;
        childPos.nextSibling = 0;
        // An only child is its own prevSibling, which closes the backward ring.
        childPos.prevSibling = child;
        childPos.SetFlag(kXmlFirstChild);
        return;
    }
    // Otherwise the child is linked after the current last child.
    InsertAfter(LastChild(parent), child);
}

void XmlPositionTable::PrependChild(int parent, int child) {
    const int first = (*this)[parent].firstChild;
    if (first == 0) {
        AppendChild(parent, child);
    } else {
        InsertBefore(first, child);
    }
}

void XmlPositionTable::InsertAfter(int reference, int element) {
    XmlElemPos_s& ref = (*this)[reference];
    XmlElemPos_s& pos = (*this)[element];
    pos.parent = ref.parent;
    pos.ClearFlag(kXmlFirstChild);
    pos.prevSibling = reference;
    pos.nextSibling = ref.nextSibling;
    if (ref.nextSibling != 0) {
        (*this)[ref.nextSibling].prevSibling = element;
    } else {
        (*this)[(*this)[ref.parent].firstChild].prevSibling = element;
    }
    ref.nextSibling = element;
}

void XmlPositionTable::InsertBefore(int reference, int element) {
    XmlElemPos_s& ref = (*this)[reference];
    XmlElemPos_s& pos = (*this)[element];
    XmlElemPos_s& parentPos = (*this)[ref.parent];
    pos.parent = ref.parent;
    pos.nextSibling = reference;
    pos.prevSibling = ref.prevSibling;
    // Inserting before the first child makes the element first and moves the kXmlFirstChild flag
    // to it. The prevSibling it took from the reference is the last child, so the ring stays
    // closed.
    if (parentPos.firstChild == reference) {
        parentPos.firstChild = element;
        pos.SetFlag(kXmlFirstChild);
        ref.ClearFlag(kXmlFirstChild);
    } else {
        pos.ClearFlag(kXmlFirstChild);
        (*this)[ref.prevSibling].nextSibling = element;
    }
    ref.prevSibling = element;
}

int XmlPositionTable::LastChild(int parent) const {
    const int first = (*this)[parent].firstChild;
    return first == 0 ? 0 : (*this)[first].prevSibling;
}

int XmlPositionTable::NextInDocumentOrder(int index) const {
    // The order is depth first: the first child comes first. Otherwise the walk climbs until it
    // finds an ancestor with a next sibling, and reaching the document (0) ends it.
    if ((*this)[index].firstChild != 0) {
        return (*this)[index].firstChild;
    }
    while (index != 0) {
        const XmlElemPos_s& pos = (*this)[index];
        if (pos.nextSibling != 0) {
            return pos.nextSibling;
        }
        index = pos.parent;
    }
    return 0;
}
