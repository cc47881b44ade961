/*
 * Seals the UTF-16 bytes of a text for the current user with CryptProtectData and opens them again
 * with CryptUnprotectData. BlobOwner wipes and frees every buffer the API returns, on every path.
 * A hook guarded by a mutex can replace the sealing step. Only ProtectForCurrentUser consults the
 * hook, so unprotecting always goes to the system.
 */
#include "UserProtectedText.h"

#include <wincrypt.h>

#include <memory>
#include <mutex>
#include <utility>

namespace {

// Frees a blob the data protection API allocated, wiping it first: it may hold the clear text.
struct ProtectedBlobFreer {
    void operator()(DATA_BLOB* blob) const {
        SecureZeroMemory(blob->pbData, blob->cbData);
        LocalFree(blob->pbData);
    }
};
using BlobOwner = std::unique_ptr<DATA_BLOB, ProtectedBlobFreer>;

std::mutex hookLock;
ProtectHook installedHook;

// The hook is copied under the lock and called outside it, so a hook may itself call
// SetProtectHook without deadlocking the non-recursive mutex.
ProtectHook CurrentHook() {
    std::lock_guard guard(hookLock);
    return installedHook;
}

} // namespace

std::vector<BYTE> ProtectForCurrentUser(const std::wstring& text) {
    if (ProtectHook hook = CurrentHook()) {
        return hook(text);
    }
    // The text's units without a terminator; UnprotectForCurrentUser rebuilds the length from the
    // byte count.
    DATA_BLOB clear = {static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                       reinterpret_cast<BYTE*>(const_cast<wchar_t*>(text.data()))};
    DATA_BLOB sealed = {};
    if (!CryptProtectData(&clear, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &sealed)) {
        return {};
    }
    const BlobOwner owner(&sealed);
    // Copied out before owner wipes and frees the system's buffer.
    return std::vector<BYTE>(sealed.pbData, sealed.pbData + sealed.cbData);
}

bool UnprotectForCurrentUser(const std::vector<BYTE>& data, std::wstring& text) {
    text.clear();
    DATA_BLOB sealed = {static_cast<DWORD>(data.size()), const_cast<BYTE*>(data.data())};
    DATA_BLOB clear = {};
    // Empty data is refused before the system is called.
    if (data.empty() || !CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr,
                                            CRYPTPROTECT_UI_FORBIDDEN, &clear)) {
        return false;
    }
    const BlobOwner owner(&clear);
    // An odd byte count cannot hold whole UTF-16 units, so the data is rejected; owner still wipes
    // the clear bytes.
    if (clear.cbData % sizeof(wchar_t) != 0) {
        return false;
    }
    text.assign(reinterpret_cast<const wchar_t*>(clear.pbData), clear.cbData / sizeof(wchar_t));
    return true;
}

ProtectHook SetProtectHook(ProtectHook hook) {
    std::lock_guard guard(hookLock);
    return std::exchange(installedHook, std::move(hook));
}
