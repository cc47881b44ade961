#include "MemDC.h"

namespace {

bool IsPrinting(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER || GetObjectType(dc) == OBJ_ENHMETADC;
}

} // namespace

CMemDC::CMemDC(HDC target)
    : target_(target), printing_(IsPrinting(target)), memory_(printing_ ? nullptr : target) {
    if (printing_ || !memory_.Get()) {
        printing_ = true;
        return;
    }
    GetClipBox(target, &clip_);
    bitmap_.Reset(CreateCompatibleBitmap(target, clip_.right - clip_.left, clip_.bottom - clip_.top));
    oldBitmap_ = SelectObject(memory_.Get(), bitmap_.Get());
    SetWindowOrgEx(memory_.Get(), clip_.left, clip_.top, nullptr);
    HBRUSH background = CreateSolidBrush(GetBkColor(target));
    FillRect(memory_.Get(), &clip_, background);
    DeleteObject(background);
}

CMemDC::~CMemDC() {
    if (printing_) {
        return;
    }
    BitBlt(target_, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top,
           memory_.Get(), clip_.left, clip_.top, SRCCOPY);
    SelectObject(memory_.Get(), oldBitmap_);
}
