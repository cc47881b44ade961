/*
 * Runs the theme pack server's UnpackTheme through CCompanionClient; the call returns the server's
 * code, or kBrellomarClientFailed when the component cannot be created or the call fails.
 */
#include "BrellomarClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"

namespace {

constexpr CompanionInfo kBrellomar{L"Brellomar.BrellomarSvr", L"Initial Brellomar.dll Error",
                                   kBrellomarClientFailed};

} // namespace

CBrellomarClient::CBrellomarClient() : CCompanionClient(kBrellomar) {}

int CBrellomarClient::UnpackTheme(const std::wstring& inFile, const std::wstring& outDir) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    // The two Bstr temporaries live until the end of this full expression, so they outlast the
    // call.
    HRESULT call =
        Component()->UnpackTheme(com::Bstr(inFile).Get(), com::Bstr(outDir).Get(), &code);
    return ResultOf(call, code);
}
