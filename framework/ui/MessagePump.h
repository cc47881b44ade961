// Pre-translation of the messages of a thread's message loop, before they are dispatched.
#pragma once

#include <windows.h>

// Offers the message to the bound window objects (CWnd::PreTranslateMessage) from the window it
// is for up through its parents to its top-level window, then, when that top-level window is a
// bound dialog, to the dialog manager's keyboard handling (IsDialogMessage), so that Tab, Enter
// and Escape work in modeless dialogs too. True when the message was handled there and must not
// be dispatched.
bool PreTranslateThreadMessage(MSG& msg);
