/*
 * Builds the look in an off-screen copy of the area and then puts it on the target in one step.
 * Without a mask colour that step is a plain copy. With a mask colour, a three-step raster masking
 * leaves the target's own pixels wherever the image has the mask colour. PaintBody prepares the
 * work surface, DrawBitmap draws into it, and TransparentCopy combines work and target.
 */
#include "BodyPainter.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void DrawBitmap(HDC dc, SIZE area, HBITMAP bitmap, bool stretch) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    CBitmapDC source(dc, bitmap);
    if (stretch) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, area.cx, area.cy, source.GetSafeHdc(), 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.GetSafeHdc(), 0, 0, SRCCOPY);
    }
}

// Copies work onto target where work is not of the mask colour. The mask spans the whole area,
// also where an unstretched bitmap does not reach.
void TransparentCopy(HDC target, HDC work, SIZE area, COLORREF maskColour) {
    CBitmap maskBitmap(CreateBitmap(area.cx, area.cy, 1, 1, nullptr));
    CBitmapDC mask(target, maskBitmap.get());
    if (!mask.GetSafeHdc()) {
        return;
    }
    SetBkColor(work, maskColour);
    // Copying colour to monochrome sets a bit to 1 where work equals its background colour, so the
    // mask is 1 exactly on mask-coloured pixels.
    BitBlt(mask.GetSafeHdc(), 0, 0, area.cx, area.cy, work, 0, 0, SRCCOPY);
    SetBkColor(work, kBlack);
    SetTextColor(work, kWhite);
    // Copying monochrome to colour turns 1 into the background colour and 0 into the text colour.
    // This AND therefore blackens the mask-coloured pixels of work and keeps all the others.
    BitBlt(work, 0, 0, area.cx, area.cy, mask.GetSafeHdc(), 0, 0, SRCAND);
    CSavedDC saved(target);
    SetBkColor(target, kWhite);
    SetTextColor(target, kBlack);
    // After this AND, the target keeps only its pixels under mask-coloured spots and is black
    // everywhere else. ORing work in the next step fills that black with the image.
    BitBlt(target, 0, 0, area.cx, area.cy, mask.GetSafeHdc(), 0, 0, SRCAND);
    BitBlt(target, 0, 0, area.cx, area.cy, work, 0, 0, SRCPAINT);
}

} // namespace

void PaintBody(HDC target, SIZE area, const BodyLook& look) {
    if (!look.bitmap || area.cx <= 0 || area.cy <= 0) {
        return;
    }
    CMemoryDC work(target, area.cx, area.cy);
    if (!work.GetSafeHdc()) {
        return;
    }
    const RECT all{0, 0, area.cx, area.cy};
    // The fill wins over the mask. With both set, the target shows through only where the bitmap
    // itself, or a fill equal to the mask colour, has the mask colour.
    if (look.fill) {
        FillSolidRect(work.GetSafeHdc(), all, *look.fill);
    } else if (look.mask) {
        FillSolidRect(work.GetSafeHdc(), all, *look.mask);
    }
    DrawBitmap(work.GetSafeHdc(), area, look.bitmap, look.stretch);
    if (look.mask) {
        TransparentCopy(target, work.GetSafeHdc(), area, *look.mask);
    } else {
        BitBlt(target, 0, 0, area.cx, area.cy, work.GetSafeHdc(), 0, 0, SRCCOPY);
    }
}
