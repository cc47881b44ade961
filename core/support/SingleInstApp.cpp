/*
 * Decides whether this process is the first to hold a named shared block and, if not, tells the
 * first one through its window. The constructor creates or opens the block. The first instance
 * fills the block, then publishes and withdraws its window with interlocked writes. A later one
 * polls with interlocked reads until it finds a window, sees the first ending, or runs out of
 * time.
 */
#include "SingleInstApp.h"

CSingleInstApp::CSingleInstApp(const std::wstring& name, DWORD windowWaitMs) {
    if (name.empty()) {
        firstInstance_ = 1;
        return;
    }
    instanceMessage_ = RegisterWindowMessageW(name.c_str());
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(SharedBlock), name.c_str());
    // Read at once: the code tells a new block from an existing one, and any further call may
    // overwrite it.
    const DWORD created = GetLastError();
    if (mapping_ == nullptr) {
        // No block to share: rather run than end without a word.
        firstInstance_ = 1;
        return;
    }
    firstInstance_ = created == ERROR_ALREADY_EXISTS ? 0 : 1;
    block_ = static_cast<SharedBlock*>(
        MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(SharedBlock)));
    // Without a view nothing is published or told, but firstInstance_ keeps the value already set.
    if (block_ == nullptr) {
        return;
    }
    if (firstInstance_ == 1) {
        block_->processId = GetCurrentProcessId();
        block_->ending = 0;
        block_->window = 0;
    } else {
        TellFirstInstance(windowWaitMs);
    }
}

CSingleInstApp::~CSingleInstApp() {
    if (block_ != nullptr) {
        UnmapViewOfFile(block_);
    }
    if (mapping_ != nullptr) {
        CloseHandle(mapping_);
    }
}

void CSingleInstApp::PublishWindow(HWND window) {
    if (firstInstance_ == 1 && block_ != nullptr) {
        InterlockedExchange64(reinterpret_cast<volatile LONG64*>(&block_->window),
                              static_cast<LONG64>(reinterpret_cast<uintptr_t>(window)));
    }
}

void CSingleInstApp::WithdrawWindow() {
    if (firstInstance_ == 1 && block_ != nullptr) {
        // Ending is set before the window is cleared, so a start that reads no window sees the
        // flag on its next poll.
        InterlockedExchange(reinterpret_cast<volatile LONG*>(&block_->ending), 1);
        PublishWindow(nullptr);
    }
}

bool CSingleInstApp::HandleInstanceMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The zero check keeps message 0 from matching when no message was registered.
    if (instanceMessage_ == 0 || message != instanceMessage_) {
        return false;
    }
    OnAnotherInstance(wParam, lParam);
    return true;
}

void CSingleInstApp::TellFirstInstance(DWORD windowWaitMs) {
    constexpr DWORD kPollMs = 50;
    const ULONGLONG deadline = GetTickCount64() + windowWaitMs;
    for (;;) {
        // A compare-exchange of 0 with 0 reads the field atomically and never changes it.
        if (InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(&block_->ending), 0, 0)) {
            firstEnding_ = true;
            return;
        }
        const auto stored = static_cast<uintptr_t>(
            InterlockedCompareExchange64(reinterpret_cast<volatile LONG64*>(&block_->window), 0, 0));
        HWND window = reinterpret_cast<HWND>(stored);
        // IsWindow skips a handle left behind by a first instance whose window is gone.
        if (window != nullptr && IsWindow(window)) {
            PostMessageW(window, instanceMessage_, 0, 0);
            return;
        }
        if (GetTickCount64() >= deadline) {
            return;
        }
        Sleep(kPollMs);
    }
}
