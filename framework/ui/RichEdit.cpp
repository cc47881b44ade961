#include "RichEdit.h"

#include <richedit.h>

bool LoadRichEditLibrary() {
    // Kept loaded to the end of the process: its window class must outlive every dialog.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    return library != nullptr;
}

void SetDefaultCharFormat(HWND richEdit, DWORD mask, DWORD effects, LONG heightTwips,
                          COLORREF colour) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = heightTwips;
    format.crTextColor = colour;
    SendMessageW(richEdit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}
