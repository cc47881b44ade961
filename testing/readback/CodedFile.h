// The coded form of a data file read back without the file coder: the tests' own decoder of the
// whole-file Huffman code, written from the format (an 8-byte header beginning 5E 6F 5E, the
// uncoded length, the table of byte counts, then the bit stream), so that what a test finds in a
// file does not depend on the coder that wrote it.
//
//     std::vector<uint8_t> plain;
//     std::string error;
//     if (!DecodeCodedFile(ReadFileBytes(path), plain, error)) { ... error says why ... }
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

// The uncoded bytes of a coded file; false, with the reason in error, for a file that is not
// one: too short, a wrong magic, a count table or a bit stream that the file does not hold whole.
bool DecodeCodedFile(const std::vector<uint8_t>& coded, std::vector<uint8_t>& plain,
                     std::string& error);
