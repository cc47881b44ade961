// For tests that run a modal dialog on their own thread while another thread does what the user
// does once the dialog shows (the test links the UI driver, whose waits and searches it uses).
//
//     const INT_PTR answer = RunModalWithUser(
//         [&] { return prompt.DoModal(nullptr); }, L"Question",
//         [](HWND window) { uidriver::PostButtonClick(GetDlgItem(window, IDC_PROMPT_YES)); });
//
// A dialog that never shows, or that the user's actions leave open, does not hang the test until
// its time limit: the test fails at once, naming the window, and the modal loop is ended by a
// quit message to its thread (which the loop takes as Cancel and posts again for an outer loop;
// none runs here, so it is taken off the queue afterwards).
#pragma once

#include "UiDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// How long the dialog may take to show, and then to end after the user's actions.
inline constexpr DWORD kModalUserMs = 10000;

// A thread that acts as the user on the desktop of the thread that starts it (a test's own,
// where it has one): the windows that it looks for and acts on show there.
inline std::thread UserThread(std::function<void()> act) {
    return std::thread([act = std::move(act), desktop = GetThreadDesktop(GetCurrentThreadId())] {
        SetThreadDesktop(desktop);
        act();
    });
}

inline INT_PTR RunModalWithUser(const std::function<INT_PTR()>& runModal,
                                const std::wstring& title,
                                const std::function<void(HWND)>& user,
                                DWORD timeoutMs = kModalUserMs) {
    const DWORD modalThread = GetCurrentThreadId();
    std::atomic<bool> ended = false;
    std::thread acting = UserThread([&] {
        HWND window = nullptr;
        // Tests run side by side: only this process's dialog is the one.
        uidriver::WaitUntil(
            [&] {
                window = uidriver::FindTopWindow(GetCurrentProcessId(), L"#32770", title);
                return window != nullptr || ended;
            },
            timeoutMs);
        if (window == nullptr) {
            ADD_FAILURE() << "the window \"" << title << "\" did not show"
                          << (ended ? ": the dialog ended without it" : "");
        } else {
            user(window);
            if (!uidriver::WaitUntil([&] { return ended.load(); }, timeoutMs)) {
                ADD_FAILURE() << "the window \"" << title << "\" stayed open after the user's "
                              << "actions";
            }
        }
        if (!ended) {
            PostThreadMessageW(modalThread, WM_QUIT, 0, 0);
        }
    });
    const INT_PTR result = runModal();
    ended = true;
    acting.join();
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return result;
}
