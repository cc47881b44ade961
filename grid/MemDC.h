// An off-screen buffer for one paint: drawing goes to a memory bitmap of the target's clip box,
// which is copied to the target in one piece when the buffer dies. A printer target is drawn on
// directly.
#pragma once

#include "ui/Gdi.h"

#include <memory>

// A printer or a metafile that records a print: drawn on directly, never through a buffer.
bool IsPrinting(HDC dc);

class CMemDC {
public:
    explicit CMemDC(HDC target);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Where to draw: the buffer, or the target itself when it prints or no buffer could be made.
    HDC Get() const { return memory_ ? memory_->GetSafeHdc() : target_; }

private:
    HDC target_;
    RECT clip_{};
    std::unique_ptr<CMemoryDC> memory_;
};
