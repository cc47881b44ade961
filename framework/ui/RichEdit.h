// The rich edit 2.0 control ("RichEdit20W").
//
//     LoadRichEditLibrary();                          // before a dialog template that holds one
//     CRichEditCtrl log;
//     log.Create(WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, rect, parent, IDC_LOG);
//     SendMessageW(log.GetSafeHwnd(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"line"));
//
// The control's positions count a paragraph end as one character, and its text reads back with
// CR-only line ends.
#pragma once

#include "Wnd.h"

// Loads the control's library once for the whole process, so that dialogs holding the control
// can be created. False when the library is missing.
bool LoadRichEditLibrary();

class CRichEditCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CRichEditCtrl)

public:
    // Adds WS_CHILD to style; loads the library first. False when it could not be created.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
};

// The character format of text typed or set from now on (EM_SETCHARFORMAT, SCF_DEFAULT): the
// members named by mask (CFM_BOLD, CFM_SIZE, CFM_COLOR, ...) with those values.
void SetDefaultCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                          COLORREF colour);
// The same for the text the control holds now (EM_SETCHARFORMAT, SCF_ALL): an empty control's
// paragraph end keeps its own format, which text typed into it takes.
void SetAllCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                      COLORREF colour);
