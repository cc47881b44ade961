/*
 * Paints through an off-screen bitmap the size of the target's clip box: the constructor fills it
 * with the target's background colour, and the destructor copies it back to the same place.
 */
#include "MemDC.h"

bool IsPrinting(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER || GetObjectType(dc) == OBJ_ENHMETADC;
}

CMemDC::CMemDC(HDC target) : target_(target) {
    if (IsPrinting(target)) {
        return;
    }
    GetClipBox(target, &clip_);
    memory_ = std::make_unique<CMemoryDC>(target, clip_.right - clip_.left, clip_.bottom - clip_.top);
    HDC memory = memory_->GetSafeHdc();
    if (!memory) {
        memory_.reset();
        return;
    }
    // Moving the buffer's origin lets callers draw in the target's coordinates; for example, a
    // clip box starting at (100,50) maps to buffer pixel (0,0).
    SetWindowOrgEx(memory, clip_.left, clip_.top, nullptr);
    SetBkColor(memory, GetBkColor(target));
    ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &clip_, nullptr, 0, nullptr);
}

CMemDC::~CMemDC() {
    if (memory_) {
        BitBlt(target_, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top,
               memory_->GetSafeHdc(), clip_.left, clip_.top, SRCCOPY);
    }
}
