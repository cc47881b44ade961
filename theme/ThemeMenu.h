// CThemeMenu: the theme switch of the record context menu ("Menu"). The menu itself stays a
// system menu: "OwnerDraw" is kept, but no item is converted and nothing is drawn, so the
// dialogs' measure and draw calls only say whether the item was a menu item.
#pragma once

#include "ThemeUtil.h"

#include <windows.h>

#include <string>

class CThemeMenu : public ThemeUtil {
public:
    void LoadTheme(const std::wstring& fragment);
    bool IsOwnerDrawn() const { return ownerDraw_; }

    // From the owner's WM_MEASUREITEM: nothing to measure.
    void MeasureMenuItem(MEASUREITEMSTRUCT& item) const;
    // From the owner's WM_DRAWITEM: true when the item is a menu item.
    bool DrawMenuItem(const DRAWITEMSTRUCT& item, HWND window) const;

private:
    bool ownerDraw_ = false;
};
