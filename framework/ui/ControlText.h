// Reading texts out of controls, for the control wrappers.
#pragma once

#include <windows.h>

#include <string>

// The text of item index of a list or combo box: lengthMessage gives its length, textMessage
// copies it. Empty for an index out of range.
std::wstring ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index);
