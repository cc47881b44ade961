// What the screen shows of an area, held as a bitmap whose pixels the driver can compare: for the
// pictures of windows that people look at (SaveScreenshot), and for finding what a program draws
// itself where the user sees it (PictureSearch.h).
#pragma once

#include "PictureSearch.h"

#include <windows.h>

#include <memory>
#include <string>

namespace uidriver {

class CScreenPicture {
public:
    explicit CScreenPicture(const RECT& area);

    bool Captured() const { return captured_; }
    HBITMAP Get() const { return bitmap_.get(); }
    bool SameAs(const CScreenPicture& other) const;
    // Every window shows a frame, text or a border in its own colours; an area of one colour, or
    // one with a row mostly black (a border may have reached the screen before the rest, or a
    // band of it is still missing), shows none yet.
    bool ShowsAWindow() const;
    // Empty where nothing was captured.
    PixelImage Pixels() const;

private:
    struct BitmapDeleter {
        void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    };

    size_t PixelCount() const;

    int width_;
    int height_;
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter> bitmap_;
    void* pixels_ = nullptr;
    bool captured_ = false;
};

// The pixels of a bitmap file; empty where it cannot be read.
PixelImage LoadPicture(const std::wstring& path);

} // namespace uidriver
