// The shaded faces of the hover button: 8-bit images whose palette runs from white to an end
// colour and whose pixels pick a palette entry by their place on the face.
#pragma once

#include "CeXDib.h"

#include <windows.h>

#include <functional>

// The direction of a shade; any other value is noise.
enum ShadeStyle {
    kShadeNoise = 0,
    kShadeToBottom = 1, // end colour at the bottom, white at the top
    kShadeToTop = 2,    // end colour at the top
    kShadeToLeft = 3,   // end colour at the left
    kShadeToRight = 4,  // end colour at the right
};

// A source of numbers from 0 to 32767 for the noise style (the C library's rand() in the program).
using ShadeRandom = std::function<int()>;

// Makes target a width x height 8-bit image: palette entry i = ((256 - i) x white + i x end) / 256,
// blended toward end by colouring percent; granularity g (0-255) narrows the index range to
// g .. 255 - g. Nothing for an empty size.
void BuildShade(CCeXDib& target, SIZE size, int style, BYTE granularity, BYTE colouring,
                COLORREF end, const ShadeRandom& random = {});
