/*
 * Builds a shaded face: fills a 256-entry palette from white to the end colour, blends it further
 * toward that colour, then gives each pixel a palette index from its row or column for the four
 * directions, or from random numbers for noise.
 */
#include "Shade.h"

#include <cstdlib>

namespace {

constexpr int kPaletteSize = 256;
constexpr int kRandomMax = 32767;
constexpr COLORREF kShadeStart = RGB(255, 255, 255);

// A straight-line mix of start and end; index 128 with start 255 and end 0 gives 128 × 255 / 256 =
// 127.
BYTE PaletteStep(int index, BYTE start, BYTE end) {
    return static_cast<BYTE>(((kPaletteSize - index) * start + index * end) / kPaletteSize);
}

void FillPalette(CCeXDib& target, COLORREF end, BYTE colouring) {
    for (int i = 0; i < kPaletteSize; ++i) {
        target.SetPaletteIndex(i, PaletteStep(i, GetRValue(kShadeStart), GetRValue(end)),
                               PaletteStep(i, GetGValue(kShadeStart), GetGValue(end)),
                               PaletteStep(i, GetBValue(kShadeStart), GetBValue(end)));
    }
    target.BlendPalette(end, colouring);
}

// The palette index of the pixel at column x of row y (row 0 the bottom line).
int ShadeIndex(int style, int granularity, int x, int y, SIZE size, const ShadeRandom& random) {
    // k is the width of the index range left after granularity is cut from both ends; granularity
    // 8 gives k = 239, so kShadeToBottom runs from 247 on row 0 down toward 8.
    const int k = 255 - 2 * granularity;
    switch (style) {
    case kShadeToBottom:
        return (255 - granularity) - k * y / size.cy;
    case kShadeToTop:
        return k * y / size.cy + granularity;
    case kShadeToLeft:
        return (size.cx - x) * k / size.cx + granularity;
    case kShadeToRight:
        return (255 - granularity) - (size.cx - x) * k / size.cx;
    default: {
        const int spread = granularity == 0 ? 1 : 2 * granularity;
        // Example: granularity 10 gives spread 20 and a divisor of 1638, so indices fall in 118 to
        // 138; granularity 0 gives 128, or 129 only when the source returns 32767.
        return 128 + random() / (kRandomMax / spread) - granularity;
    }
    }
}

} // namespace

void BuildShade(CCeXDib& target, SIZE size, int style, BYTE granularity, BYTE colouring,
                COLORREF end, const ShadeRandom& random) {
    // An empty size returns before Create, leaving target as it was.
    if (size.cx <= 0 || size.cy <= 0 || !target.Create(size.cx, size.cy, 8)) {
        return;
    }
    FillPalette(target, end, colouring);
    // Without a given source the C library's rand() supplies the noise.
    const ShadeRandom noise = random ? random : ShadeRandom([] { return std::rand(); });
    BYTE* bits = target.GetBits();
    for (int y = 0; y < size.cy; ++y) {
        // Rows are stepped by the DIB's padded line width, not by cx.
        BYTE* row = bits + static_cast<size_t>(y) * target.GetLineWidth();
        for (int x = 0; x < size.cx; ++x) {
            row[x] = static_cast<BYTE>(ShadeIndex(style, granularity, x, y, size, noise) & 0xFF);
        }
    }
}
