// Client of the file coder server "Zentabrel.ZentabrelSvr". A local object of each caller, for
// one call: a failed creation is tried again, with its message, at the next use.
#pragma once

#include "CompanionClient.h"
#include "FileFailure.h"

#include "Zentabrel.h"

#include <cstdint>
#include <string>

// A coded file says it decodes to more than any phone's data or the program's own databases
// could need (kMaxDecodedBytes, or the caller's smaller cap): it is refused before the coder
// writes anything.
constexpr int kResultDecodedTooLarge = 0x1008;
constexpr uint32_t kMaxDecodedBytes = 256u << 20;

// Which file a failure of the coder lay in, and why, for the codes that say no more than that a
// file could not be found, opened or created, or that memory ran out; a code that speaks of the
// file's contents (not a coded file) leaves failure as it was. outBytes: about what the output
// takes, to tell a disk too full for it.
void DescribeCoderFailure(int code, const std::wstring& inFile, const std::wstring& outFile,
                          uint64_t outBytes, FileFailure* failure);

class CZentabrelClient : public CCompanionClient<IZentabrelSvr> {
public:
    CZentabrelClient();

    // The server's result code (0 when the output file was written), or kZentabrelClientFailed.
    // The server says no more than that a file could not be opened or created, or that memory
    // ran out; where it did, the client finds out which file it was and why, and describes that
    // in failure. A file the server takes for no coded file is left undescribed: its contents
    // are at fault.
    int Encode(const std::wstring& inFile, const std::wstring& outFile,
               FileFailure* failure = nullptr);
    // Also kResultDecodedTooLarge, with nothing written, for a file that claims more than
    // maxDecodedBytes.
    int Decode(const std::wstring& inFile, const std::wstring& outFile,
               uint32_t maxDecodedBytes = kMaxDecodedBytes, FileFailure* failure = nullptr);
};
