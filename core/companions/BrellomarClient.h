// Client of the theme pack server "Brellomar.BrellomarSvr". A local object of the theme archive
// loader, for one call.
#pragma once

#include "CompanionClient.h"

#include "Brellomar.h"

#include <string>

class CBrellomarClient : public CCompanionClient<IBrellomarSvr> {
public:
    CBrellomarClient();

    // The server's result code (0 when the archive was read), or kBrellomarClientFailed.
    int UnpackTheme(const std::wstring& inFile, const std::wstring& outDir);
};
