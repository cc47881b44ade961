// Decode is handed files from outside. Ten thousand seeded mutations of valid coded files
// (bit flips, byte changes, truncations, insertions, erasures, spliced files) must each give a
// result code, or decode to exactly what the mutated file describes; none may read past its
// input. Where a mutation also goes through the files, a failure must leave no output file.
#include "HuffmanCoder.h"
#include "Mutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
using tavik::mutation::Bytes;

namespace {

constexpr uint64_t kSeed = 0x5E6F5E01;
constexpr int kRounds = 10000;
// Files under Wine cost milliseconds each, so every tenth mutation also goes through the files.
constexpr int kFileRoundEvery = 10;
constexpr size_t kHeaderAndLengths = 16;
constexpr size_t kEntrySize = 5;

Bytes CodedForm(const Bytes& input) {
    Bytes coded;
    zentabrel::HuffmanCoder().EncodeData(input, coded);
    return coded;
}

std::vector<Bytes> CodedSamples() {
    std::mt19937 random(kSeed);
    Bytes noise(300), skewed;
    for (uint8_t& byte : noise) {
        byte = static_cast<uint8_t>(random());
    }
    for (int value = 0; value < 256; ++value) {
        skewed.insert(skewed.end(), 1 + value % 7, static_cast<uint8_t>(value));
    }
    const std::string text =
        "<Tavik><PB Num=\"2\"><PB_RECORD_001><Name>Anna</Name><Tel>+4930123456</Tel>"
        "</PB_RECORD_001><PB_RECORD_002><Name>Jo</Name><Tel>0171 555</Tel></PB_RECORD_002>"
        "</PB></Tavik>";
    return {CodedForm(tavik::mutation::BytesOf("abracadabra")),
            CodedForm(tavik::mutation::BytesOf(text)), CodedForm(noise), CodedForm(skewed),
            CodedForm(tavik::mutation::BytesOf("aaaa"))};
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        const char digits[] = "0123456789ABCDEF";
        text += {digits[byte >> 4], digits[byte & 15], ' '};
    }
    return text;
}

uint32_t Int32At(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// Whether coded describes output as Encode would code it, apart from what the decoder rightly
// ignores: the fourth byte and the second header word, the order and repetition of the count
// entries (the tree depends only on the count of each value), the fill bits of the last stream
// byte, and bytes after the stream.
bool DescribesOutput(const Bytes& coded, const Bytes& output) {
    Bytes expected = CodedForm(output);
    if (!std::equal(expected.begin(), expected.begin() + 3, coded.begin()) ||
        Int32At(coded, 8) != output.size()) {
        return false;
    }
    size_t entries = Int32At(coded, 12);
    uint32_t counts[256] = {};
    for (size_t entry = 0; entry < entries; ++entry) {
        counts[coded[kHeaderAndLengths + kEntrySize * entry]] =
            Int32At(coded, kHeaderAndLengths + kEntrySize * entry + 1);
    }
    uint64_t bits = 0;
    zentabrel::HuffmanTree tree;
    for (int value = 0; value < 256; ++value) {
        tree.SetCount(static_cast<uint8_t>(value), counts[value]);
    }
    tree.BuildTree();
    tree.AssignCodes();
    uint32_t decoded[256] = {};
    for (uint8_t value : output) {
        ++decoded[value];
    }
    for (int value = 0; value < 256; ++value) {
        if (counts[value] != decoded[value]) {
            return false;
        }
        bits += uint64_t{counts[value]} * tree.Code(static_cast<uint8_t>(value)).length;
    }
    size_t stream = kHeaderAndLengths + kEntrySize * entries;
    size_t expectedStream = expected.size() - (bits + 7) / 8;
    if (coded.size() - stream < expected.size() - expectedStream ||
        !std::equal(expected.begin() + expectedStream, expected.end() - (bits > 0),
                    coded.begin() + stream)) {
        return false;
    }
    if (bits == 0) {
        return true;
    }
    uint8_t mask = bits % 8 == 0 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - bits % 8));
    return (coded[stream + (bits - 1) / 8] & mask) == expected.back();
}

TEST(DecodeMutations, EachGivesAResultCodeOrWhatTheFileDescribes) {
    const std::vector<Bytes> samples = CodedSamples();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    fs::path folder =
        fs::path(temp) / (L"zentabrel-mutations-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(folder);
    fs::path input = folder / L"mutated.qzd", output = folder / L"decoded.xml";

    tavik::mutation::Mutator mutator(kSeed);
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
        Bytes mutated = mutator.Mutate(samples);

        // In memory, from a buffer whose end is the end of readable memory.
        tavik::mutation::GuardedBuffer<uint8_t> guarded(mutated);
        Bytes decoded = {0xEE};
        long result = zentabrel::HuffmanCoder().DecodeData(
            std::span<const uint8_t>(guarded.data(), guarded.size()), decoded);
        if (result == zentabrel::kResultOk) {
            ASSERT_TRUE(DescribesOutput(mutated, decoded)) << Hex(mutated);
        } else {
            ASSERT_EQ(result, zentabrel::kResultNotCodedFile);
            ASSERT_TRUE(decoded.empty());
            ++refused;
        }

        // Through the files, as the server decodes: nothing appears on failure.
        if (round % kFileRoundEvery != 0) {
            continue;
        }
        std::ofstream(input, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(mutated.data()),
                   static_cast<std::streamsize>(mutated.size()));
        ASSERT_EQ(zentabrel::HuffmanCoder().DecodeFile(input, output), result);
        ASSERT_EQ(fs::exists(output), result == zentabrel::kResultOk);
        if (result == zentabrel::kResultOk) {
            std::ifstream in(output, std::ios::binary);
            ASSERT_TRUE(Bytes(std::istreambuf_iterator<char>(in), {}) == decoded);
            in.close();
            fs::remove(output);
        }
    }
    fs::remove_all(folder);
    // Most mutations break a coded file; a run where nearly none did would test little.
    EXPECT_GT(refused, kRounds / 2);
}

} // namespace
