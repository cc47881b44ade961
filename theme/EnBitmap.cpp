#include "EnBitmap.h"

#include <algorithm>

namespace {

BITMAPINFO TopDown32BitInfo(SIZE size) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(size.cx) * 4 * size.cy;
    return info;
}

size_t PixelCount(SIZE size) {
    return static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
}

RGBQUAD FillPixel(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

} // namespace

std::vector<RGBQUAD> ReadBitmapPixels(HBITMAP bitmap, SIZE size) {
    std::vector<RGBQUAD> pixels(PixelCount(size));
    BITMAPINFO info = TopDown32BitInfo(size);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != size.cy) {
        pixels.clear();
    }
    return pixels;
}

bool CEnBitmap::ProcessImage(const std::vector<const C32BitImageProcessor*>& processors) {
    if (!IsLoaded()) {
        return false;
    }
    if (processors.empty()) {
        return true;
    }
    SIZE size = GetSize();
    SIZE largest = size;
    for (const C32BitImageProcessor* processor : processors) {
        const SIZE out = processor->CalcDestSize(size);
        largest.cx = std::max(largest.cx, out.cx);
        largest.cy = std::max(largest.cy, out.cy);
    }
    std::vector<RGBQUAD> source = ReadBitmapPixels(GetSafeHandle(), size);
    if (source.empty() || largest.cx <= 0 || largest.cy <= 0) {
        return false;
    }
    source.resize(PixelCount(largest));
    const RGBQUAD fill = FillPixel(background_);
    std::vector<RGBQUAD> destination(PixelCount(largest), fill);
    bool first = true;
    for (const C32BitImageProcessor* processor : processors) {
        if (!first) {
            source = destination;
            std::fill(destination.begin(), destination.end(), fill);
        }
        first = false;
        const SIZE out = processor->CalcDestSize(size);
        if (!processor->ProcessPixels(source.data(), size, destination.data(), out)) {
            return false;
        }
        size = out;
    }
    BITMAPINFO info = TopDown32BitInfo(size);
    HDC screen = GetDC(nullptr);
    HBITMAP result = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const bool written = result && SetDIBits(screen, result, 0, size.cy, destination.data(), &info,
                                             DIB_RGB_COLORS) == size.cy;
    ReleaseDC(nullptr, screen);
    if (!written) {
        if (result) {
            DeleteObject(result);
        }
        return false;
    }
    Attach(result);
    return true;
}

bool CEnBitmap::BrightenImage(COLORREF mask) {
    CImageHigh brighten(0.04f);
    brighten.SetMaskColour(mask);
    return ProcessImage({&brighten, &brighten});
}

bool CEnBitmap::GrayImage(COLORREF mask) {
    CImageGrayer grey;
    grey.SetMaskColour(mask);
    CImageHigh brighten(0.08f);
    brighten.SetMaskColour(mask);
    return ProcessImage({&grey, &brighten, &brighten, &brighten});
}
