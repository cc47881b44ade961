/*
 * Builds a Huffman tree over the 256 byte values in a fixed node array. Indices below kSymbols are
 * the leaves, and each join takes the next index from kSymbols upward. Callers must run Reset,
 * SetCount, BuildTree and then AssignCodes in that order. Ties are settled by scan order, so the
 * same counts always give the same tree for both encoder and decoder.
 */
#include "HuffmanTree.h"

namespace zentabrel {

void HuffmanTree::Reset() {
    nodes_.fill({0, kNone, kNone, kNone});
    codes_.fill({0, 0});
    root_ = kNone;
}

void HuffmanTree::BuildTree() {
    for (int32_t next = kSymbols;; ++next) {
        int32_t first = kNone;
        int32_t second = kNone;
        for (int32_t index = 0; index < next; ++index) {
            const HuffmanNode_s& node = nodes_[index];
            // Zero-count values never join the tree, and nodes that already have a parent are
            // passed over.
            if (node.count == 0 || node.parent != kNone) {
                continue;
            }
            if (first == kNone || node.count < nodes_[first].count) {
                second = first;
                first = index;
            } else if (second == kNone || node.count < nodes_[second].count) {
                second = index;
            }
        }
        // If one node is left unjoined it becomes the root; if all counts are zero, root_ stays
        // kNone.
        if (second == kNone) {
            root_ = first;
            return;
        }
        nodes_[next] = {nodes_[first].count + nodes_[second].count, kNone, first, second};
        nodes_[first].parent = next;
        nodes_[second].parent = next;
    }
}

// Input below 2^31 bytes keeps every code within 64 bits: a leaf at depth d needs a total count
// of at least the Fibonacci number F(d + 2), and F(47) is above 2^31.
void HuffmanTree::AssignCodes() {
    for (int32_t value = 0; value < kSymbols; ++value) {
        HuffmanCode_s code{0, 0};
        for (int32_t child = value; nodes_[child].parent != kNone; child = nodes_[child].parent) {
            // The code is built from leaf to root, each new bit above the earlier ones, so the
            // root's bit ends up highest.
            uint64_t bit = nodes_[nodes_[child].parent].right == child ? 1 : 0;
            code.bits |= bit << code.length;
            ++code.length;
        }
        codes_[value] = code;
    }
}

uint64_t HuffmanTree::GetCodeSize() const {
    uint64_t bits = 0;
    for (int32_t value = 0; value < kSymbols; ++value) {
        bits += uint64_t{nodes_[value].count} * codes_[value].length;
    }
    // Rounds the total bits up to whole bytes.
    return (bits + 7) / 8;
}

} // namespace zentabrel
