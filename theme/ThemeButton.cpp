/*
 * Reads a button's theme fragment and turns its values into CHyperButtonEx settings: round
 * corners, bold caption, up, over and down shades sharing one style and granularity, font and text
 * colours, then repaints the button.
 */
#include "ThemeButton.h"

#include <algorithm>

namespace {

constexpr int kRoundCorner = 12;
constexpr int kSmallestFontSize = 8;
constexpr int kThemeFontWeight = 500;

// Keeps the low byte only, so 300 becomes 44.
BYTE Byte(int value) {
    return static_cast<BYTE>(value);
}

} // namespace

void CThemeButton::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    // The shades are built at the window's present size, so without a window nothing past reading
    // the fragment is applied.
    if (!GetSafeHwnd() || ReadInt(L"OwnerDraw") == 0) {
        return;
    }
    SetOwnerDraw(true);
    const int round = ReadInt(L"bIsRound");
    const int shadeStyle = ReadInt(L"ShadeStyle");
    const int granularity = ReadInt(L"Granularity");
    const int highlight = ReadInt(L"Highlight");
    const int upColouring = ReadInt(L"upColoring");
    const int downColouring = ReadInt(L"downColoring");
    const int overColouring = ReadInt(L"overColoring");
    if (round == 1) {
        SetRoundCorners(kRoundCorner, kRoundCorner);
    }
    if (ReadInt(L"FontBold") == 1) {
        SetBold(true);
    }
    const COLORREF upShade = ReadColour(L"upShadeColor");
    const COLORREF downShade = ReadColour(L"downShadeColor");
    COLORREF overShade = ReadColour(L"overShadeColor");
    // A value of 0 counts as unset, so a black over shade cannot be chosen and the up colour is
    // used instead.
    if (overShade == 0) {
        overShade = upShade;
    }
    SetUpShade(shadeStyle, Byte(granularity), Byte(highlight), Byte(upColouring), upShade);
    SetOverShade(shadeStyle, Byte(granularity), Byte(highlight), Byte(overColouring), overShade);
    SetDownShade(shadeStyle, Byte(granularity), Byte(highlight), Byte(downColouring), downShade);
    // Sizes below 8 become 8, e.g. 6 gives 8.
    const int fontSize = std::max(ReadInt(L"FontSize"), kSmallestFontSize);
    SetTextFont(ReadString(L"Font"), fontSize, kThemeFontWeight, 0);
    SetTextColour(ReadColour(L"FontColor"));
    SetHoverTextColour(ReadColour(L"FFontColor"));
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}
