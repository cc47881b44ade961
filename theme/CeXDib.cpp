/*
 * Keeps a device-independent bitmap in one byte block laid out as header, palette and pixel rows,
 * so the block can be handed to GDI as a BITMAPINFO. Create sizes and zero-fills the block and
 * must come first; the palette and pixel accessors then work on the block in place. DrawRounded
 * copies the pixels into a DIB section made lazily from the block and fills a rounded region with
 * it as a pattern brush. Clear releases the section and empties everything.
 */
#include "CeXDib.h"

#include "ui/UiHandles.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPaletteModulo = 256;
// Above this an image of the hover button's kind is surely a mistake, not a face.
constexpr int64_t kLargestImageBytes = 64 * 1024 * 1024;

WORD PaletteEntriesFor(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

} // namespace

CCeXDib::~CCeXDib() {
    Clear();
}

bool CCeXDib::Create(int width, int height, int bitCount) {
    Clear();
    if (width <= 0 || height <= 0 || bitCount <= 0 || bitCount > 32) {
        return false;
    }
    // Rows are padded to whole 32-bit words and computed in 64 bits, so huge sizes cannot overflow
    // before the limit check. For example, width 10 at 4 bits gives (40 + 31) / 32 = 2 words,
    // which is 8 bytes a row.
    const int64_t stride = ((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4;
    const int64_t imageSize = stride * height;
    if (imageSize > kLargestImageBytes) {
        return false;
    }
    stride_ = static_cast<int>(stride);
    paletteEntries_ = PaletteEntriesFor(bitCount);
    header_.biSize = sizeof(BITMAPINFOHEADER);
    header_.biWidth = width;
    header_.biHeight = height;
    header_.biPlanes = 1;
    header_.biBitCount = static_cast<WORD>(bitCount);
    header_.biCompression = BI_RGB;
    header_.biSizeImage = static_cast<DWORD>(imageSize);
    block_.assign(static_cast<size_t>(GetSize()), 0);
    std::memcpy(block_.data(), &header_, sizeof(header_));
    return true;
}

int CCeXDib::GetSize() const {
    return static_cast<int>(header_.biSize + header_.biSizeImage) + GetPaletteSize();
}

BITMAPINFOHEADER* CCeXDib::BlockHeader() {
    return reinterpret_cast<BITMAPINFOHEADER*>(block_.data());
}

RGBQUAD* CCeXDib::Palette() {
    return reinterpret_cast<RGBQUAD*>(block_.data() + sizeof(BITMAPINFOHEADER));
}

void CCeXDib::SetPaletteIndex(int index, BYTE red, BYTE green, BYTE blue) {
    // The index wraps into 0..255 first, also for negatives: -1 becomes 255 and 257 becomes 1.
    // Entries past this depth's palette, such as 255 at 4 bits, are then ignored.
    const int entry = ((index % kPaletteModulo) + kPaletteModulo) % kPaletteModulo;
    if (!IsValid() || entry >= paletteEntries_) {
        return;
    }
    Palette()[entry] = RGBQUAD{blue, green, red, 0};
}

RGBQUAD CCeXDib::GetPaletteEntry(int index) const {
    if (!IsValid() || index < 0 || index >= paletteEntries_) {
        // Unlike SetPaletteIndex, this does not wrap: any out-of-range index yields an all-zero
        // entry.
        return RGBQUAD{};
    }
    RGBQUAD entry;
    std::memcpy(&entry, block_.data() + sizeof(BITMAPINFOHEADER) + index * sizeof(RGBQUAD),
                sizeof(entry));
    return entry;
}

void CCeXDib::BlendPalette(COLORREF colour, int percent) {
    if (!IsValid()) {
        return;
    }
    const int p = std::clamp(percent, 0, 100);
    auto blend = [p](BYTE entry, BYTE toward) {
        // Integer division truncates the blend: entry 200 moved toward 0 at 25 percent gives 200 *
        // 75 / 100 = 150.
        return static_cast<BYTE>((entry * (100 - p) + toward * p) / 100);
    };
    RGBQUAD* palette = Palette();
    for (int i = 0; i < paletteEntries_; ++i) {
        palette[i].rgbBlue = blend(palette[i].rgbBlue, GetBValue(colour));
        palette[i].rgbGreen = blend(palette[i].rgbGreen, GetGValue(colour));
        palette[i].rgbRed = blend(palette[i].rgbRed, GetRValue(colour));
    }
}

BYTE* CCeXDib::GetBits() {
    return IsValid() ? block_.data() + sizeof(BITMAPINFOHEADER) + GetPaletteSize() : nullptr;
}

const BYTE* CCeXDib::GetBits() const {
    return IsValid() ? block_.data() + sizeof(BITMAPINFOHEADER) + GetPaletteSize() : nullptr;
}

bool CCeXDib::EnsureSection() {
    // The section is made once and reused until Clear; Create calls Clear, so a new size gets a
    // new section.
    if (section_) {
        return true;
    }
    // The palette directly follows the header in the block, so the header pointer serves as a full
    // BITMAPINFO.
    section_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(BlockHeader()),
                                DIB_RGB_COLORS, &sectionBits_, nullptr, 0);
    if (section_ && !sectionBits_) {
        DeleteObject(section_);
        section_ = nullptr;
    }
    return section_ != nullptr;
}

void CCeXDib::DrawRounded(HDC dc, int x, int y, int cornerWidth, int cornerHeight) {
    if (!IsValid() || !EnsureSection()) {
        return;
    }
    std::memcpy(sectionBits_, GetBits(), header_.biSizeImage);
    GdiFlush();
    CRgn region(CreateRoundRectRgn(x, y, GetWidth() - 1, GetHeight() - 1, cornerWidth,
                                   cornerHeight));
    CBrush brush(CreatePatternBrush(section_));
    if (region && brush) {
        FillRgn(dc, region.get(), brush.get());
    }
}

void CCeXDib::Clone(const CCeXDib& other) {
    if (!other.IsValid() || !Create(other.GetWidth(), other.GetHeight(), other.GetBitCount())) {
        return;
    }
    // Create has already sized the block to match, so this copies header, palette and pixels. An
    // invalid source leaves this image unchanged, while a failed Create leaves it cleared.
    block_ = other.block_;
}

void CCeXDib::Clear() {
    if (section_) {
        DeleteObject(section_);
        section_ = nullptr;
        sectionBits_ = nullptr;
    }
    block_.clear();
    header_ = {};
    stride_ = 0;
    paletteEntries_ = 0;
}
