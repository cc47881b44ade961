// Zentabrel's coder: a whole file into its Huffman-coded form and back.
//
// The coded file, integers little-endian:
//   0   3       magic 5E 6F 5E ("^o^")
//   3   1       01
//   4   4       int32 1
//   8   4       int32 L, the length of the uncoded data
//   12  4       int32 M, the number of count entries
//   16  5 x M   entries: uint8 byte value, int32 count (one per occurring value, ascending)
//   ..  B / 8   the codes of the L bytes in order, root first, from each byte's top bit down;
//               the last byte is filled with zero bits
//
// Decoding trusts nothing in the file: the counts must add up to L, the bit stream must hold
// the bits the counts need and decode to exactly those counts, or the result is
// kResultNotCodedFile. The output is allocated only once the stream is known to hold the bits
// the counts need, so a short file cannot ask for gigabytes: with two or more byte values every
// output byte costs at least one bit. A file of one byte value needs no bits: its length is what
// its header claims, so DecodeFile writes it out in bounded pieces instead of holding it in
// memory (DecodeData, whose output is memory, holds it whole).
#pragma once

#include "HuffmanTree.h"
#include "ZentabrelResults.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zentabrel {

class HuffmanCoder {
public:
    // Read inputPath whole, code it, and write outputPath whole (which may be inputPath). The
    // output is replaced only when everything succeeded; on any failure it is left untouched.
    long EncodeFile(const std::wstring& inputPath, const std::wstring& outputPath);
    long DecodeFile(const std::wstring& inputPath, const std::wstring& outputPath);

    // The same in memory. On failure coded / output are left empty.
    long EncodeData(std::span<const uint8_t> input, std::vector<uint8_t>& coded);
    long DecodeData(std::span<const uint8_t> coded, std::vector<uint8_t>& output);

private:
    // What the header and count table of a coded file say, once checked.
    struct DecodedBody_s {
        size_t length = 0;               // L
        std::span<const uint8_t> stream; // the codes
    };

    static bool CheckMagic(std::span<const uint8_t> coded);
    void EncodeBody(std::span<const uint8_t> input, std::vector<uint8_t>& coded);
    // Checks the header and the counts and builds the tree from them.
    long ReadCodedFile(std::span<const uint8_t> coded, DecodedBody_s& decoded);
    // The codes of two or more byte values into output (L bytes).
    long DecodeStream(std::span<const uint8_t> stream, std::span<uint8_t> output);
    // L bytes of the one value of the file, written to the output file in bounded pieces.
    static long WriteRepeated(uint8_t value, size_t length, const std::wstring& outputPath);

    HuffmanTree tree_;
};

} // namespace zentabrel
