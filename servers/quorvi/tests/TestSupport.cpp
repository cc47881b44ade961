/*
 * Gives tests a private registry and small helpers for waiting on and inspecting the process.
 * ScopedUserRegistry points HKEY_CURRENT_USER of this process at a fresh key named after the
 * process id, and its destructor undoes the redirect. SetQuorviValue goes through
 * HKEY_CURRENT_USER, so it writes into that private key only while such an object is alive.
 * WaitUntil polls a condition every few milliseconds until a deadline, and CountingBytes builds
 * data in which any skipped or repeated byte is easy to spot.
 */
#include "TestSupport.h"

#include <tlhelp32.h>

#include "win32/Handles.h"

namespace {
constexpr wchar_t kTestRoot[] = L"Software\\TavikTests\\";
constexpr wchar_t kQuorviKey[] = L"Software\\Darnwick\\DLL\\Quorvi";
constexpr DWORD kPollMs = 5;
constexpr size_t kCountingModulus = 251;
} // namespace

ScopedUserRegistry::ScopedUserRegistry()
    : root_(kTestRoot + std::to_wstring(GetCurrentProcessId())) {
    // Clears any tree left behind by an earlier process that had the same id, so each test starts
    // from an empty key.
    RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
    RegCreateKeyExW(HKEY_CURRENT_USER, root_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &rootKey_, nullptr);
    // From here on, every HKEY_CURRENT_USER access in this process opens rootKey_ instead.
    RegOverridePredefKey(HKEY_CURRENT_USER, rootKey_);
}

ScopedUserRegistry::~ScopedUserRegistry() {
    // The redirect is removed first, so the delete below reaches the real HKEY_CURRENT_USER, where
    // root_ lives.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(rootKey_);
    RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
}

void ScopedUserRegistry::SetQuorviValue(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    // If the key cannot be created, the value is not written and the caller is not told.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kQuorviKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

bool ThreadRuns(DWORD threadId) {
    const win32::UniqueHandle snapshot =
        win32::OwnFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        // Checking the owner as well keeps a thread of another process with the same id from
        // counting.
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID == threadId)
            return true;
    }
    return false;
}

bool HandleIsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        // The condition always runs at least once; with timeoutMs 0 it gets its checks until the
        // tick count moves past the deadline.
        if (GetTickCount64() > deadline)
            return false;
        Sleep(kPollMs);
    }
    return true;
}

std::vector<uint8_t> CountingBytes(size_t count, size_t start) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((start + i) % kCountingModulus);
    return bytes;
}
