// CEnBitmap: a theme bitmap that can be run through a chain of pixel processors, as the tool bar
// does to make its normal (brightened) and disabled (grey) images from one strip.
//
//   CEnBitmap strip;
//   strip.Load(L"ThemeFile\\PbTools.bmp");
//   strip.GrayImage(RGB(255, 0, 255));   // magenta stays magenta: the transparent colour
#pragma once

#include "ImageProcessors.h"
#include "ThemeBitmap.h"

#include <vector>

class CEnBitmap : public CThemeBitmap {
public:
    // background: the colour the processing buffers start out filled with.
    explicit CEnBitmap(COLORREF background = 0) : background_(background) {}

    // Runs the processors in order, each on the output of the one before; the result replaces
    // the bitmap. False, keeping the bitmap, without a bitmap, when a step fails, when an image
    // would need a buffer over 4 Mi pixels, or when memory or the system's bitmaps run out; an
    // empty list succeeds and changes nothing.
    bool ProcessImage(const std::vector<const C32BitImageProcessor*>& processors);
    // Luminance +0.04, twice.
    bool BrightenImage(COLORREF mask);
    // Grey, then luminance +0.08 three times.
    bool GrayImage(COLORREF mask);

private:
    bool ReplaceWithPixels(const std::vector<RGBQUAD>& pixels, SIZE size);

    COLORREF background_;
};

// The bitmap's pixels as a 32-bit top-down buffer; empty when they cannot be read or there would
// be more than 4 Mi of them.
std::vector<RGBQUAD> ReadBitmapPixels(HBITMAP bitmap, SIZE size);
