/*
 * Converts lazily between RGB bytes and HLS floats: each getter first brings its own form up to
 * date. SetLuminance computes HLS from the current RGB before marking RGB stale. The next red,
 * green or blue read then rebuilds them from the new luminance with the old hue and saturation.
 */
#include "HlsColour.h"

#include <algorithm>

namespace {

constexpr float kFullCircle = 360.0f;

// One component from the two HLS helper values and a hue shifted into place.
float HueToComponent(float m1, float m2, float hue) {
    // Shifts by a single turn only, so hue must lie between -360 and 720; EnsureRgb passes hue
    // plus or minus 120.
    if (hue > kFullCircle) {
        hue -= kFullCircle;
    } else if (hue < 0) {
        hue += kFullCircle;
    }
    if (hue < 60) {
        return m1 + (m2 - m1) * hue / 60;
    }
    if (hue < 180) {
        return m2;
    }
    if (hue < 240) {
        return m1 + (m2 - m1) * (240 - hue) / 60;
    }
    return m1;
}

BYTE ToByte(float component) {
    // Truncates rather than rounds: 0.5 becomes 127.
    return static_cast<BYTE>(component * 255);
}

} // namespace

BYTE HlsColour::GetRed() {
    EnsureRgb();
    return red_;
}

BYTE HlsColour::GetGreen() {
    EnsureRgb();
    return green_;
}

BYTE HlsColour::GetBlue() {
    EnsureRgb();
    return blue_;
}

float HlsColour::GetHue() {
    EnsureHls();
    return hue_;
}

float HlsColour::GetSaturation() {
    EnsureHls();
    return saturation_;
}

float HlsColour::GetLuminance() {
    EnsureHls();
    return luminance_;
}

void HlsColour::SetLuminance(float luminance) {
    EnsureHls();
    luminance_ = luminance;
    rgbValid_ = false;
}

void HlsColour::EnsureHls() {
    if (hlsValid_) {
        return;
    }
    const float maxValue = std::max({red_, green_, blue_});
    const float minValue = std::min({red_, green_, blue_});
    // The mean of max and min scaled to 0..1; dividing by 510 halves the sum and divides by 255 in
    // one step.
    luminance_ = (maxValue + minValue) / 510;
    if (maxValue == minValue) {
        saturation_ = 0;
        hue_ = 0;
    } else {
        const float delta = maxValue - minValue;
        saturation_ = luminance_ <= 0.5f ? delta / (maxValue + minValue)
                                         : delta / (510 - maxValue - minValue);
        const float r = (maxValue - red_) / delta;
        const float g = (maxValue - green_) / delta;
        const float b = (maxValue - blue_) / delta;
        // When channels tie at the maximum, the later test wins. Pure red (255, 0, 0) gives (6 + 1
        // - 1) * 60 = 360, which stays 360 because only values above it wrap, and it converts back
        // to 255, 0, 0.
        if (red_ == maxValue) {
            hue_ = (6 + b - g) * 60;
        }
        if (green_ == maxValue) {
            hue_ = (2 + r - b) * 60;
        }
        if (blue_ == maxValue) {
            hue_ = (4 + g - r) * 60;
        }
        if (hue_ > kFullCircle) {
            hue_ -= kFullCircle;
        }
    }
    hlsValid_ = true;
}

void HlsColour::EnsureRgb() {
    if (rgbValid_) {
        return;
    }
    if (saturation_ == 0) {
        red_ = green_ = blue_ = ToByte(luminance_);
    } else {
        const float m2 = luminance_ <= 0.5f ? luminance_ + saturation_ * luminance_
                                            : luminance_ + saturation_ - luminance_ * saturation_;
        const float m1 = 2 * luminance_ - m2;
        red_ = ToByte(HueToComponent(m1, m2, hue_ + 120));
        green_ = ToByte(HueToComponent(m1, m2, hue_));
        blue_ = ToByte(HueToComponent(m1, m2, hue_ - 120));
    }
    rgbValid_ = true;
}
