/*
 * Builds the grid's owner-draw theme from a style fragment. LoadTheme ends any fill in progress,
 * hands the fragment to SetStyle and reads its OwnerDraw key. Only a nonzero value goes on to read
 * two gradients and two fonts through ReadRgb and ReadFont, then applies them and redraws.
 */
#include "ThemeGridCtrl.h"

IMPLEMENT_RUNTIME_CLASS(CThemeGridCtrl, SyncGridCtrl)

GridRgb_s CThemeGridCtrl::ReadRgb(const std::wstring& prefix) const {
    GridRgb_s colour;
    // Keys join the prefix directly, as "HeaderColour/FromR".
    colour.Red = ReadInt(prefix + L"R");
    colour.Green = ReadInt(prefix + L"G");
    colour.Blue = ReadInt(prefix + L"B");
    return colour;
}

GridFontSpec_s CThemeGridCtrl::ReadFont(const std::wstring& prefix) const {
    GridFontSpec_s font;
    font.Face = ReadString(prefix + L"/Name");
    font.Size = ReadInt(prefix + L"/Size");
    font.Weight = ReadInt(prefix + L"/Weight");
    font.Italic = ReadInt(prefix + L"/Italic");
    return font;
}

void CThemeGridCtrl::LoadTheme(const std::wstring& fragment) {
    // Rows filled so far were drawn and measured in the theme they had.
    FinishFill();
    SetStyle(fragment);
    if (ReadInt(kGridOwnerDrawKey) == 0) {
        return;
    }
    GridTheme_s theme;
    // A key value of 2 is also stored as 1.
    theme.OwnerDraw = 1;
    theme.HeaderFrom = ReadRgb(L"HeaderColour/From");
    theme.HeaderTo = ReadRgb(L"HeaderColour/To");
    theme.HighlightFrom = ReadRgb(L"HighlightColour/From");
    theme.HighlightTo = ReadRgb(L"HighlightColour/To");
    theme.HeaderFont = ReadFont(L"HeaderFont");
    theme.CellFont = ReadFont(L"CellFont");
    SetTheme(theme);
    Refresh();
}
