// The static Huffman tree over the 256 byte values that encoder and decoder build alike from the
// byte counts, and the codes it gives each byte value.
#pragma once

#include <array>
#include <cstdint>

namespace zentabrel {

struct HuffmanNode_s {
    uint32_t count;
    int32_t parent; // -1: none
    int32_t left;
    int32_t right;
};

// A code, root first: its first bit is bit (length - 1) of bits.
struct HuffmanCode_s {
    uint8_t length;
    uint64_t bits;
};

class HuffmanTree {
public:
    static constexpr int kSymbols = 256;
    static constexpr int kMaxNodes = 2 * kSymbols - 1;
    static constexpr int32_t kNone = -1;

    HuffmanTree() { Reset(); }

    // No counts, no joined nodes, no root.
    void Reset();
    void SetCount(uint8_t value, uint32_t count) { nodes_[value].count = count; }
    uint32_t Count(uint8_t value) const { return nodes_[value].count; }

    // Joins the two smallest parentless counted nodes until one is left: the root. Among equal
    // counts the lower node index is taken first, so both directions build the same tree.
    void BuildTree();
    // Fills the code table from the tree. The code of a leaf is its path from the root, so its
    // length is the leaf's depth; a root that is itself a leaf has the empty code.
    void AssignCodes();
    // The number of bytes of the bit stream: ceil(sum of count x code length / 8).
    uint64_t GetCodeSize() const;

    int32_t Root() const { return root_; }
    const HuffmanNode_s& Node(int32_t index) const { return nodes_[index]; }
    const HuffmanCode_s& Code(uint8_t value) const { return codes_[value]; }
    static bool IsLeaf(int32_t index) { return index < kSymbols; }

private:
    std::array<HuffmanNode_s, kMaxNodes> nodes_;
    std::array<HuffmanCode_s, kSymbols> codes_;
    int32_t root_;
};

} // namespace zentabrel
