/*
 * Turns bytes into the coded layout described in the header (header, count table, packed codes)
 * and checks and decodes that layout back into bytes. Both directions build tree_ from the byte
 * counts, so it holds the state of the most recent call. ReadCodedFile must fill tree_ before
 * DecodeStream or the one-value shortcut uses it. The file forms read the input whole, run the
 * in-memory step, free the input and write through a sibling file. A one-value file is the
 * exception: WriteRepeated writes it out without decoding it into memory.
 */
#include "HuffmanCoder.h"

#include "CoderFiles.h"
#include "HuffmanDecodeTable.h"

#include <algorithm>
#include <new>

namespace zentabrel {
namespace {

// CheckMagic compares only the first three bytes; all eight are copied into every coded output.
constexpr uint8_t kHeader[8] = {0x5E, 0x6F, 0x5E, 0x01, 0x01, 0x00, 0x00, 0x00};
constexpr size_t kHeaderSize = sizeof(kHeader);
constexpr size_t kLengthsSize = 8; // int32 L, int32 M
constexpr size_t kEntrySize = 5;   // uint8 value, int32 count
// This is the largest value the signed L field holds, and EncodeData refuses longer input.
constexpr uint64_t kMaxLength = (uint64_t{1} << 31) - 1;

// Stores the value little-endian, as the layout requires.
void PutInt32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetUint32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// A negative result is how ReadCodedFile spots an L or M with its top bit set.
int32_t GetInt32(const uint8_t* at) {
    return static_cast<int32_t>(GetUint32(at));
}

// Packs codes into bytes, each from its top bit down. Up to 63 bits wait in the accumulator;
// full 32-bit words go out as soon as they are complete.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}

    // After each Append fewer than 32 bits are waiting, so adding at most 32 keeps them all within
    // the 64-bit accumulator. A longer code is therefore split, high part first.
    void Put(const HuffmanCode_s& code) {
        if (code.length > 32) {
            Append(code.bits >> 32, code.length - 32);
            Append(code.bits & 0xFFFFFFFFu, 32);
        } else {
            Append(code.bits, code.length);
        }
    }

    // Writes the bits still waiting, the last byte filled with zero bits on the right.
    void Finish() {
        // Whole bytes still waiting go out first, oldest bits first.
        while (pending_ >= 8) {
            pending_ -= 8;
            *out_++ = static_cast<uint8_t>(accumulator_ >> pending_);
        }
        if (pending_ > 0)
            *out_++ = static_cast<uint8_t>(accumulator_ << (8 - pending_));
    }

private:
    void Append(uint64_t bits, int length) {
        // Bits already written stay above the pending ones; every read below drops them with a
        // narrowing cast.
        accumulator_ = accumulator_ << length | bits;
        pending_ += length;
        if (pending_ >= 32) {
            pending_ -= 32;
            // Takes the 32 oldest pending bits.
            uint32_t word = static_cast<uint32_t>(accumulator_ >> pending_);
            // The word goes out big-endian, so the first code bit becomes the top bit of the first
            // byte.
            out_[0] = static_cast<uint8_t>(word >> 24);
            out_[1] = static_cast<uint8_t>(word >> 16);
            out_[2] = static_cast<uint8_t>(word >> 8);
            out_[3] = static_cast<uint8_t>(word);
            out_ += 4;
        }
    }

    uint8_t* out_;
    uint64_t accumulator_ = 0;
    int pending_ = 0;
};

} // namespace

long HuffmanCoder::EncodeFile(const std::wstring& inputPath, const std::wstring& outputPath) {
    std::vector<uint8_t> input;
    if (long result = ReadWholeFile(inputPath, input); result != kResultOk)
        return result;
    std::vector<uint8_t> coded;
    if (long result = EncodeData(input, coded); result != kResultOk)
        return result;
    // Frees the input's memory before writing, so only the coded buffer is held during the write.
    std::vector<uint8_t>().swap(input);
    return WriteWholeFile(outputPath, coded);
}

// A file of one byte value holds no bits: its header alone says how long it is, up to 2 GiB
// from a file of 21 bytes. Such a file goes out in bounded pieces, never whole in memory.
long HuffmanCoder::DecodeFile(const std::wstring& inputPath, const std::wstring& outputPath) {
    std::vector<uint8_t> input;
    if (long result = ReadWholeFile(inputPath, input); result != kResultOk)
        return result;
    DecodedBody_s body;
    if (long result = ReadCodedFile(input, body); result != kResultOk)
        return result;
    // A tree with a single leaf has no codes, and the root index is itself the byte value.
    if (body.length > 0 && HuffmanTree::IsLeaf(tree_.Root()))
        return WriteRepeated(static_cast<uint8_t>(tree_.Root()), body.length, outputPath);
    std::vector<uint8_t> output;
    long result = kResultTooLarge;
    try {
        // Two or more byte values cost at least a bit per byte: the output is at most eight
        // times the stream that was read whole.
        output.resize(body.length);
        result = DecodeStream(body.stream, output);
    } catch (const std::bad_alloc&) {
        return kResultTooLarge;
    }
    if (result != kResultOk)
        return result;
    std::vector<uint8_t>().swap(input);
    return WriteWholeFile(outputPath, output);
}

long HuffmanCoder::WriteRepeated(uint8_t value, size_t length, const std::wstring& outputPath) {
    constexpr size_t kPieceSize = size_t{1} << 20; // 1 MiB
    // For example, a length of 2.5 MiB goes out as 1, 1 and 0.5 MiB from one buffer; a shorter
    // length allocates only that many bytes.
    const std::vector<uint8_t> piece(std::min(length, kPieceSize), value);
    SiblingOutputFile file(outputPath);
    for (size_t done = 0; done < length;) {
        const size_t size = std::min(piece.size(), length - done);
        if (!file.Write(std::span(piece).first(size)))
            return kResultCannotOpen;
        done += size;
    }
    // On an early return, the destructor of file deletes the partly written sibling.
    return file.Commit();
}

bool HuffmanCoder::CheckMagic(std::span<const uint8_t> coded) {
    // Callers check that coded is longer than the header before calling.
    return std::equal(kHeader, kHeader + 3, coded.begin());
}

long HuffmanCoder::EncodeData(std::span<const uint8_t> input, std::vector<uint8_t>& coded) {
    coded.clear();
    // L must fit the signed 32-bit field.
    if (input.size() > kMaxLength)
        return kResultTooLarge;
    try {
        EncodeBody(input, coded);
        // The header goes in last, because EncodeBody sizes the vector and leaves its first
        // kHeaderSize bytes zero.
        std::copy(kHeader, kHeader + kHeaderSize, coded.begin());
        return kResultOk;
    } catch (const std::bad_alloc&) {
        coded.clear();
        return kResultTooLarge;
    }
}

// Leaves room for the header in front of the body it writes.
void HuffmanCoder::EncodeBody(std::span<const uint8_t> input, std::vector<uint8_t>& coded) {
    // Counts cannot overflow, because input is at most 2^31 - 1 bytes.
    uint32_t counts[HuffmanTree::kSymbols] = {};
    for (uint8_t value : input)
        ++counts[value];
    tree_.Reset();
    uint32_t symbolCount = 0;
    for (int value = 0; value < HuffmanTree::kSymbols; ++value) {
        tree_.SetCount(static_cast<uint8_t>(value), counts[value]);
        symbolCount += counts[value] != 0;
    }
    tree_.BuildTree();
    tree_.AssignCodes();

    size_t tableSize = kEntrySize * symbolCount;
    // For example, input AAB has counts A=2 and B=1, with codes B=0 and A=1, so the size is 8 + 8
    // + 10 + 1 = 27 bytes.
    coded.resize(kHeaderSize + kLengthsSize + tableSize + tree_.GetCodeSize());
    uint8_t* at = coded.data() + kHeaderSize;
    // The cast is exact because EncodeData has already bounded the size.
    PutInt32(at, static_cast<uint32_t>(input.size()));
    PutInt32(at + 4, symbolCount);
    at += kLengthsSize;
    // Entries go out in ascending byte order, one for each value that occurs.
    for (int value = 0; value < HuffmanTree::kSymbols; ++value) {
        if (counts[value] == 0)
            continue;
        at[0] = static_cast<uint8_t>(value);
        PutInt32(at + 1, counts[value]);
        at += kEntrySize;
    }
    // The writer fills the vector directly; GetCodeSize sized it to hold every code plus the
    // padded last byte.
    BitWriter writer(at);
    for (uint8_t value : input)
        writer.Put(tree_.Code(value));
    writer.Finish();
}

long HuffmanCoder::DecodeData(std::span<const uint8_t> coded, std::vector<uint8_t>& output) {
    output.clear();
    DecodedBody_s body;
    if (long result = ReadCodedFile(coded, body); result != kResultOk)
        return result;
    try {
        output.resize(body.length);
        long result = kResultOk;
        // With one byte value there are no codes, so the output is that value repeated L times.
        if (body.length > 0 && HuffmanTree::IsLeaf(tree_.Root()))
            std::fill(output.begin(), output.end(), static_cast<uint8_t>(tree_.Root()));
        else
            result = DecodeStream(body.stream, output);
        if (result != kResultOk)
            output.clear();
        return result;
    } catch (const std::bad_alloc&) {
        output.clear();
        return kResultTooLarge;
    }
}

long HuffmanCoder::ReadCodedFile(std::span<const uint8_t> coded, DecodedBody_s& decoded) {
    // A file that is too short or has the wrong magic is rejected before any field is read.
    if (coded.size() <= kHeaderSize || !CheckMagic(coded))
        return kResultNotCodedFile;
    std::span<const uint8_t> body = coded.subspan(kHeaderSize);
    if (body.size() <= kLengthsSize)
        return kResultNotCodedFile;
    int32_t length = GetInt32(body.data());
    int32_t symbolCount = GetInt32(body.data() + 4);
    // The whole count table must fit in the body before any entry is read.
    if (length < 0 || symbolCount < 0 || symbolCount > HuffmanTree::kSymbols ||
        body.size() < kLengthsSize + kEntrySize * size_t(symbolCount))
        return kResultNotCodedFile;

    // A later entry for the same value replaces an earlier one.
    tree_.Reset();
    const uint8_t* entry = body.data() + kLengthsSize;
    // Counts are read unsigned, so a count above 2^31 can only pass the sum check below by
    // matching L.
    for (int32_t index = 0; index < symbolCount; ++index, entry += kEntrySize)
        tree_.SetCount(entry[0], GetUint32(entry + 1));
    // The sum is 64-bit because 256 counts of up to 2^32 - 1 each can exceed 32 bits.
    uint64_t total = 0;
    for (int value = 0; value < HuffmanTree::kSymbols; ++value)
        total += tree_.Count(static_cast<uint8_t>(value));
    // For example, L = 3 passes with A=2 and B=1, but fails with A=2 and B=2.
    if (total != static_cast<uint64_t>(length))
        return kResultNotCodedFile;

    tree_.BuildTree();
    tree_.AssignCodes();
    decoded.stream = body.subspan(kLengthsSize + kEntrySize * symbolCount);
    // This check bounds the later output allocation by the size of the file. With two or more
    // values, each output byte needs at least one stream bit.
    if (tree_.GetCodeSize() > decoded.stream.size())
        return kResultNotCodedFile;
    decoded.length = static_cast<size_t>(length);
    return kResultOk;
}

long HuffmanCoder::DecodeStream(std::span<const uint8_t> stream, std::span<uint8_t> output) {
    // With L = 0 there is no joined root to build a table from.
    if (output.empty())
        return kResultOk;
    if (!HuffmanDecodeTable(tree_).Decode(stream, output))
        return kResultNotCodedFile;
    // A damaged stream can still decode to L bytes; the counts it was coded from tell.
    uint32_t decoded[HuffmanTree::kSymbols] = {};
    // This tallies the decoded bytes so they can be compared with the table's counts.
    for (uint8_t value : output)
        ++decoded[value];
    for (int value = 0; value < HuffmanTree::kSymbols; ++value)
        if (decoded[value] != tree_.Count(static_cast<uint8_t>(value)))
            return kResultNotCodedFile;
    return kResultOk;
}

} // namespace zentabrel
