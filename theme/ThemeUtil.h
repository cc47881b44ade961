// ThemeUtil: the reader of one style fragment, the second base of every themed window class.
//
// A fragment is the text of one "ControlStyle" element of the theme style database, as
// CThemeDatabase::GetControlStyle hands it out. Keys address its attributes:
//   "OwnerDraw"             the attribute of "ControlStyle" itself;
//   "Title/BtnMin/Bitmap"   the attribute "Bitmap" of the first "BtnMin" below the first "Title";
//   "/Name"                 read as an attribute named "/Name", so it finds nothing.
// An attribute that is absent or empty is missing: strings read empty, numbers 0, colours black,
// points and sizes (0,0). Every read starts again at "ControlStyle", so reads never depend on
// each other.
//
//   ThemeUtil style;
//   style.SetStyle(fragment);
//   int found = 0;
//   COLORREF title = style.ReadColour(L"Title/BackColor", &found);
#pragma once

#include "XmlDocument.h"

#include <windows.h>

#include <optional>
#include <string>

class ThemeUtil {
public:
    // Parses the fragment; a text without a root "ControlStyle" leaves every key missing.
    void SetStyle(const std::wstring& fragment);
    bool IsStyleLoaded() const { return styleLoaded_; }

    // found (when given) receives 1 when the value is present, else 0.
    std::wstring ReadString(const std::wstring& key, int* found = nullptr) const;
    // Base-10 text with optional leading blanks and sign.
    int ReadInt(const std::wstring& key, int* found = nullptr) const;
    // "red, green, blue"; each number keeps its low 8 bits.
    COLORREF ReadColour(const std::wstring& key, int* found = nullptr) const;
    // The colour, or nothing when the key is missing (a colour the theme may leave unset).
    std::optional<COLORREF> ReadOptionalColour(const std::wstring& key) const;
    // "x, y" and "width, height"; a missing piece reads 0.
    POINT ReadPoint(const std::wstring& key, int* found = nullptr) const;
    SIZE ReadSize(const std::wstring& key, int* found = nullptr) const;

private:
    // Reading moves the fragment's cursor, which is no part of the reader's state.
    mutable CXmlDocument fragment_;
    bool styleLoaded_ = false;
    S_XmlNodeTag stylePos_;
};
