// The window messages by which the engine, its worker threads and the application's windows
// talk. The answers the windows store for a worker's question are in PromptRecords.h.
#pragma once

#include "PortWatcher.h"

#include <windows.h>

// From the main window to its child dialogs.
constexpr UINT kWmPhoneConnected = WM_USER + 1;
constexpr UINT kWmPhoneLost = WM_USER + 2;

// From a worker to the progress window (sent).
constexpr UINT kWmProgressBegin = WM_USER + 3;    // wParam: title text id
constexpr UINT kWmProgressEnd = WM_USER + 4;      // wParam: title text id, lParam: result code
constexpr UINT kWmProgressStep = WM_USER + 5;     // wParam: step text id
constexpr UINT kWmProgressPosition = WM_USER + 6; // wParam: total, lParam: done
constexpr UINT kWmProgressFinish = WM_USER + 7;   // wParam: 1 adds the summary, lParam: result
constexpr UINT kWmProgressMessage = WM_USER + 8;  // wParam: text id
constexpr UINT kWmProgressWritten = WM_USER + 9;  // wParam: count of records written
constexpr UINT kWmProgressUpdated = WM_USER + 10; // wParam: count of records updated
constexpr UINT kWmProgressWaitOn = WM_USER + 11;  // wParam: range or 0
constexpr UINT kWmProgressWaitOff = WM_USER + 12;
// lParam: a line of the operation's own for the log (const wchar_t*), valid only while the
// message is handled.
constexpr UINT kWmProgressLine = WM_USER + 13;

// From the engine to the main window.
constexpr UINT kWmUiEnabled = WM_USER + 20;    // no operation runs
constexpr UINT kWmUiDisabled = WM_USER + 21;   // an operation runs
constexpr UINT kWmAskConflict = WM_USER + 30;  // posted
constexpr UINT kWmAskWriteRule = WM_USER + 41; // posted
constexpr UINT kWmAskYesNo = WM_USER + 42;     // posted
constexpr UINT kWmRefreshGrid = WM_USER + 43;  // to the worker's own dialog; wParam: storage
constexpr UINT kWmAnotherInstance = WM_USER + 44;
// Posted: the worker no longer waits for the answer to its question of the ticket in wParam
// (its operation was aborted); a question still on screen is closed with its cancel answer.
// The questions' messages carry their tickets in wParam too.
constexpr UINT kWmQuestionWithdrawn = WM_USER + 45;
constexpr UINT kWmPromptState = WM_USER + 50; // wParam: 0 before a modal prompt, 1 after it
constexpr UINT kWmLanguageChanged = WM_USER + 100;
// kWmUsbArrived and kWmUsbRemoved (WM_USER+1000 and +1001) come from the USB watcher of the
// link layer (PortWatcher.h).
