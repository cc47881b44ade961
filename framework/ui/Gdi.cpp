/*
 * Builds the memory DCs: CMemoryDC makes a bitmap, then a CBitmapDC selects it in and selects the
 * old one back when destroyed.
 */
#include "Gdi.h"

namespace {

HBITMAP CreateBitmapFor(HDC dc, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (dc) {
        return CreateCompatibleBitmap(dc, width, height);
    }
    // A bitmap compatible with the memory DC itself would be monochrome.
    CClientDC screen(nullptr);
    return CreateCompatibleBitmap(screen.GetSafeHdc(), width, height);
}

} // namespace

// bitmap_ is declared before dc_, so it exists when dc_ selects it and is deleted only after dc_
// has selected it out.
CMemoryDC::CMemoryDC(HDC dc, int width, int height)
    : bitmap_(CreateBitmapFor(dc, width, height)), dc_(dc, bitmap_.get()) {}

CBitmapDC::CBitmapDC(HDC dc, HBITMAP bitmap) : dc_(CreateCompatibleDC(dc)) {
    if (dc_ && bitmap) {
        previous_ = SelectObject(dc_, bitmap);
    }
}

CBitmapDC::~CBitmapDC() {
    if (previous_) {
        SelectObject(dc_, previous_);
    }
    if (dc_) {
        DeleteDC(dc_);
    }
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour) {
    CBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.get());
}
