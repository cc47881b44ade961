/*
 * Reads a file's bytes and undoes the whole-file Huffman code. DecodeCodedFile checks the header,
 * loads the table's byte counts into the leaves of a node array, and has BuildTree join them into
 * the encoder's tree. It then walks that tree once per output byte. Leaf indices 0 to 255 are the
 * byte values themselves and joined nodes take 256 upward, so a walk that stops at a leaf yields
 * its index as the byte. On failure, plain holds what was decoded so far and error names the
 * cause.
 */
#include "CodedFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace {

// Only the first three bytes, the magic, are checked; the rest of the header is skipped.
constexpr size_t kHeaderSize = 8;
constexpr uint8_t kMagic[] = {0x5E, 0x6F, 0x5E};
// Uncoded length and number of table entries, each an int32.
constexpr size_t kBodyHeadSize = 8;
// A table entry: the byte value and its int32 count.
constexpr size_t kEntrySize = 5;
constexpr int kLeafCount = 256;
// 255 joins of 256 leaves fill indices 256 through 510, so the array never runs out.
constexpr int kNodeCount = 2 * kLeafCount - 1;
constexpr int kNone = -1;

// Little-endian: bytes 01 00 00 00 read as 1.
int32_t ReadInt32(const uint8_t* at) {
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 |
                                static_cast<uint32_t>(at[3]) << 24);
}

struct TreeNode {
    uint32_t count = 0;
    int parent = kNone;
    int left = kNone;
    int right = kNone;
};

// Joins the two parentless nodes of the smallest counts (the lower index first among equal
// counts) until one is left: the tree the encoder built from the same counts. The root; kNone
// when no byte value has a count.
int BuildTree(std::array<TreeNode, kNodeCount>& nodes) {
    for (int next = kLeafCount;; ++next) {
        int first = kNone;
        int second = kNone;
        for (int i = 0; i < next; ++i) {
            if (nodes[i].count == 0 || nodes[i].parent != kNone) {
                continue;
            }
            // A strictly smaller count takes first place and pushes the old first to second. An
            // equal count does not displace, so the lower index wins ties, and leaves win ties
            // against joined nodes.
            if (first == kNone || nodes[i].count < nodes[first].count) {
                second = first;
                first = i;
            } else if (second == kNone || nodes[i].count < nodes[second].count) {
                second = i;
            }
        }
        // With a single counted byte the root is its own leaf, and each output byte then decodes
        // from zero bits.
        if (second == kNone) {
            return first;
        }
        nodes[next] = {nodes[first].count + nodes[second].count, kNone, first, second};
        nodes[first].parent = next;
        nodes[second].parent = next;
    }
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

bool DecodeCodedFile(const std::vector<uint8_t>& coded, std::vector<uint8_t>& plain,
                     std::string& error) {
    plain.clear();
    if (coded.size() <= kHeaderSize + kBodyHeadSize) {
        error = "the file holds only " + std::to_string(coded.size()) + " bytes";
        return false;
    }
    if (!std::equal(std::begin(kMagic), std::end(kMagic), coded.begin())) {
        error = "the file does not begin with the magic 5E 6F 5E";
        return false;
    }
    const uint8_t* body = coded.data() + kHeaderSize;
    const int32_t length = ReadInt32(body);
    const int32_t entries = ReadInt32(body + 4);
    // Three entries put the table's end at 8 + 8 + 15 = 31 bytes, so the bit stream starts at bit
    // 248.
    const size_t tableEnd = kHeaderSize + kBodyHeadSize + kEntrySize * static_cast<size_t>(entries);
    if (length < 0 || entries < 0 || tableEnd > coded.size()) {
        error = "length " + std::to_string(length) + " or table of " + std::to_string(entries) +
                " entries does not fit the file";
        return false;
    }
    std::array<TreeNode, kNodeCount> nodes{};
    for (int32_t entry = 0; entry < entries; ++entry) {
        const uint8_t* at = body + kBodyHeadSize + kEntrySize * static_cast<size_t>(entry);
        // A byte value listed twice keeps its later count.
        nodes[at[0]].count = static_cast<uint32_t>(ReadInt32(at + 1));
    }
    const int root = BuildTree(nodes);
    if (root == kNone && length > 0) {
        error = "the table gives no byte value a count";
        return false;
    }
    size_t bit = tableEnd * 8;
    for (int32_t i = 0; i < length; ++i) {
        int node = root;
        while (nodes[node].left != kNone) {
            if (bit >= coded.size() * 8) {
                error = "the bit stream ends after " + std::to_string(i) + " of " +
                        std::to_string(length) + " bytes";
                return false;
            }
            // Bit 130 lies in byte 16 at shift 5: the stream runs from each byte's high bit down.
            // A zero goes to the left child, the one with the smaller count.
            const bool one = (coded[bit / 8] >> (7 - bit % 8) & 1) != 0;
            node = one ? nodes[node].right : nodes[node].left;
            ++bit;
        }
        plain.push_back(static_cast<uint8_t>(node));
    }
    return true;
}
