// Table-driven decoding of a Huffman bit stream: the next kLookupBits bits of the stream select
// a table entry that gives the byte value and code length at once, so most codes take one
// look-up instead of a walk down the tree bit by bit. Codes longer than kLookupBits continue
// from the node the entry names.
#pragma once

#include "HuffmanTree.h"

#include <array>
#include <cstdint>
#include <span>

namespace zentabrel {

class HuffmanDecodeTable {
public:
    // tree must have a joined root (two or more counted byte values).
    explicit HuffmanDecodeTable(const HuffmanTree& tree);

    // Decodes output.size() bytes from stream. False when the codes run past the end of the
    // stream; bits after the last code are ignored.
    bool Decode(std::span<const uint8_t> stream, std::span<uint8_t> output) const;

private:
    static constexpr int kLookupBits = 11;

    struct Entry {
        uint16_t target; // the byte value, or the node reached after kLookupBits bits
        uint8_t length;  // bits this entry consumes
        bool isLeaf;
    };

    void Fill(int32_t node, uint32_t prefix, int depth);

    const HuffmanTree& tree_;
    std::array<Entry, 1 << kLookupBits> entries_;
};

} // namespace zentabrel
