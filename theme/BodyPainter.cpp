#include "BodyPainter.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

#include <memory>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDcHandle = std::unique_ptr<HDC__, DcDeleter>;

void FillArea(HDC dc, SIZE area, COLORREF colour) {
    const RECT rect{0, 0, area.cx, area.cy};
    CBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.get());
}

void DrawBitmap(HDC dc, SIZE area, HBITMAP bitmap, bool stretch) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    if (stretch) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, area.cx, area.cy, source, 0, 0, info.bmWidth, info.bmHeight,
                   SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteDC(source);
}

// Copies work onto target where work is not of the mask colour. The mask spans the whole area,
// also where an unstretched bitmap does not reach.
void TransparentCopy(HDC target, HDC work, SIZE area, COLORREF maskColour) {
    CBitmap maskBitmap(CreateBitmap(area.cx, area.cy, 1, 1, nullptr));
    MemoryDcHandle maskDc(CreateCompatibleDC(target));
    if (!maskBitmap || !maskDc) {
        return;
    }
    CSelectObject selected(maskDc.get(), maskBitmap.get());
    SetBkColor(work, maskColour);
    BitBlt(maskDc.get(), 0, 0, area.cx, area.cy, work, 0, 0, SRCCOPY);
    SetBkColor(work, kBlack);
    SetTextColor(work, kWhite);
    BitBlt(work, 0, 0, area.cx, area.cy, maskDc.get(), 0, 0, SRCAND);
    const COLORREF oldBack = SetBkColor(target, kWhite);
    const COLORREF oldText = SetTextColor(target, kBlack);
    BitBlt(target, 0, 0, area.cx, area.cy, maskDc.get(), 0, 0, SRCAND);
    BitBlt(target, 0, 0, area.cx, area.cy, work, 0, 0, SRCPAINT);
    SetBkColor(target, oldBack);
    SetTextColor(target, oldText);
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
    if (look.fill) {
        FillArea(work.GetSafeHdc(), area, *look.fill);
    } else if (look.mask) {
        FillArea(work.GetSafeHdc(), area, *look.mask);
    }
    DrawBitmap(work.GetSafeHdc(), area, look.bitmap, look.stretch);
    if (look.mask) {
        TransparentCopy(target, work.GetSafeHdc(), area, *look.mask);
    } else {
        BitBlt(target, 0, 0, area.cx, area.cy, work.GetSafeHdc(), 0, 0, SRCCOPY);
    }
}
