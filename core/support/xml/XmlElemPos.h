// One element of a parsed XML document: where its tags lie in the document text and how it is
// linked to its parent and siblings. Eight 32-bit words, so a page of 65,536 positions is 2 MB.
#pragma once

#include <cstdint>

// Flags, as bits of the fourth word.
constexpr uint32_t kXmlFirstChild = 0x80000;
constexpr uint32_t kXmlNotEnded = 0x100000;
constexpr uint32_t kXmlErrorMark = 0x200000;
constexpr uint32_t kXmlNotWellFormed = 0x800000; // on position 0 only

// The start-tag length has 22 bits and the end-tag length 10 (signed) in one word.
constexpr int kXmlMaxStartTagLength = 0x3FFFFF;
constexpr int kXmlMaxEndTagLength = 511;

struct XmlElemPos_s {
    int32_t start;
    int32_t length;
    uint32_t tagLengths;
    uint32_t levelAndFlags;
    int32_t parent;
    int32_t firstChild;
    int32_t nextSibling;
    int32_t prevSibling; // of the first child: the last child, so the children form a ring

    int StartTagLength() const { return static_cast<int>(tagLengths & 0x3FFFFF); }
    int EndTagLength() const { return static_cast<int32_t>(tagLengths) >> 22; }
    void SetStartTagLength(int value) {
        tagLengths = (tagLengths & ~0x3FFFFFu) | (static_cast<uint32_t>(value) & 0x3FFFFF);
    }
    void SetEndTagLength(int value) {
        tagLengths = (tagLengths & 0x3FFFFF) | (static_cast<uint32_t>(value) << 22);
    }

    int Level() const { return static_cast<int>(levelAndFlags & 0xFFFF); }
    void SetLevel(int value) {
        levelAndFlags = (levelAndFlags & ~0xFFFFu) | (static_cast<uint32_t>(value) & 0xFFFF);
    }
    bool HasFlag(uint32_t flag) const { return (levelAndFlags & flag) != 0; }
    void SetFlag(uint32_t flag) { levelAndFlags |= flag; }
    void ClearFlag(uint32_t flag) { levelAndFlags &= ~flag; }

    int End() const { return start + length; }
    int ContentStart() const { return start + StartTagLength(); }
    int ContentLength() const { return length - StartTagLength() - EndTagLength(); }
    int ContentEnd() const { return ContentStart() + ContentLength(); }
    bool IsEmptyElement() const { return StartTagLength() == length && !HasFlag(kXmlNotEnded); }
};
static_assert(sizeof(XmlElemPos_s) == 32);
