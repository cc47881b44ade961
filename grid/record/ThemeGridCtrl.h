// CThemeGridCtrl: the record grid as the program's windows place it, themed from the theme style
// database. A dialog hands it the fragment of its grid key ("PbEditorDlg/GridData",
// "General/GridData", ...) when the database has one:
//
//     std::wstring fragment;
//     S_XmlNodeTag position;
//     if (TheThemeDatabase().GetControlStyle(L"PbEditorDlg/GridData", fragment, position)) {
//         grid_.LoadTheme(fragment);
//     }
//
// Only a fragment with OwnerDraw 1 changes the look: header and highlight gradients and the
// header and cell fonts; a missing colour component reads 0. Otherwise the grid keeps its own.
// It reacts to no message of its own: the record grid's handling serves it unchanged.
#pragma once

#include "SyncGridCtrl.h"
#include "ThemeUtil.h"

#include <string>

// The theme keys of the grid, below the control's "ControlStyle".
inline constexpr wchar_t kGridOwnerDrawKey[] = L"OwnerDraw";

class CThemeGridCtrl : public SyncGridCtrl, public ThemeUtil {
    DECLARE_RUNTIME_CLASS(CThemeGridCtrl)
public:
    CThemeGridCtrl() = default;
    ~CThemeGridCtrl() override = default;

    void LoadTheme(const std::wstring& fragment);

private:
    GridRgb_s ReadRgb(const std::wstring& prefix) const;
    GridFontSpec_s ReadFont(const std::wstring& prefix) const;
};
