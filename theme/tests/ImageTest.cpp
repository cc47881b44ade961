/*
 * Tests the colour and image helpers: HlsColour conversions, the one-pixel processors with and
 * without a mask colour, CEnBitmap greying, brightening and refusing output sizes it cannot hold,
 * CCeXDib geometry and palettes, and the index patterns BuildShade writes for each style. Pixel
 * and ColourOf turn COLORREF into RGBQUAD and back, so processor output and bitmap reads compare
 * as COLORREF. MakeStrip builds the one-row device bitmaps that the CEnBitmap tests attach and
 * read back.
 */
#include "CeXDib.h"
#include "EnBitmap.h"
#include "HlsColour.h"
#include "ImageProcessors.h"
#include "Shade.h"
#include "ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each colour is checked in both directions: first RGB to hue, saturation and luminance, then back
// to RGB, which must come within 1 per channel. For grey 128 the luminance is (128 + 128) / 510,
// about 0.502.
TEST(HlsColour, ConvertsBothWays) {
    struct Case {
        COLORREF colour;
        float hue;
        float saturation;
        float luminance;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), 0, 0, 0},
        {RGB(255, 255, 255), 0, 0, 1},
        {RGB(255, 0, 0), 360, 1, 0.5f}, // red as max gives 6 x 60, kept at 360
        {RGB(0, 255, 0), 120, 1, 0.5f},
        {RGB(0, 0, 255), 240, 1, 0.5f},
        {RGB(128, 128, 128), 0, 0, 256.0f / 510},
    };
    for (const Case& c : cases) {
        HlsColour colour(c.colour);
        EXPECT_NEAR(colour.GetHue(), c.hue, 0.01) << std::hex << c.colour;
        EXPECT_NEAR(colour.GetSaturation(), c.saturation, 0.01) << std::hex << c.colour;
        EXPECT_NEAR(colour.GetLuminance(), c.luminance, 0.01) << std::hex << c.colour;
        // Writing back the luminance it already has lets the red, green and blue reads below test
        // the way back from hue, saturation and luminance.
        colour.SetLuminance(colour.GetLuminance());
        EXPECT_NEAR(colour.GetRed(), GetRValue(c.colour), 1);
        EXPECT_NEAR(colour.GetGreen(), GetGValue(c.colour), 1);
        EXPECT_NEAR(colour.GetBlue(), GetBValue(c.colour), 1);
    }
}

// RGBQUAD holds blue, green, red and a reserved byte, the reverse of RGB(). The reserved byte is
// set to 0.
RGBQUAD Pixel(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// The reserved byte is dropped, so only the three channels take part in a comparison.
COLORREF ColourOf(const RGBQUAD& pixel) {
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

// Runs the processor over one pixel, with equal 1 x 1 source and destination sizes. The
// destination starts zeroed, and the colour is returned even when ProcessPixels fails, which is
// then recorded as a test failure.
COLORREF RunOne(const C32BitImageProcessor& processor, COLORREF in) {
    const RGBQUAD source = Pixel(in);
    RGBQUAD destination = {};
    EXPECT_TRUE(processor.ProcessPixels(&source, SIZE{1, 1}, &destination, SIZE{1, 1}));
    return ColourOf(destination);
}

TEST(ImageProcessors, PixelStepsAndTheMaskColour) {
    // Only brighten and grey get the mask colour; darken and the unnamed CImageGrayer() in the
    // last case have none. Unmasked magenta goes through the grey weights: (255 x 3 + 0 x 6 + 255)
    // / 10 = 102.
    CImageHigh brighten(0.04f);
    brighten.SetMaskColour(kMagenta);
    CImageHigh darken(-0.5f);
    CImageGrayer grey;
    grey.SetMaskColour(kMagenta);
    struct Case {
        const char* name;
        const C32BitImageProcessor& processor;
        COLORREF in;
        COLORREF out;
    };
    const Case cases[] = {
        {"white stays white", brighten, RGB(255, 255, 255), RGB(255, 255, 255)},
        {"black becomes dark grey", brighten, RGB(0, 0, 0), RGB(10, 10, 10)},
        {"magenta passes brightening", brighten, kMagenta, kMagenta},
        {"darkening stops at black", darken, RGB(40, 40, 40), RGB(0, 0, 0)},
        {"grey weights", grey, RGB(100, 50, 20), RGB(62, 62, 62)}, // (20 + 300 + 300) / 10
        {"magenta passes grey", grey, kMagenta, kMagenta},
        {"no mask: magenta turns grey", CImageGrayer(), kMagenta, RGB(102, 102, 102)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunOne(c.processor, c.in), c.out) << c.name;
    }
}

// A 24-bit bitmap of the pixels (left to right), made as the theme's bitmaps are.
HBITMAP MakeStrip(const std::vector<COLORREF>& colours) {
    // The bitmap is compatible with the screen DC and is selected into a memory DC only while its
    // pixels are set one by one, left to right on its single row. The caller owns the returned
    // handle.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(colours.size()), 1);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (size_t i = 0; i < colours.size(); ++i) {
        SetPixel(memory, static_cast<int>(i), 0, colours[i]);
    }
    // The bitmap is selected out before the DC is deleted, because a GDI bitmap can be selected
    // into only one DC at a time and the caller must be free to use it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// The strip is transparent magenta, black and a red. Greying must leave pixel 0 exactly magenta,
// give black equal channels above 0, and make the red grey. Brightening must keep the magenta and
// raise the black.
TEST(EnBitmap, GreyAndBrightImagesKeepTheTransparentColour) {
    const std::vector<COLORREF> strip = {kMagenta, RGB(0, 0, 0), RGB(200, 40, 40)};
    CEnBitmap disabled(RGB(255, 255, 255));
    disabled.Attach(MakeStrip(strip));
    ASSERT_TRUE(disabled.GrayImage(kMagenta));
    // The size check guards the indexing into pixels below.
    std::vector<RGBQUAD> pixels = ReadBitmapPixels(disabled.GetSafeHandle(), SIZE{3, 1});
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(ColourOf(pixels[0]), kMagenta);
    EXPECT_EQ(pixels[1].rgbRed, pixels[1].rgbGreen);
    EXPECT_GT(pixels[1].rgbRed, 0); // brightened after greying
    EXPECT_EQ(pixels[2].rgbRed, pixels[2].rgbBlue);

    CEnBitmap normal(RGB(255, 255, 255));
    normal.Attach(MakeStrip(strip));
    ASSERT_TRUE(normal.BrightenImage(kMagenta));
    pixels = ReadBitmapPixels(normal.GetSafeHandle(), SIZE{3, 1});
    EXPECT_EQ(ColourOf(pixels[0]), kMagenta);
    EXPECT_GT(pixels[1].rgbRed, 0);
}

// A processor whose output has a size of its choosing.
class SizedProcessor : public C32BitImageProcessor {
public:
    // Only CalcDestSize is overridden, so ProcessImage gets an output size that the test picks,
    // and the pixel work is inherited.
    explicit SizedProcessor(SIZE out) : out_(out) {}
    SIZE CalcDestSize(SIZE) const override { return out_; }

private:
    SIZE out_;
};

// Every size here must be refused before the bitmap is replaced. 4097 x 1024 is 4,195,328 pixels,
// just over 4 Mi (4,194,304). 0x10000 squared is 2^32, beyond a 32-bit count. A zero or negative
// width gives no image. After a refusal, the handle must still be the original and its third pixel
// must be unchanged.
TEST(EnBitmap, AnImageThatCannotBeHeldIsRefusedAndTheBitmapKept) {
    struct Case {
        const char* name;
        SIZE out;
    };
    const Case cases[] = {
        {"over 4 Mi pixels", {4097, 1024}},
        {"a pixel count beyond any buffer", {0x10000, 0x10000}},
        {"no width", {0, 16}},
        {"a negative width", {-3, 1}},
    };
    const std::vector<COLORREF> strip = {kMagenta, RGB(0, 0, 0), RGB(200, 40, 40)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh CEnBitmap and strip for each case, so one case cannot leave a replaced bitmap
        // for the next.
        CEnBitmap bitmap;
        HBITMAP original = MakeStrip(strip);
        bitmap.Attach(original);
        const SizedProcessor processor(c.out);
        EXPECT_FALSE(bitmap.ProcessImage({&processor}));
        EXPECT_EQ(bitmap.GetSafeHandle(), original);
        const std::vector<RGBQUAD> pixels = ReadBitmapPixels(original, SIZE{3, 1});
        ASSERT_EQ(pixels.size(), 3u);
        EXPECT_EQ(ColourOf(pixels[2]), RGB(200, 40, 40));
    }
}

// Greying with no bitmap attached fails. An empty processor chain succeeds and keeps the same
// handle, and loading a path that does not exist fails.
TEST(EnBitmap, WithoutBitmapProcessingFailsAndAnEmptyChainChangesNothing) {
    CEnBitmap none;
    EXPECT_FALSE(none.GrayImage(kMagenta));
    CEnBitmap one;
    one.Attach(MakeStrip({RGB(1, 2, 3)}));
    HBITMAP before = one.GetSafeHandle();
    EXPECT_TRUE(one.ProcessImage({}));
    EXPECT_EQ(one.GetSafeHandle(), before);
    EXPECT_FALSE(none.Load(L"Z:\\no\\such\\file.bmp"));
}

TEST(CeXDib, GeometryPaletteAndBlending) {
    CCeXDib image;
    EXPECT_EQ(image.GetBits(), nullptr);
    image.SetPaletteIndex(0, 1, 2, 3); // no image: nothing happens
    ASSERT_TRUE(image.Create(10, 3, 8));
    EXPECT_EQ(image.GetLineWidth(), 12); // rows padded to 4 bytes
    EXPECT_EQ(image.GetPaletteSize(), 1024);
    // The total is the 40-byte header, the 1024-byte palette of 256 four-byte entries, and 3 rows
    // of 12 bytes.
    EXPECT_EQ(image.GetSize(), 40 + 1024 + 36);

    // 300 - 256 = 44, so entry 44 takes the colour.
    image.SetPaletteIndex(300, 10, 20, 30); // 300 modulo 256
    EXPECT_EQ(image.GetPaletteEntry(44).rgbRed, 10);
    EXPECT_EQ(image.GetPaletteEntry(44).rgbBlue, 30);

    CCeXDib copy;
    // Clone copies the palette, and the check near the end shows that later blending of image
    // leaves copy untouched.
    copy.Clone(image);
    EXPECT_EQ(copy.GetPaletteEntry(44).rgbGreen, 20);

    image.SetPaletteIndex(1, 200, 100, 0);
    image.BlendPalette(RGB(0, 0, 100), 150); // above 100 counts as 100
    EXPECT_EQ(image.GetPaletteEntry(1).rgbRed, 0);
    EXPECT_EQ(image.GetPaletteEntry(1).rgbBlue, 100);
    // Entry 1 is now (0, 0, 100). Blending 25 percent toward red 200: red 0 + 200 x 25 / 100 = 50,
    // and blue 100 - 100 x 25 / 100 = 75.
    image.BlendPalette(RGB(200, 0, 0), 25);
    EXPECT_EQ(image.GetPaletteEntry(1).rgbRed, 50);
    EXPECT_EQ(image.GetPaletteEntry(1).rgbBlue, 75);

    CCeXDib twoColour;
    // At 1 bit, 9 pixels take 2 bytes, padded to 4. The palette has only entries 0 and 1.
    ASSERT_TRUE(twoColour.Create(9, 1, 1));
    twoColour.SetPaletteIndex(2, 1, 1, 1); // past the two entries: ignored
    EXPECT_EQ(twoColour.GetPaletteEntry(2).rgbRed, 0);
    EXPECT_EQ(twoColour.GetLineWidth(), 4);

    EXPECT_EQ(copy.GetPaletteEntry(44).rgbGreen, 20); // a copy, not a view
    // A failed Create leaves the object without an image, even though a Clone had filled it.
    EXPECT_FALSE(copy.Create(0, 5, 8));
    EXPECT_FALSE(copy.IsValid());
}

// Reads an 8-bit palette index. Rows are stored bottom-up, so row 0 is the bottom line, and the
// offset uses the padded line width. This only holds for 8-bit images.
int IndexAt(const CCeXDib& image, int x, int rowFromBottom) {
    return image.GetBits()[rowFromBottom * image.GetLineWidth() + x];
}

// The same object is rebuilt by the second BuildShade call. Only the blend value changes between
// the two calls.
TEST(Shade, PaletteRunsFromWhiteToTheEndColour) {
    CCeXDib shade;
    BuildShade(shade, SIZE{4, 4}, kShadeToBottom, 0, 0, RGB(0, 0, 0));
    EXPECT_EQ(shade.GetPaletteEntry(0).rgbRed, 255);
    EXPECT_EQ(shade.GetPaletteEntry(128).rgbRed, 127);
    EXPECT_EQ(shade.GetPaletteEntry(255).rgbRed, 0); // 255 / 256 of the way
    BuildShade(shade, SIZE{4, 4}, kShadeToBottom, 0, 50, RGB(0, 0, 0));
    EXPECT_EQ(shade.GetPaletteEntry(0).rgbRed, 127); // blended half-way toward black
}

// Each case uses a 10 x 10 shade toward blue and reads one index. With integer division, the
// bottom-style row 9 is 255 - 229 = 26, the top style with granularity 10 at row 5 is 117 + 10 =
// 127, and the left style at x 9 is 25.
TEST(Shade, StylesPlaceTheEndColour) {
    struct Case {
        int style;
        int granularity;
        int x, row; // row 0 is the bottom line
        int index;
    };
    const Case cases[] = {
        {kShadeToBottom, 0, 0, 0, 255},  {kShadeToBottom, 0, 0, 9, 255 - 255 * 9 / 10},
        {kShadeToTop, 0, 0, 0, 0},       {kShadeToTop, 10, 0, 5, 235 * 5 / 10 + 10},
        {kShadeToLeft, 0, 0, 0, 255},    {kShadeToLeft, 0, 9, 0, 255 / 10},
        {kShadeToRight, 0, 0, 0, 0},     {kShadeToRight, 20, 9, 0, 235 - 215 / 10},
    };
    for (const Case& c : cases) {
        CCeXDib shade;
        BuildShade(shade, SIZE{10, 10}, c.style, static_cast<BYTE>(c.granularity), 0,
                   RGB(0, 0, 255));
        EXPECT_EQ(IndexAt(shade, c.x, c.row), c.index) << "style " << c.style;
    }
}

// The callback hands out the draws in turn. The expected indices fit one draw per pixel, taken
// bottom row first and left to right. Only the third draw, 32767, reaches x 0 of row 1 as 129, and
// the others give 128.
TEST(Shade, NoiseOfGranularityZeroIsFlatButForTheLargestDraw) {
    const int draws[] = {0, 16000, 32767, 5};
    size_t next = 0;
    CCeXDib shade;
    BuildShade(shade, SIZE{2, 2}, kShadeNoise, 0, 0, RGB(0, 0, 255),
               [&] { return draws[next++ % 4]; });
    EXPECT_EQ(IndexAt(shade, 0, 0), 128);
    EXPECT_EQ(IndexAt(shade, 1, 0), 128);
    EXPECT_EQ(IndexAt(shade, 0, 1), 129);
    EXPECT_EQ(IndexAt(shade, 1, 1), 128);
}

} // namespace
