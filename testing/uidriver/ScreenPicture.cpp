/*
 * Copies an area of the screen into a 32-bit, top-down DIB section owned by CScreenPicture, whose
 * pixel memory is then read directly to compare two pictures, to judge whether a window is shown,
 * or to copy the pixels out. The constructor blits from the screen DC into a memory DC holding the
 * bitmap; a failed step leaves captured_ false, and every reader then treats the picture as empty.
 * LoadPicture converts a bitmap file into the same pixel format.
 */
#include "ScreenPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace uidriver {
namespace {

constexpr WORD kBitsPerPixel = 32;
// Masks off the top byte, so only colour is compared, never alpha.
constexpr std::uint32_t kRgb = 0x00FFFFFF;
// A row of the picture at least nine tenths black is the display's empty area, not a window.
constexpr size_t kBlackShareLimit = 9;
// Compared by multiplying, not dividing: at width 200, 180 black pixels give 1800 >= 1800, so the
// row counts as empty.
constexpr size_t kBlackShareDivisor = 10;

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// The format of every picture here: 32 bits a pixel, the top row first.
BITMAPINFO TopDownFormat(int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 comes first in memory.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = kBitsPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

} // namespace

CScreenPicture::CScreenPicture(const RECT& area)
    : width_(area.right - area.left), height_(area.bottom - area.top) {
    const BITMAPINFO format = TopDownFormat(width_, height_);
    HDC screen = GetDC(nullptr);
    MemoryDc memory(CreateCompatibleDC(screen));
    // pixels_ points into memory that the DIB section owns; it stays valid only while bitmap_
    // holds it.
    bitmap_.reset(CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels_, nullptr, 0));
    if (memory && bitmap_) {
        // BitBlt needs the bitmap selected into a DC; the previous object is put back before the
        // memory DC is deleted.
        HGDIOBJ previous = SelectObject(memory.get(), bitmap_.get());
        captured_ = BitBlt(memory.get(), 0, 0, width_, height_, screen, area.left, area.top,
                           SRCCOPY) != FALSE;
        SelectObject(memory.get(), previous);
        // Finishes pending GDI work before pixels_ is read directly.
        GdiFlush();
    }
    ReleaseDC(nullptr, screen);
}

size_t CScreenPicture::PixelCount() const {
    // Zero for a failed capture, which makes SameAs, ShowsAWindow and Pixels treat it as empty.
    return captured_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) : 0;
}

bool CScreenPicture::SameAs(const CScreenPicture& other) const {
    // The sizes are compared first, so both buffers hold PixelCount() pixels.
    return captured_ && other.captured_ && width_ == other.width_ && height_ == other.height_ &&
           std::memcmp(pixels_, other.pixels_, PixelCount() * sizeof(std::uint32_t)) == 0;
}

bool CScreenPicture::ShowsAWindow() const {
    const auto* pixel = static_cast<const std::uint32_t*>(pixels_);
    const size_t count = PixelCount();
    if (count == 0) {
        return false;
    }
    const auto width = static_cast<size_t>(width_);
    // count is a multiple of width, so the step lands exactly on the end.
    for (const std::uint32_t* row = pixel; row != pixel + count; row += width) {
        const auto black = static_cast<size_t>(
            std::count_if(row, row + width, [](std::uint32_t p) { return (p & kRgb) == 0; }));
        if (black * kBlackShareDivisor >= width * kBlackShareLimit) {
            return false;
        }
    }
    return std::any_of(pixel, pixel + count, [first = pixel[0]](std::uint32_t p) {
        return (p & kRgb) != (first & kRgb);
    });
}

PixelImage CScreenPicture::Pixels() const {
    PixelImage image;
    if (PixelCount() == 0) {
        return image;
    }
    const auto* pixel = static_cast<const std::uint32_t*>(pixels_);
    image.width = width_;
    image.height = height_;
    image.pixels.assign(pixel, pixel + PixelCount());
    return image;
}

PixelImage LoadPicture(const std::wstring& path) {
    PixelImage image;
    HANDLE loaded = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                               LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (loaded == nullptr) {
        return image;
    }
    auto* bitmap = static_cast<HBITMAP>(loaded);
    BITMAP size{};
    if (GetObjectW(bitmap, sizeof(size), &size) != 0 && size.bmWidth > 0 && size.bmHeight > 0) {
        BITMAPINFO format = TopDownFormat(size.bmWidth, size.bmHeight);
        std::vector<std::uint32_t> pixels(static_cast<size_t>(size.bmWidth) * size.bmHeight);
        HDC screen = GetDC(nullptr);
        // Fewer rows copied than the height leaves the image empty.
        if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), pixels.data(), &format,
                      DIB_RGB_COLORS) == size.bmHeight) {
            image = {size.bmWidth, size.bmHeight, std::move(pixels)};
        }
        ReleaseDC(nullptr, screen);
    }
    DeleteObject(bitmap);
    return image;
}

} // namespace uidriver
