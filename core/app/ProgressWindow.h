// The progress window of the running operation as the engine sees it. The application dialogs
// supply it (a factory set at start-up); the engine creates one per operation, hands it the
// progress messages of EngineMessages.h, and destroys it with the next one or at exit.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;

    virtual HWND GetProgressHwnd() const = 0;
    // Shows the text in the window's warning line; an empty text hides the line.
    virtual void ShowMessageText(const std::wstring& text) = 0;
    // One progress message from the engine, on the worker's thread. Here it is sent: the worker
    // waits until the window has handled it. A window may instead queue what its thread has not
    // got to yet (ProgressQueue.h), so that the worker never waits for it at a record; it then
    // keeps a copy of a log line's text (kWmProgressLine), which lives only as long as the call.
    virtual void Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
        if (HWND window = GetProgressHwnd()) {
            SendMessageW(window, message, wParam, lParam);
        }
    }
};

// Creates the window, not yet shown, owned by parent; null when it could not be created.
using ProgressWindowFactory = std::function<std::unique_ptr<IProgressWindow>(HWND parent)>;
