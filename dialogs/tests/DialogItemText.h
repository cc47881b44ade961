// For dialog tests: the text a control of a dialog shows.
#pragma once

#include "WindowUtil.h"

#include <windows.h>

#include <string>

inline std::wstring ItemText(HWND dialog, int id) {
    return GetWindowTextString(GetDlgItem(dialog, id));
}
