// The rich edit 2.0 control ("RichEdit20W") that dialog templates use.
#pragma once

#include <windows.h>

// Loads the control's library once for the whole process, so that dialogs holding the control
// can be created. False when the library is missing.
bool LoadRichEditLibrary();

// The character format of text typed or set from now on (EM_SETCHARFORMAT, SCF_DEFAULT): the
// members named by mask (CFM_BOLD, CFM_SIZE, CFM_COLOR, ...) with those values.
void SetDefaultCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                          COLORREF colour);
