// CThemeDatabase: the theme style database, one for the whole run (TheThemeDatabase()).
//
// The database is an XML document: below the root "TavikThemeDB" each "ThemeStyle" element
// (attribute "ThemeName") is one look of the program. Below a style, elements are named after
// dialogs and controls, and each dialog's or control's values sit on a "ControlStyle" element:
//   <TavikThemeDB>
//     <ThemeStyle ThemeName="ZAV">
//       <SyncDlg>
//         <ControlStyle OwnerDraw="1"> <Title BackColor="20,60,120"/> </ControlStyle>
//         <Button_Pb> <ControlStyle OwnerDraw="1" .../> </Button_Pb>
//       </SyncDlg>
// A style name is the element path without "ControlStyle": "SyncDlg", "SyncDlg/Button_Pb",
// "Menu". Each step takes the first element of its name.
//
//   if (TheThemeDatabase().GetControlStyle(L"SyncDlg", fragment, pos)) {
//       dialog.LoadTheme(fragment);
//   }
//
// While nothing is loaded every GetControlStyle returns false, so every window keeps its plain
// look.
#pragma once

#include "XmlDocument.h"

#include <string>

class CThemeDatabase {
public:
    // Loads the XML file and chooses the style named styleName (exact, case-sensitive), or the
    // first style when styleName is empty. True when a style was chosen; a named style that is
    // absent does not fall back to the first one.
    bool Load(const std::wstring& path, const std::wstring& styleName);
    // The same from a text in memory.
    bool LoadText(const std::wstring& text, const std::wstring& styleName);
    bool IsLoaded() const { return loaded_; }
    // Forgets the loaded document (the default look everywhere).
    void Unload();

    const std::wstring& GetThemeName() const { return themeName_; }

    // The complete text of the style's "ControlStyle" element and its position; false when the
    // database is not loaded or the style has no such element.
    bool GetControlStyle(const std::wstring& styleName, std::wstring& fragment,
                         S_XmlNodeTag& position) const;

private:
    bool ChooseStyle(const std::wstring& styleName);

    CXmlDocument doc_;
    bool loaded_ = false;
    std::wstring themeName_;
    S_XmlNodeTag stylePos_;
};

// The one database of the program.
CThemeDatabase& TheThemeDatabase();
