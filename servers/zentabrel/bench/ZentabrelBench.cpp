// How fast Zentabrel codes: an 8 MB file of mixed text and binary data is encoded and decoded
// by the server's own coder, whole files as the server does it and in memory, best of three.
// Prints MB/s for each direction.
#include "HuffmanCoder.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr size_t kSize = 8u << 20;
constexpr int kRuns = 3;

// Alternating stretches of phone-book-like XML text and random binary bytes.
Bytes MixedData() {
    const std::string record = "<PB_RECORD_%03d><Name>Anna Schmidt</Name><Tel>+49301234567</Tel>"
                               "<Email>anna@example.org</Email></PB_RECORD_%03d>\r\n";
    std::mt19937 random(8);
    Bytes data;
    while (data.size() < kSize) {
        for (int copies = 0; copies < 40; ++copies) {
            data.insert(data.end(), record.begin(), record.end());
        }
        for (int byte = 0; byte < 2048; ++byte) {
            data.push_back(static_cast<uint8_t>(random()));
        }
    }
    data.resize(kSize);
    return data;
}

double Seconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// The best throughput of kRuns calls of step, in MB/s of uncoded data.
template <class Step> double BestMegabytesPerSecond(Step step) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double start = Seconds();
        if (step() != zentabrel::kResultOk) {
            std::printf("coding failed\n");
            std::exit(1);
        }
        best = std::min(best, Seconds() - start);
    }
    return double(kSize) / (1 << 20) / best;
}

} // namespace

int wmain() {
    const Bytes plain = MixedData();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const fs::path plainFile = fs::path(temp) / L"zentabrel-bench.xml";
    const fs::path codedFile = fs::path(temp) / L"zentabrel-bench.qzd";
    const fs::path backFile = fs::path(temp) / L"zentabrel-bench-back.xml";
    std::ofstream(plainFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), kSize);

    zentabrel::HuffmanCoder coder;
    Bytes coded, decoded;
    double encodeMemory = BestMegabytesPerSecond([&] { return coder.EncodeData(plain, coded); });
    double decodeMemory = BestMegabytesPerSecond([&] { return coder.DecodeData(coded, decoded); });
    double encodeFile =
        BestMegabytesPerSecond([&] { return coder.EncodeFile(plainFile, codedFile); });
    double decodeFile =
        BestMegabytesPerSecond([&] { return coder.DecodeFile(codedFile, backFile); });

    bool same = decoded == plain && fs::file_size(backFile) == kSize;
    std::printf("Zentabrel, %zu bytes of mixed text and binary, coded to %zu bytes\n", kSize,
                coded.size());
    std::printf("encode: %8.1f MB/s in memory, %8.1f MB/s file to file\n", encodeMemory,
                encodeFile);
    std::printf("decode: %8.1f MB/s in memory, %8.1f MB/s file to file\n", decodeMemory,
                decodeFile);
    std::printf("round trip %s\n", same ? "exact" : "DIFFERS");
    for (const fs::path& file : {plainFile, codedFile, backFile}) {
        fs::remove(file);
    }
    return same ? 0 : 1;
}
