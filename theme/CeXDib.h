// CCeXDib: a palette image in memory (header, palette and bottom-up pixel rows in one block),
// drawn through a device-independent section that is made on the first draw. The hover button
// keeps its shaded faces in 8-bit images of this kind.
//
//   CCeXDib face;
//   face.Create(80, 24, 8);
//   face.SetPaletteIndex(0, 255, 255, 255);
//   face.GetBits()[0] = 0;                       // bottom-left pixel
//   face.DrawRounded(dc, 0, 0, 12, 12);
//
// Without a successful Create every pixel and palette operation does nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CCeXDib {
public:
    CCeXDib() = default;
    virtual ~CCeXDib();
    CCeXDib(const CCeXDib&) = delete;
    CCeXDib& operator=(const CCeXDib&) = delete;

    // Frees what the image held and makes a new one of 1, 4, 8 or more bits per pixel; the
    // palette and pixels start at zero. False (holding nothing) for a size that cannot be held.
    bool Create(int width, int height, int bitCount);
    // index is taken modulo 256; ignored at or past the palette's entry count.
    void SetPaletteIndex(int index, BYTE red, BYTE green, BYTE blue);
    // Moves every palette entry toward colour by percent (above 100 counts as 100).
    void BlendPalette(COLORREF colour, int percent);
    RGBQUAD GetPaletteEntry(int index) const;

    // The pixel rows (bottom row first), null without an image.
    BYTE* GetBits();
    const BYTE* GetBits() const;
    int GetWidth() const { return header_.biWidth; }
    int GetHeight() const { return header_.biHeight; }
    int GetBitCount() const { return header_.biBitCount; }
    int GetLineWidth() const { return stride_; }
    int GetPaletteSize() const { return paletteEntries_ * static_cast<int>(sizeof(RGBQUAD)); }
    int GetSize() const;
    bool IsValid() const { return !block_.empty(); }

    // Fills the rounded rectangle (x, y, width - 1, height - 1) of dc with the image.
    void DrawRounded(HDC dc, int x, int y, int cornerWidth, int cornerHeight);
    // Becomes a copy of other (nothing when other holds no image).
    void Clone(const CCeXDib& other);
    // Frees the section and the block.
    void Clear();

private:
    bool EnsureSection();
    BITMAPINFOHEADER* BlockHeader();
    RGBQUAD* Palette();

    std::vector<uint8_t> block_;
    BITMAPINFOHEADER header_ = {};
    int stride_ = 0;
    WORD paletteEntries_ = 0;
    HBITMAP section_ = nullptr;
    void* sectionBits_ = nullptr;
};
