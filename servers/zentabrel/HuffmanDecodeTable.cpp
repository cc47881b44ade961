#include "HuffmanDecodeTable.h"

#include <cstring>

namespace zentabrel {
namespace {

// The stream's bits, most significant first, in a 64-bit window. Past the end of the stream
// the window fills with zero bits; Overran() tells whether any of them were taken.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> stream) : stream_(stream) { Refill(); }

    uint32_t Peek(int count) const { return static_cast<uint32_t>(window_ >> (64 - count)); }

    void Skip(int count) {
        window_ <<= count;
        available_ -= count;
        if (available_ < 32) {
            Refill();
        }
    }

    bool Overran() const { return loaded_ * 8 - available_ > stream_.size() * 8; }

private:
    void Refill() {
        if (loaded_ + 8 <= stream_.size()) {
            // Eight bytes at once; the bytes beyond those counted are loaded again, to the same
            // bit positions, by the next refill.
            uint64_t next;
            std::memcpy(&next, stream_.data() + loaded_, sizeof next);
            window_ |= __builtin_bswap64(next) >> available_;
            size_t bytes = (63 - available_) / 8;
            loaded_ += bytes;
            available_ += static_cast<int>(bytes) * 8;
            return;
        }
        while (available_ <= 56) {
            uint64_t byte = loaded_ < stream_.size() ? stream_[loaded_] : 0;
            window_ |= byte << (56 - available_);
            ++loaded_;
            available_ += 8;
        }
    }

    std::span<const uint8_t> stream_;
    uint64_t window_ = 0;
    int available_ = 0;
    size_t loaded_ = 0; // bytes moved into the window, the zero bytes past the end included
};

} // namespace

HuffmanDecodeTable::HuffmanDecodeTable(const HuffmanTree& tree) : tree_(tree) {
    Fill(tree.Root(), 0, 0);
}

void HuffmanDecodeTable::Fill(int32_t node, uint32_t prefix, int depth) {
    if (HuffmanTree::IsLeaf(node)) {
        uint32_t first = prefix << (kLookupBits - depth);
        uint32_t last = (prefix + 1) << (kLookupBits - depth);
        for (uint32_t index = first; index < last; ++index) {
            entries_[index] = {static_cast<uint16_t>(node), static_cast<uint8_t>(depth), true};
        }
        return;
    }
    if (depth == kLookupBits) {
        entries_[prefix] = {static_cast<uint16_t>(node), kLookupBits, false};
        return;
    }
    Fill(tree_.Node(node).left, prefix << 1, depth + 1);
    Fill(tree_.Node(node).right, prefix << 1 | 1, depth + 1);
}

bool HuffmanDecodeTable::Decode(std::span<const uint8_t> stream, std::span<uint8_t> output) const {
    BitReader reader(stream);
    for (uint8_t& value : output) {
        const Entry& entry = entries_[reader.Peek(kLookupBits)];
        reader.Skip(entry.length);
        int32_t node = entry.target;
        if (!entry.isLeaf) {
            while (!HuffmanTree::IsLeaf(node)) {
                const HuffmanNode_s& joined = tree_.Node(node);
                node = reader.Peek(1) ? joined.right : joined.left;
                reader.Skip(1);
            }
        }
        value = static_cast<uint8_t>(node);
        // Codes cannot be longer than the bits a valid stream has left; stop at the first
        // overrun rather than decode zero bits for the rest of a long output.
        if (reader.Overran()) {
            return false;
        }
    }
    return true;
}

} // namespace zentabrel
