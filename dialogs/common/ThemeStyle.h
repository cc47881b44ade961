// The theme style database's fragment for a window or control key ("PbEditorDlg/ToolBar"), as
// the windows hand it to their LoadTheme; empty when the theme has none (the plain look stays).
#pragma once

#include "ThemeDatabase.h"

#include <string>

inline std::wstring ThemeStyle(const wchar_t* key) {
    std::wstring fragment;
    S_XmlNodeTag position;
    TheThemeDatabase().GetControlStyle(key, fragment, position);
    return fragment;
}
