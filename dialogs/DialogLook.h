// Looks shared by the program's small dialogs.
#pragma once

#include <windows.h>

#include <string>

// The program's icon, as the window's small icon.
void SetProgramSmallIcon(HWND window);
// The program's icon at the system's big-icon size; shared, never destroyed.
HICON LoadProgramIcon();
// A question in a read-only rich edit: bold blue 10-point text on the button face.
void ShowQuestionText(HWND richEdit, const std::wstring& text);
