// CThemeButton: a shaded owner-drawn push button whose look comes from its theme fragment
// ("SyncDlg/Button_Pb", "BackupDlg/Button_Action", ...). Bind the button first, then apply the
// fragment: the shades are made at the button's size.
#pragma once

#include "HyperButtonEx.h"
#include "ThemeUtil.h"

#include <string>

class CThemeButton : public CHyperButtonEx, public ThemeUtil {
public:
    // Nothing beyond reading the fragment unless the button exists and "OwnerDraw" is set.
    void LoadTheme(const std::wstring& fragment);
};
