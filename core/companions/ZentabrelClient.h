// Client of the file coder server "Zentabrel.ZentabrelSvr". A local object of each caller, for
// one call: a failed creation is tried again, with its message, at the next use.
#pragma once

#include "CompanionClient.h"

#include "Zentabrel.h"

#include <cstdint>
#include <string>

// A coded file says it decodes to more than any phone's data or the program's own databases
// could need (kMaxDecodedBytes, or the caller's smaller cap): it is refused before the coder
// writes anything.
constexpr int kResultDecodedTooLarge = 0x1008;
constexpr uint32_t kMaxDecodedBytes = 256u << 20;

class CZentabrelClient : public CCompanionClient<IZentabrelSvr> {
public:
    CZentabrelClient();

    // The server's result code (0 when the output file was written), or kZentabrelClientFailed.
    int Encode(const std::wstring& inFile, const std::wstring& outFile);
    // Also kResultDecodedTooLarge, with nothing written, for a file that claims more than
    // maxDecodedBytes.
    int Decode(const std::wstring& inFile, const std::wstring& outFile,
               uint32_t maxDecodedBytes = kMaxDecodedBytes);
};
