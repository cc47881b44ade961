#include "RichEdit.h"

#include <windows.h>

bool LoadRichEditLibrary() {
    // Kept loaded to the end of the process: its window class must outlive every dialog.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    return library != nullptr;
}
