#include "ZentabrelClient.h"

#include "CompanionCodes.h"
#include "PathUtil.h"
#include "SystemErrorText.h"
#include "ZentabrelResults.h"

#include "com/Automation.h"
#include "win32/Handles.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>

namespace {

constexpr CompanionInfo kZentabrel{L"Zentabrel.ZentabrelSvr", L"Initial Zentabrel.dll Error",
                                   kZentabrelClientFailed};

// The coded file's header: the magic "^o^" and, at offset 8, the little-endian length of the
// data it decodes to.
constexpr uint8_t kMagic[] = {0x5E, 0x6F, 0x5E};
constexpr DWORD kHeaderBytes = 12;
constexpr size_t kLengthOffset = 8;

// The coder reads and writes whole files of at most this size.
constexpr uint64_t kMaxCoderFileBytes = (uint64_t{1} << 31) - 1;

// The length of the data the coded file says it decodes to; none for a file too short or without
// the magic, which is left to the coder to refuse.
std::optional<uint32_t> ClaimedLength(const std::wstring& inFile) {
    win32::UniqueHandle file = win32::OwnFileHandle(CreateFileW(
        inFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    uint8_t header[kHeaderBytes] = {};
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), header, kHeaderBytes, &read, nullptr) ||
        read != kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), header)) {
        return std::nullopt;
    }
    const uint8_t* length = header + kLengthOffset;
    return uint32_t{length[0]} | uint32_t{length[1]} << 8 | uint32_t{length[2]} << 16 |
           uint32_t{length[3]} << 24;
}

uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool CanRead(const std::wstring& path, FileFailure* failure) {
    const win32::UniqueHandle file = win32::OwnFileHandle(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr));
    if (!file) {
        NoteSystemFileFailure(failure, FileFailure::Access::kRead, path, GetLastError());
    }
    return static_cast<bool>(file);
}

// Whether a file of that many bytes can be made where the coder makes path: beside it, under a
// name of its own, then moved over it.
bool CanWriteBeside(const std::wstring& path, uint64_t bytes, FileFailure* failure) {
    const std::wstring probe = CreateSiblingFile(path);
    if (probe.empty()) {
        NoteFileFailure(failure, FileFailure::Access::kWrite, path, GetRuntimeErrorLine(errno));
        return false;
    }
    DeleteFileW(probe.c_str());
    const std::wstring folder = GetFileDir(path);
    ULARGE_INTEGER available{};
    if (GetDiskFreeSpaceExW(folder.empty() ? nullptr : folder.c_str(), &available, nullptr,
                            nullptr) &&
        available.QuadPart < bytes) {
        NoteSystemFileFailure(failure, FileFailure::Access::kWrite, path, ERROR_DISK_FULL);
        return false;
    }
    return true;
}

} // namespace

void DescribeCoderFailure(int code, const std::wstring& inFile, const std::wstring& outFile,
                          uint64_t outBytes, FileFailure* failure) {
    switch (code) {
    case zentabrel::kResultInputNotFound:
        NoteSystemFileFailure(failure, FileFailure::Access::kRead, inFile, ERROR_FILE_NOT_FOUND);
        break;
    case zentabrel::kResultCannotOpen:
        if (CanRead(inFile, failure) && CanWriteBeside(outFile, outBytes, failure)) {
            // Both can be used now: the output's writing broke off on the way.
            NoteSystemFileFailure(failure, FileFailure::Access::kWrite, outFile, ERROR_WRITE_FAULT);
        }
        break;
    case zentabrel::kResultTooLarge:
        // A file of 2 GiB or more is no file of the coder's; a smaller one did not fit in memory.
        if (FileSize(inFile) <= kMaxCoderFileBytes) {
            NoteSystemFileFailure(failure, FileFailure::Access::kRead, inFile,
                                  ERROR_NOT_ENOUGH_MEMORY);
        }
        break;
    default:
        break;
    }
}

CZentabrelClient::CZentabrelClient() : CCompanionClient(kZentabrel) {}

int CZentabrelClient::Encode(const std::wstring& inFile, const std::wstring& outFile,
                             FileFailure* failure) {
    if (int failed = Connect()) {
        return failed;
    }
    long code = 0;
    HRESULT call = Component()->Encode(com::Bstr(inFile).Get(), com::Bstr(outFile).Get(), &code);
    const int result = ResultOf(call, code);
    if (result != 0) {
        // The coded file is never much larger than what it codes.
        DescribeCoderFailure(result, inFile, outFile, FileSize(inFile), failure);
    }
    return result;
}

int CZentabrelClient::Decode(const std::wstring& inFile, const std::wstring& outFile,
                             uint32_t maxDecodedBytes, FileFailure* failure) {
    if (int failed = Connect()) {
        return failed;
    }
    const std::optional<uint32_t> claimed = ClaimedLength(inFile);
    if (claimed && *claimed > maxDecodedBytes) {
        return kResultDecodedTooLarge;
    }
    long code = 0;
    HRESULT call = Component()->Decode(com::Bstr(inFile).Get(), com::Bstr(outFile).Get(), &code);
    const int result = ResultOf(call, code);
    if (result != 0) {
        DescribeCoderFailure(result, inFile, outFile, claimed.value_or(0), failure);
    }
    return result;
}
