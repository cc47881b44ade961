#include "ZentabrelClient.h"

#include "CompanionCodes.h"

#include "com/Automation.h"
#include "win32/Handles.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr CompanionInfo kZentabrel{L"Zentabrel.ZentabrelSvr", L"Initial Zentabrel.dll Error",
                                   kZentabrelClientFailed};

// The coded file's header: the magic "^o^" and, at offset 8, the little-endian length of the
// data it decodes to.
constexpr uint8_t kMagic[] = {0x5E, 0x6F, 0x5E};
constexpr DWORD kHeaderBytes = 12;
constexpr size_t kLengthOffset = 8;

// Whether the file's header claims more decoded data than the cap. A file too short or without
// the magic is left to the coder to refuse.
bool ClaimsTooMuch(const std::wstring& inFile, uint32_t maxDecodedBytes) {
    win32::UniqueHandle file = win32::OwnFileHandle(CreateFileW(
        inFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    uint8_t header[kHeaderBytes] = {};
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), header, kHeaderBytes, &read, nullptr) ||
        read != kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), header)) {
        return false;
    }
    const uint8_t* length = header + kLengthOffset;
    const uint32_t claimed = uint32_t{length[0]} | uint32_t{length[1]} << 8 |
                             uint32_t{length[2]} << 16 | uint32_t{length[3]} << 24;
    return claimed > maxDecodedBytes;
}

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

int CZentabrelClient::Decode(const std::wstring& inFile, const std::wstring& outFile,
                             uint32_t maxDecodedBytes) {
    if (int failed = Connect()) {
        return failed;
    }
    if (ClaimsTooMuch(inFile, maxDecodedBytes)) {
        return kResultDecodedTooLarge;
    }
    long code = 0;
    HRESULT call = Component()->Decode(com::Bstr(inFile).Get(), com::Bstr(outFile).Get(), &code);
    return ResultOf(call, code);
}
