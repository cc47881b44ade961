/*
 * Keeps only the menu's OwnerDraw switch; measuring changes nothing and drawing only checks the
 * control type.
 */
#include "ThemeMenu.h"

void CThemeMenu::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    ownerDraw_ = ReadInt(L"OwnerDraw") != 0;
}

void CThemeMenu::MeasureMenuItem(MEASUREITEMSTRUCT&) const {}

bool CThemeMenu::DrawMenuItem(const DRAWITEMSTRUCT& item, HWND) const {
    return item.CtlType == ODT_MENU;
}
