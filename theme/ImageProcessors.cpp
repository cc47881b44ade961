/*
 * Implements the mask test and the three pixel processors: the base copies pixels, CImageHigh
 * moves luminance through an HLS round trip, and CImageGrayer mixes the channels with fixed
 * weights. Each processor walks sourceSize.cx × sourceSize.cy pixels and writes one output pixel
 * at the same index as each input pixel, so destination is read as having the source's layout. A
 * pixel of the mask colour is copied through as it is.
 */
#include "ImageProcessors.h"

#include "HlsColour.h"

#include <algorithm>

void C32BitImageProcessor::SetMaskColour(BYTE red, BYTE green, BYTE blue) {
    hasMask_ = true;
    maskRed_ = red;
    maskGreen_ = green;
    maskBlue_ = blue;
}

bool C32BitImageProcessor::IsMasked(const RGBQUAD& pixel) const {
    return hasMask_ && pixel.rgbRed == maskRed_ && pixel.rgbGreen == maskGreen_ &&
           pixel.rgbBlue == maskBlue_;
}

bool C32BitImageProcessor::ProcessPixels(const RGBQUAD* source, SIZE sourceSize,
                                         RGBQUAD* destination, SIZE) const {
    // Relies on CalcDestSize keeping the size, so the destination holds as many pixels as the
    // source.
    std::copy_n(source, static_cast<size_t>(sourceSize.cx) * sourceSize.cy, destination);
    return true;
}

bool CImageHigh::ProcessPixels(const RGBQUAD* source, SIZE sourceSize, RGBQUAD* destination,
                               SIZE) const {
    const size_t count = static_cast<size_t>(sourceSize.cx) * sourceSize.cy;
    for (size_t i = 0; i < count; ++i) {
        const RGBQUAD& in = source[i];
        RGBQUAD& out = destination[i];
        if (IsMasked(in)) {
            out = in;
            continue;
        }
        HlsColour colour(in.rgbRed, in.rgbGreen, in.rgbBlue);
        const float luminance = colour.GetLuminance();
        // A pixel already at the limit in the step's direction keeps its luminance; otherwise it
        // is clamped, e.g. 0.9 with step 0.2 becomes min(1.1, 1) = 1.
        if (step_ > 0 && luminance < 1) {
            colour.SetLuminance(std::min(luminance + step_, 1.0f));
        } else if (step_ < 0 && luminance > 0) {
            colour.SetLuminance(std::max(luminance + step_, 0.0f));
        }
        out.rgbRed = colour.GetRed();
        out.rgbGreen = colour.GetGreen();
        out.rgbBlue = colour.GetBlue();
    }
    return true;
}

bool CImageGrayer::ProcessPixels(const RGBQUAD* source, SIZE sourceSize, RGBQUAD* destination,
                                 SIZE) const {
    const size_t count = static_cast<size_t>(sourceSize.cx) * sourceSize.cy;
    for (size_t i = 0; i < count; ++i) {
        const RGBQUAD& in = source[i];
        if (IsMasked(in)) {
            destination[i] = in;
            continue;
        }
        // Example: red 200, green 100, blue 50 gives (50 + 600 + 600) / 10 = 125; the largest sum
        // is 2550, so the result always fits a byte.
        const BYTE grey = static_cast<BYTE>((in.rgbBlue + 6 * in.rgbGreen + 3 * in.rgbRed) / 10);
        destination[i] = RGBQUAD{grey, grey, grey, 0};
    }
    return true;
}
