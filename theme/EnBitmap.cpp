#include "EnBitmap.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// The most pixels a processing buffer may hold (16 MiB of 32-bit pixels, far more than a tool-bar
// strip needs): a bitmap or a processor's output beyond it is refused, not allocated.
constexpr LONG kMaxProcessedPixels = 4 * 1024 * 1024;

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

// The pixel count of a buffer for size; nothing for an empty size or one over the limit.
std::optional<size_t> BufferPixels(SIZE size) {
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxProcessedPixels / size.cy) {
        return std::nullopt;
    }
    return static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
}

// Grows (or fills an empty) buffer to count pixels, new ones of the fill colour; false when there
// is no memory for it.
bool ResizePixels(std::vector<RGBQUAD>& pixels, size_t count, RGBQUAD fill) {
    try {
        pixels.resize(count, fill);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

RGBQUAD FillPixel(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

} // namespace

std::vector<RGBQUAD> ReadBitmapPixels(HBITMAP bitmap, SIZE size) {
    const std::optional<size_t> count = BufferPixels(size);
    std::vector<RGBQUAD> pixels;
    if (!count || !ResizePixels(pixels, *count, RGBQUAD{})) {
        return {};
    }
    BITMAPINFO info = TopDown32BitInfo(size);
    CClientDC screen(nullptr);
    if (GetDIBits(screen.GetSafeHdc(), bitmap, 0, size.cy, pixels.data(), &info,
                  DIB_RGB_COLORS) != size.cy) {
        return {};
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
    // Both buffers hold the largest image of the chain; every image must fit the limit.
    SIZE size = GetSize();
    SIZE largest = size;
    for (SIZE out = size; const C32BitImageProcessor* processor : processors) {
        out = processor->CalcDestSize(out);
        if (!BufferPixels(out)) {
            return false;
        }
        largest.cx = std::max(largest.cx, out.cx);
        largest.cy = std::max(largest.cy, out.cy);
    }
    const std::optional<size_t> bufferPixels = BufferPixels(largest);
    const RGBQUAD fill = FillPixel(background_);
    std::vector<RGBQUAD> source = ReadBitmapPixels(GetSafeHandle(), size);
    std::vector<RGBQUAD> destination;
    if (!bufferPixels || source.empty() || !ResizePixels(source, *bufferPixels, fill) ||
        !ResizePixels(destination, *bufferPixels, fill)) {
        return false;
    }
    bool first = true;
    for (const C32BitImageProcessor* processor : processors) {
        if (!first) {
            source.swap(destination);
            std::fill(destination.begin(), destination.end(), fill);
        }
        first = false;
        const SIZE out = processor->CalcDestSize(size);
        if (!processor->ProcessPixels(source.data(), size, destination.data(), out)) {
            return false;
        }
        size = out;
    }
    return ReplaceWithPixels(destination, size);
}

// Writes the pixels into a new bitmap that takes the old one's place; false, keeping the old
// one, when the system cannot make it.
bool CEnBitmap::ReplaceWithPixels(const std::vector<RGBQUAD>& pixels, SIZE size) {
    BITMAPINFO info = TopDown32BitInfo(size);
    CClientDC screen(nullptr);
    CBitmap result(CreateCompatibleBitmap(screen.GetSafeHdc(), size.cx, size.cy));
    if (!result || SetDIBits(screen.GetSafeHdc(), result.get(), 0, size.cy, pixels.data(), &info,
                             DIB_RGB_COLORS) != size.cy) {
        return false;
    }
    Attach(result.release());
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
