// An off-screen buffer for one paint: drawing goes to a memory bitmap of the target's clip box,
// which is copied to the target in one piece when the buffer dies. A printer target is drawn on
// directly.
#pragma once

#include "GdiOwners.h"

class CMemDC {
public:
    explicit CMemDC(HDC target);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Where to draw: the buffer, or the target itself when it prints.
    HDC Get() const { return printing_ ? target_ : memory_.Get(); }

private:
    HDC target_;
    bool printing_;
    RECT clip_{};
    CMemoryDC memory_;
    CBitmapOwner bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
};
