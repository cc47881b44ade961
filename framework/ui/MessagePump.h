// The thread's message loop and the pre-translation of its messages before they are dispatched.
//
//     CMainFrame frame;                              // a bound top-level window
//     frame.CreateEx(...);
//     frame.SetAccelerators(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAIN)));
//     return RunMessageLoop();                       // until PostQuitMessage(code): code
//
// Each message, before it is dispatched, is offered in this order; the first that handles it
// ends its way:
//   1. the bound window objects (CWnd::PreTranslateMessage) from the window it is for (for keys:
//      the focused window) up through its parents to its top-level window;
//   2. the top-level window's accelerator table (CWnd::SetAccelerators), which turns a key into
//      a WM_COMMAND to that window (HIWORD(wParam) 1, which on::Command entries take like a menu
//      item's);
//   3. when the top-level window is a bound dialog, the dialog manager's keyboard handling
//      (IsDialogMessage), so that Tab, Enter and Escape work in modeless dialogs too.
// A modal dialog's own loop (CDialog::DoModal) does the same.
#pragma once

#include <windows.h>

// Steps 1-3 above: true when the message was handled there and must not be dispatched.
bool PreTranslateThreadMessage(MSG& msg);

// Waits for the next message of the thread, pre-translates and dispatches it. False, without
// dispatching, when the message was WM_QUIT (msg holds it) or GetMessage failed.
bool PumpMessage(MSG& msg);

// Pumps messages until WM_QUIT; returns its exit code (-1 when GetMessage failed).
int RunMessageLoop();
