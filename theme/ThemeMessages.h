// Private messages of the skinned window layer.
#pragma once

#include <windows.h>

// Posted to a skinned dialog by CThemeDialog::EnableCloseButton called from another thread:
// wParam 1 enables closing, 0 disables it.
constexpr UINT kThemeEnableCloseButton = WM_APP + 0x3501;
