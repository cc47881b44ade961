/*
 * Wraps the rich edit control. Create loads the control's library before making the window, and
 * both format setters send the same CHARFORMAT2W through one helper that differs only in its
 * scope.
 */
#include "RichEdit.h"

#include <windows.h>
#include <richedit.h>

IMPLEMENT_RUNTIME_CLASS(CRichEditCtrl, CWnd)

bool LoadRichEditLibrary() {
    // Kept loaded to the end of the process: its window class must outlive every dialog.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    return library != nullptr;
}

bool CRichEditCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return LoadRichEditLibrary() &&
           CreateEx(WS_EX_CLIENTEDGE, RICHEDIT_CLASSW, L"", WS_CHILD | style, rect, parent, id);
}

namespace {

void SetCharFormat(HWND richEdit, WPARAM scope, DWORD mask, DWORD effects, LONG heightTwips,
                   COLORREF colour) {
    // Zero-initialised, so only the members named in mask carry values. cbSize tells the control
    // which format structure it is given.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    format.dwEffects = effects;
    // yHeight is in twips, so 240 gives a 12-point font (240 / 20).
    format.yHeight = heightTwips;
    format.crTextColor = colour;
    SendMessageW(richEdit, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
}

} // namespace

void SetDefaultCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                          COLORREF colour) {
    SetCharFormat(richEdit, SCF_DEFAULT, mask, effects, heightTwips, colour);
}

void SetAllCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                      COLORREF colour) {
    SetCharFormat(richEdit, SCF_ALL, mask, effects, heightTwips, colour);
}
