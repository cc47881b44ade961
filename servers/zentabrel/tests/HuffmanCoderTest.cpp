// The coded form byte for byte, round trips, and what Decode makes of files that are not what
// Encode writes.
#include "HuffmanCoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using zentabrel::HuffmanCoder;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Digits are read in pairs; spaces may only fall between whole bytes.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t at = 0; at < hex.size();) {
        if (hex[at] == ' ') {
            ++at;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
        at += 2;
    }
    return bytes;
}

Bytes Encode(const Bytes& input) {
    Bytes coded;
    EXPECT_EQ(HuffmanCoder().EncodeData(input, coded), zentabrel::kResultOk);
    return coded;
}

long Decode(const Bytes& coded, Bytes& output) {
    return HuffmanCoder().DecodeData(coded, output);
}

// ASSERT_EQ here ends only this helper, not the test that calls it.
void ExpectRoundTrip(const Bytes& input) {
    Bytes output;
    ASSERT_EQ(Decode(Encode(input), output), zentabrel::kResultOk);
    EXPECT_TRUE(output == input) << "round trip of " << input.size() << " bytes differs";
}

struct CodedExample {
    const char* input;
    const char* coded;
};

// abracadabra codes a = 0, c = 100, d = 101, b = 110, r = 111; abc (equal counts) gives
// a = 10, b = 11, c = 0; a single value needs no bits at all.
const CodedExample kExamples[] = {
    {"abracadabra", "5E6F5E01 01000000 0B000000 05000000 6105000000 6202000000 6301000000 "
                    "6401000000 7202000000 6E8ADC"},
    {"abc", "5E6F5E01 01000000 03000000 03000000 6101000000 6201000000 6301000000 B0"},
    {"aaaa", "5E6F5E01 01000000 04000000 01000000 6104000000"},
    {"", "5E6F5E01 01000000 00000000 00000000"},
};

// abracadabra's codes in order, 0 110 111 0 | 100 0 101 0 | 110 111 0, give 6E and 8A, and with
// one zero of fill DC: 23 bits in 3 bytes, first bit in the top bit. abc's 10 11 0 pads to B0.
TEST(HuffmanCoder, EncodesTheExamplesByteForByte) {
    for (const CodedExample& example : kExamples) {
        EXPECT_EQ(Encode(BytesOf(example.input)), FromHex(example.coded)) << example.input;
    }
}

TEST(HuffmanCoder, DecodesTheExamplesBack) {
    for (const CodedExample& example : kExamples) {
        Bytes output;
        long result = Decode(FromHex(example.coded), output);
        // A coded empty file is 16 bytes, too short to be read as coded: kept as it always was.
        long expected = *example.input ? zentabrel::kResultOk : zentabrel::kResultNotCodedFile;
        EXPECT_EQ(result, expected) << example.input;
        // For the empty example this also shows that a refused decode leaves the output empty.
        EXPECT_EQ(output, BytesOf(example.input)) << example.input;
    }
}

// Byte 3 is the fourth magic byte; bytes 4 and 7 are the low and high bytes of the second header
// word.
TEST(HuffmanCoder, IgnoresTheFourthByteAndTheSecondHeaderWord) {
    Bytes coded = FromHex(kExamples[0].coded);
    coded[3] = 0x07;
    coded[4] = 0xFF;
    coded[7] = 0x80;
    Bytes output;
    ASSERT_EQ(Decode(coded, output), zentabrel::kResultOk);
    EXPECT_EQ(output, BytesOf("abracadabra"));
}

// Three copies of each value give a tree of one leaf for every byte value. each gives 256 equal
// counts. In skewed, value v has v + 1 copies, which makes an uneven tree.
TEST(HuffmanCoder, RoundTripsEveryByteValue) {
    Bytes each(256), skewed;
    for (int value = 0; value < 256; ++value) {
        each[value] = static_cast<uint8_t>(value);
        skewed.insert(skewed.end(), value + 1, static_cast<uint8_t>(value));
        ExpectRoundTrip(Bytes(3, static_cast<uint8_t>(value)));
    }
    ExpectRoundTrip(each);
    ExpectRoundTrip(skewed);
}

// Counts that grow like the Fibonacci numbers make the deepest tree their total allows: codes of
// up to 33 bits, longer than the decoder's look-up table and than one 32-bit output word.
TEST(HuffmanCoder, RoundTripsCodesLongerThanThirtyTwoBits) {
    // Counts run 1, 2, 3, 5, 8 for values 0 to 4, each the sum of the two before, about 24 million
    // bytes over 34 values. Value 0 has the smallest count and ends up deepest, 33 levels below
    // the root.
    Bytes input;
    uint32_t previous = 1, count = 1;
    for (int value = 0; value < 34; ++value) {
        input.insert(input.end(), count, static_cast<uint8_t>(value));
        uint32_t next = previous + count;
        previous = count;
        count = next;
    }
    zentabrel::HuffmanTree tree;
    // The counts come from the input itself, so the tree checked here is the one these counts
    // give.
    for (uint8_t value : input) {
        tree.SetCount(value, tree.Count(value) + 1);
    }
    tree.BuildTree();
    tree.AssignCodes();
    ASSERT_EQ(tree.Code(0).length, 33);
    // Shuffling mixes the values, so the long codes start at many different bit offsets in the
    // stream.
    std::shuffle(input.begin(), input.end(), std::mt19937(7));
    ExpectRoundTrip(input);
}

TEST(HuffmanCoder, RoundTripsRandomDataUpToSeveralMegabytes) {
    std::mt19937 random(2024);
    // The sizes run from one byte to 3 MiB, with 65537 just past 2^16. The text bytes take a
    // geometric distribution over the 95 printable characters from space, so a few characters
    // dominate.
    for (size_t size : {1u, 2u, 7u, 100u, 4096u, 65537u, 3u << 20}) {
        Bytes uniform(size), text(size);
        std::geometric_distribution<int> letters(0.15);
        for (size_t at = 0; at < size; ++at) {
            uniform[at] = static_cast<uint8_t>(random());
            text[at] = static_cast<uint8_t>(' ' + letters(random) % 95);
        }
        ExpectRoundTrip(uniform);
        ExpectRoundTrip(text);
    }
}

// A coded file with the given length, entries and bit stream.
Bytes Coded(int32_t length, int32_t entries, std::vector<std::pair<uint8_t, uint32_t>> table,
            const std::string& streamHex) {
    // The magic and the second header word as Encode writes them, then the length, the entry
    // count, entries of a value byte and a 4-byte count, and the stream. Length and entries are
    // signed so cases can write negative values.
    Bytes coded = FromHex("5E6F5E01 01000000");
    auto put = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            coded.push_back(static_cast<uint8_t>(value >> shift));
        }
    };
    put(static_cast<uint32_t>(length));
    put(static_cast<uint32_t>(entries));
    for (auto [value, count] : table) {
        coded.push_back(value);
        put(count);
    }
    Bytes stream = FromHex(streamHex);
    coded.insert(coded.end(), stream.begin(), stream.end());
    return coded;
}

struct BadFile {
    const char* what;
    Bytes coded;
};

// The counts of each case must add up to the length. In "counts wrapping 32 bits", 0xFFFFFFFF + 2
// + 1 wraps to 2, which equals the length, so only a check that does not wrap refuses it.
TEST(HuffmanCoder, RefusesFilesThatAreNotCodedOrDoNotAddUp) {
    Bytes abracadabra = FromHex(kExamples[0].coded);
    const BadFile cases[] = {
        {"eight bytes", FromHex("5E6F5E01 01000000")},
        {"wrong magic", FromHex("5E6F5F01 01000000 0B000000 01000000 610B000000")},
        {"no count table", FromHex("5E6F5E01 01000000 0B000000")},
        {"more entries than byte values", Coded(1, 257, {{'a', 1}}, "")},
        {"negative entry count", Coded(1, -1, {{'a', 1}}, "")},
        {"negative length", Coded(-1, 1, {{'a', 1}}, "")},
        {"table cut short", Coded(2, 2, {{'a', 1}}, "")},
        {"counts below the length", Coded(5, 2, {{'a', 2}, {'b', 2}}, "30")},
        {"counts above the length", Coded(3, 2, {{'a', 2}, {'b', 2}}, "30")},
        {"no counts but a length", Coded(4, 1, {{'a', 0}}, "")},
        {"stream shorter than the counts need", Bytes(abracadabra.begin(), abracadabra.end() - 1)},
        {"gigabytes announced, no stream",
         Coded(2000000000, 2, {{'a', 1000000000}, {'b', 1000000000}}, "")},
        {"counts wrapping 32 bits", Coded(2, 3, {{'a', 0xFFFFFFFF}, {'b', 2}, {'c', 1}}, "00")},
        // 'a' = 0, 'b' = 1: the stream 11 decodes to bb, which the counts a:1 b:1 contradict.
        {"stream contradicts the counts", Coded(2, 2, {{'a', 1}, {'b', 1}}, "C0")},
    };
    for (const BadFile& bad : cases) {
        // The output starts non-empty, so the check below shows that a refused decode clears it.
        Bytes output = {1, 2, 3};
        EXPECT_EQ(Decode(bad.coded, output), zentabrel::kResultNotCodedFile) << bad.what;
        EXPECT_TRUE(output.empty()) << bad.what;
    }
}

// These tables are accepted even though Encode never writes them: a repeated value where the last
// count wins, a zero count, a table for empty data, and bytes after the stream. With a = 0 and b =
// 1, "40" is 01 followed by fill bits.
TEST(HuffmanCoder, ReadsTablesEncodeDoesNotWriteTheWayTheyAlwaysWere) {
    struct Case {
        const char* what;
        Bytes coded;
        std::string output;
    } cases[] = {
        {"later entry replaces earlier", Coded(3, 2, {{'a', 9}, {'a', 3}}, ""), "aaa"},
        {"zero count left out", Coded(2, 3, {{'a', 1}, {'z', 0}, {'b', 1}}, "40"), "ab"},
        {"empty data with a table", Coded(0, 1, {{'a', 0}}, ""), ""},
        {"bytes after the stream", Coded(2, 2, {{'a', 1}, {'b', 1}}, "40 FFFF"), "ab"},
    };
    for (const Case& c : cases) {
        Bytes output;
        EXPECT_EQ(Decode(c.coded, output), zentabrel::kResultOk) << c.what;
        EXPECT_EQ(output, BytesOf(c.output)) << c.what;
    }
}

} // namespace
