#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Gives this test process a private HKEY_CURRENT_USER for its lifetime, so that tests running in
// parallel in the same Wine prefix never see each other's registry values.
class ScopedUserRegistry {
public:
    ScopedUserRegistry();
    ~ScopedUserRegistry();
    ScopedUserRegistry(const ScopedUserRegistry&) = delete;
    ScopedUserRegistry& operator=(const ScopedUserRegistry&) = delete;

    // Writes DWORD values under HKCU\Software\Darnwick\DLL\Quorvi.
    void SetQuorviValue(const wchar_t* name, DWORD value);

private:
    std::wstring root_;
    HKEY rootKey_ = nullptr;
};

// Whether a thread of this process with that id still runs. (Counting threads says nothing: Wine
// starts and ends helper threads of its own.)
bool ThreadRuns(DWORD threadId);

// Whether a handle of this process is still open: a closed port must not leave one behind.
bool HandleIsOpen(HANDLE handle);

// Polls until the condition holds; false when the time ran out first.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Bytes 0, 1, ..., 250, 0, 1, ...: every gap or repeat inside a run of them shows.
std::vector<uint8_t> CountingBytes(size_t count, size_t start = 0);
