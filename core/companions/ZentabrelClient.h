// Client of the file coder server "Zentabrel.ZentabrelSvr". A local object of each caller, for
// one call: a failed creation is tried again, with its message, at the next use.
#pragma once

#include "CompanionClient.h"

#include "Zentabrel.h"

#include <string>

class CZentabrelClient : public CCompanionClient<IZentabrelSvr> {
public:
    CZentabrelClient();

    // The server's result code (0 when the output file was written), or kZentabrelClientFailed.
    int Encode(const std::wstring& inFile, const std::wstring& outFile);
    int Decode(const std::wstring& inFile, const std::wstring& outFile);
};
