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
