/*
 * Tests PaintBody by painting a small bitmap, half of it in the mask colour, into a 16 x 16 memory
 * target and reading single pixels back. The checks cover unstretched and stretched painting and a
 * fill colour under the bitmap. The last test checks how CHyperButtonEx::SetTextFont keeps font
 * size, weight and face name in range.
 */
#include "BodyPainter.h"
#include "HyperButtonEx.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kTarget = RGB(10, 20, 30);
constexpr COLORREF kInk = RGB(0, 120, 200);

// A 4 x 4 bitmap: ink with a magenta left half.
CBitmap MakeBody(HDC reference) {
    // The 1 x 1 memory DC only serves to select the bitmap into for drawing.
    CBitmap bitmap(CreateCompatibleBitmap(reference, 4, 4));
    CMemoryDC draw(reference, 1, 1);
    CSelectObject selected(draw.GetSafeHdc(), bitmap.get());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SetPixel(draw.GetSafeHdc(), x, y, x < 2 ? kMask : kInk);
        }
    }
    return bitmap;
}

TEST(BodyPainter, TheMaskCoversTheWholeAreaAlsoBeyondAnUnstretchedBitmap) {
    CClientDC screen(nullptr);
    CBitmap body = MakeBody(screen.GetSafeHdc());
    struct Case {
        const char* name;
        bool stretch;
        POINT at;
        COLORREF expected;
    };
    // Unstretched, the 4 x 4 bitmap covers only the top-left corner, so (12, 12) keeps the target
    // colour. Stretched four times, (15, 15) maps to source column 3, which is ink, and (1, 15)
    // maps to column 0, which is masked.
    const Case cases[] = {
        {"ink", false, {3, 1}, kInk},
        {"mask colour shows the target", false, {0, 0}, kTarget},
        {"beyond the bitmap shows the target", false, {12, 12}, kTarget},
        {"stretched ink", true, {15, 15}, kInk},
        {"stretched mask", true, {1, 15}, kTarget},
    };
    for (const Case& c : cases) {
        // Each case paints into a fresh target filled with kTarget.
        CMemoryDC target(screen.GetSafeHdc(), 16, 16);
        CBrush fill(CreateSolidBrush(kTarget));
        const RECT all{0, 0, 16, 16};
        FillRect(target.GetSafeHdc(), &all, fill.get());
        BodyLook look;
        look.bitmap = body.get();
        look.stretch = c.stretch;
        look.mask = kMask;
        PaintBody(target.GetSafeHdc(), SIZE{16, 16}, look);
        EXPECT_EQ(GetPixel(target.GetSafeHdc(), c.at.x, c.at.y), c.expected) << c.name;
    }
}

// With a fill and no mask, (10, 10) lies beyond the bitmap and shows the fill, while magenta at
// (0, 0) is copied as it is.
TEST(BodyPainter, AFillColourLiesUnderTheBitmap) {
    CClientDC screen(nullptr);
    CBitmap body = MakeBody(screen.GetSafeHdc());
    CMemoryDC target(screen.GetSafeHdc(), 16, 16);
    BodyLook look;
    look.bitmap = body.get();
    look.fill = RGB(243, 246, 250);
    PaintBody(target.GetSafeHdc(), SIZE{16, 16}, look);
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 10, 10), RGB(243, 246, 250));
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 0, 0), kMask); // no mask: copied as it is
}

TEST(HyperButtonFont, SizesWeightsAndFaceNamesAreKeptInRange) {
    struct Case {
        const wchar_t* face;
        int size;
        int weight;
        LONG height;
        LONG expectedWeight;
        size_t faceLength;
    };
    // 40 characters cannot fit in LF_FACESIZE with a terminator, so 31 are kept.
    const std::wstring longFace(40, L'F');
    const Case cases[] = {
        {L"Tahoma", 9, 500, -12, 500, 6},
        {L"Tahoma", 5, 50, -8, 100, 6},     // size at most 5 is 6; weight at least 100
        {L"Tahoma", 16, 1200, -21, 900, 6}, // size 16 one pixel smaller; 1000 and more is 900
        {longFace.c_str(), 10, 950, -13, 950, 31}, // the face name keeps its terminator
    };
    for (const Case& c : cases) {
        CHyperButtonEx button;
        button.SetTextFont(c.face, c.size, c.weight, 0);
        const LOGFONTW& font = button.GetFontDescription();
        EXPECT_EQ(font.lfHeight, c.height) << c.size;
        EXPECT_EQ(font.lfWeight, c.expectedWeight) << c.weight;
        EXPECT_EQ(wcsnlen(font.lfFaceName, LF_FACESIZE), c.faceLength);
    }
}

} // namespace
