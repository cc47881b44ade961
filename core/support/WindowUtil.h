// Small window helpers shared by the program's dialogs.
#pragma once

#include <windows.h>

#include <string>

// Brings the window to the top of the ordinary windows without moving or sizing it: it passes
// through the topmost band, and leaves it again unless it was topmost before.
void BringWindowToFront(HWND window);

// The window's text.
std::wstring GetWindowTextString(HWND window);
