// Per-pixel processors over 32-bit top-down pixel buffers (blue, green, red, spare byte), chained
// by CEnBitmap::ProcessImage. A pixel of the mask colour passes every processor unchanged, so a
// transparent colour stays transparent.
#pragma once

#include <windows.h>

class C32BitImageProcessor {
public:
    virtual ~C32BitImageProcessor() = default;

    void SetMaskColour(BYTE red, BYTE green, BYTE blue);
    void SetMaskColour(COLORREF colour) {
        SetMaskColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    }

    // The size of the output for an input of this size; every processor here keeps it.
    virtual SIZE CalcDestSize(SIZE source) const { return source; }
    // Writes the output of source (sourceSize) into destination (destinationSize). The base
    // copies the pixels.
    virtual bool ProcessPixels(const RGBQUAD* source, SIZE sourceSize, RGBQUAD* destination,
                               SIZE destinationSize) const;

protected:
    bool IsMasked(const RGBQUAD& pixel) const;

private:
    bool hasMask_ = false;
    BYTE maskRed_ = 0;
    BYTE maskGreen_ = 0;
    BYTE maskBlue_ = 0;
};

// Moves each pixel's luminance by a step (positive brightens, negative darkens) within 0 to 1.
class CImageHigh : public C32BitImageProcessor {
public:
    explicit CImageHigh(float step) : step_(step) {}
    bool ProcessPixels(const RGBQUAD* source, SIZE sourceSize, RGBQUAD* destination,
                       SIZE destinationSize) const override;

private:
    float step_;
};

// Turns each pixel grey: (blue + 6 green + 3 red) / 10.
class CImageGrayer : public C32BitImageProcessor {
public:
    bool ProcessPixels(const RGBQUAD* source, SIZE sourceSize, RGBQUAD* destination,
                       SIZE destinationSize) const override;
};
