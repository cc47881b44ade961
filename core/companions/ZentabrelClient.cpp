#include "ZentabrelClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"

namespace {

constexpr CompanionInfo kZentabrel{L"Zentabrel.ZentabrelSvr", L"Initial Zentabrel.dll Error",
                                   kZentabrelClientFailed};

} // namespace

CZentabrelClient::CZentabrelClient() : CCompanionClient(kZentabrel) {}

int CZentabrelClient::Encode(const std::wstring& inFile, const std::wstring& outFile) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->Encode(com::Bstr(inFile).Get(), com::Bstr(outFile).Get(), &code);
    return ResultOf(call, code);
}

int CZentabrelClient::Decode(const std::wstring& inFile, const std::wstring& outFile) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->Decode(com::Bstr(inFile).Get(), com::Bstr(outFile).Get(), &code);
    return ResultOf(call, code);
}
