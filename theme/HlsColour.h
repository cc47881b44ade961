// HlsColour: one colour kept both as red, green, blue and as hue, luminance, saturation; each
// form is computed from the other only when it is asked for after a change.
#pragma once

#include <windows.h>

class HlsColour {
public:
    explicit HlsColour(COLORREF colour)
        : red_(GetRValue(colour)), green_(GetGValue(colour)), blue_(GetBValue(colour)) {}
    HlsColour(BYTE red, BYTE green, BYTE blue) : red_(red), green_(green), blue_(blue) {}

    BYTE GetRed();
    BYTE GetGreen();
    BYTE GetBlue();
    float GetHue();
    float GetSaturation();
    float GetLuminance();
    // 0 (black) to 1 (white); hue and saturation stay.
    void SetLuminance(float luminance);

private:
    void EnsureHls();
    void EnsureRgb();

    BYTE red_;
    BYTE green_;
    BYTE blue_;
    float hue_ = 0;        // degrees, 0 to 360
    float saturation_ = 0; // 0 to 1
    float luminance_ = 0;  // 0 to 1
    bool rgbValid_ = true;
    bool hlsValid_ = false;
};
