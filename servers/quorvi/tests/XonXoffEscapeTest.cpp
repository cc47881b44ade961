/*
 * Checks that EscapeXonXoff replaces 0x11, 0x13 and the escape byte 0x1B with two-byte pairs and
 * leaves every other byte alone. It also checks that XonXoffUnescaper turns the line back into the
 * plain bytes, even when reads split a pair.
 */
#include <gtest/gtest.h>

#include "XonXoffEscape.h"

namespace {
using Bytes = std::vector<uint8_t>;

// One unescaper serves all the reads, so an escape left pending at the end of one read pairs with
// the start of the next. Only the first Decode(read) bytes of each read are kept.
Bytes DecodeReads(std::initializer_list<Bytes> reads) {
    XonXoffUnescaper unescaper;
    Bytes decoded;
    // Each read is taken by value so it can be shrunk without touching the list.
    for (Bytes read : reads) {
        read.resize(unescaper.Decode(read));
        decoded.insert(decoded.end(), read.begin(), read.end());
    }
    return decoded;
}
} // namespace

// Here 0x11 goes out as 1B 31, 0x13 as 1B 33 and 0x1B as 1B 3B. The fifth case shows that 31, 33
// and 3B pass unchanged when no escape comes before them.
TEST(XonXoffEscape, FlowBytesAndTheEscapeAreSentAsPairs) {
    const struct {
        Bytes plain;
        Bytes line;
    } cases[] = {
        {{0x41, 0x11, 0x42}, {0x41, 0x1B, 0x31, 0x42}},
        {{0x13}, {0x1B, 0x33}},
        {{0x1B}, {0x1B, 0x3B}},
        {{0x11, 0x13, 0x1B}, {0x1B, 0x31, 0x1B, 0x33, 0x1B, 0x3B}},
        {{0x00, 0x31, 0x33, 0x3B, 0xFF}, {0x00, 0x31, 0x33, 0x3B, 0xFF}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeXonXoff(c.plain), c.line);
        EXPECT_EQ(DecodeReads({c.line}), c.plain);
    }
}

TEST(XonXoffEscape, EscapeSplitAcrossTwoReadsIsCarriedOver) {
    EXPECT_EQ(DecodeReads({{0x41, 0x1B}, {0x31, 0x42}}), (Bytes{0x41, 0x11, 0x42}));
    // An empty read between the two halves must keep the pending escape.
    EXPECT_EQ(DecodeReads({{0x1B}, {}, {0x33}}), (Bytes{0x13}));
}

TEST(XonXoffEscape, EveryByteValueSurvivesTheRoundTrip) {
    Bytes all(256);
    for (int value = 0; value < 256; ++value) {
        all[value] = static_cast<uint8_t>(value);
    }
    const Bytes line = EscapeXonXoff(all);
    // Only the flow bytes must be gone; 0x1B still appears, as the escape.
    EXPECT_EQ(std::count(line.begin(), line.end(), 0x11), 0);
    EXPECT_EQ(std::count(line.begin(), line.end(), 0x13), 0);
    // Decoded one byte per read, so that every escape is split from its partner.
    XonXoffUnescaper unescaper;
    Bytes decoded;
    for (uint8_t byte : line) {
        Bytes read{byte};
        read.resize(unescaper.Decode(read));
        decoded.insert(decoded.end(), read.begin(), read.end());
    }
    EXPECT_EQ(decoded, all);
}
