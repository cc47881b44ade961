// The look a themed grid hands to its cells: header and highlight gradients and two fonts. A grid
// copies its block into each cell before the cell draws, prints or is copied, but only when the
// block's owner-draw flag is set; otherwise cells draw with the plain system colours. The themed
// grid fills the block from the program's theme; any other grid leaves it empty.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct GridRgb_s {
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;

    // Composed from the low bytes of the three components.
    COLORREF ToColour() const {
        return RGB(Red & 0xFF, Green & 0xFF, Blue & 0xFF);
    }
};

struct GridFontSpec_s {
    std::wstring Face;
    int32_t Size = 0;   // the font's height
    int32_t Weight = 0;
    int32_t Italic = 0; // only the low byte counts
};

struct GridTheme_s {
    GridRgb_s HeaderFrom;
    GridRgb_s HeaderTo;
    GridRgb_s HighlightFrom;
    GridRgb_s HighlightTo;
    GridFontSpec_s HeaderFont;
    GridFontSpec_s CellFont;
    uint8_t OwnerDraw = 0;
};
