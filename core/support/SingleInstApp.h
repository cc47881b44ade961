// CSingleInstApp: lets one instance of the program run per Windows logon.
//
// The first instance creates a named shared block and, once its main window exists, publishes
// that window there. A later start finds the block, posts the registered window message of the
// name to the published window, and reports that it is not the first instance; it then ends
// without a window of its own. The first instance's main window hands the message to
// HandleInstanceMessage, which calls OnAnotherInstance on the main window's thread.
//
//     CProgram program(L"Mobile Tavik Tool");   // derived, overrides OnAnotherInstance
//     if (!program.IsFirstInstance()) return 0; // the first one has been told
//     ... main window's WM_INITDIALOG:  program.PublishWindow(hwnd);
//     ... main window's procedure:      program.HandleInstanceMessage(message, wParam, lParam);
//
// A window message, not a thread message: a thread message is lost while a modal loop runs that
// does not know it. A block that cannot be made counts as the first instance, so the program
// still starts.
//
// The first instance withdraws its window as it begins to end (WithdrawWindow); it may still take
// seconds to end, and holds the block meanwhile. A later start then is told at once
// (IsFirstInstanceEnding), so that it can say why it does not start.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CSingleInstApp {
public:
    // The name is the block's name and the registered message's name; an empty name lets every
    // instance run. A later instance waits up to windowWaitMs for the first to publish its window
    // (it may still be starting) before it gives up telling it.
    explicit CSingleInstApp(const std::wstring& name, DWORD windowWaitMs = kWindowWaitMs);
    virtual ~CSingleInstApp();
    CSingleInstApp(const CSingleInstApp&) = delete;
    CSingleInstApp& operator=(const CSingleInstApp&) = delete;

    // 1 when this process is the first instance (or could not make the block), else 0.
    int IsFirstInstance() const { return firstInstance_; }
    // First instance: the window that later starts tell.
    void PublishWindow(HWND window);
    // First instance: it is ending; later starts find no window to tell.
    void WithdrawWindow();
    // Later instance: the first one was ending when this one started.
    bool IsFirstInstanceEnding() const { return firstEnding_; }
    // The registered message; 0 for an empty name.
    UINT GetInstanceMessage() const { return instanceMessage_; }
    // True, after calling OnAnotherInstance, when the message is the registered one.
    bool HandleInstanceMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // How long a later instance waits for the first one's window by default.
    static constexpr DWORD kWindowWaitMs = 3000;

protected:
    // On the first instance's main-window thread, once for every later start, with (0, 0).
    virtual void OnAnotherInstance(WPARAM, LPARAM) {}

private:
    // The shared block: fixed-width, so 32-bit and 64-bit builds read each other's.
    struct SharedBlock {
        uint32_t processId;
        uint32_t ending; // 1 once the first instance has begun to end
        uint64_t window;
    };

    void TellFirstInstance(DWORD windowWaitMs);

    int firstInstance_ = 0;
    bool firstEnding_ = false;
    UINT instanceMessage_ = 0;
    HANDLE mapping_ = nullptr;
    SharedBlock* block_ = nullptr;
};
