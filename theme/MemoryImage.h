// GDI owners of the themed windows: a memory device context with a bitmap of its own (every
// themed window paints through one, then copies it to the screen in one step), a window's whole
// device context, and a GDI object deleted when its owner goes.
#pragma once

#include <windows.h>

// A memory device context compatible with reference, holding a bitmap of size.
class CMemoryImage {
public:
    CMemoryImage(HDC reference, SIZE size)
        : dc_(CreateCompatibleDC(reference)),
          bitmap_(CreateCompatibleBitmap(reference, size.cx > 0 ? size.cx : 1,
                                         size.cy > 0 ? size.cy : 1)),
          previous_(dc_ && bitmap_ ? SelectObject(dc_, bitmap_) : nullptr), size_(size) {}
    // A one-bit image (masks).
    CMemoryImage(SIZE size, bool /*monochrome*/)
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(size.cx > 0 ? size.cx : 1, size.cy > 0 ? size.cy : 1, 1, 1,
                               nullptr)),
          previous_(dc_ && bitmap_ ? SelectObject(dc_, bitmap_) : nullptr), size_(size) {}
    ~CMemoryImage() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
        if (bitmap_) {
            DeleteObject(bitmap_);
        }
        if (dc_) {
            DeleteDC(dc_);
        }
    }
    CMemoryImage(const CMemoryImage&) = delete;
    CMemoryImage& operator=(const CMemoryImage&) = delete;

    bool IsValid() const { return previous_ != nullptr; }
    HDC GetDC() const { return dc_; }
    SIZE GetSize() const { return size_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    SIZE size_;
};

// GetWindowDC of a window (frame included), released with ReleaseDC.
class CWindowDCHolder {
public:
    explicit CWindowDCHolder(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~CWindowDCHolder() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    CWindowDCHolder(const CWindowDCHolder&) = delete;
    CWindowDCHolder& operator=(const CWindowDCHolder&) = delete;

    HDC GetSafeHdc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A pen, brush, font, region or bitmap, deleted when the owner goes or takes another.
template <class Handle> class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(Handle handle) : handle_(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    void Reset(Handle handle = nullptr) {
        if (handle_) {
            DeleteObject(handle_);
        }
        handle_ = handle;
    }
    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};

// BeginPaint / EndPaint of a window: EndPaint always runs, so what was painted is validated.
class CPaintScope {
public:
    explicit CPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~CPaintScope() { EndPaint(window_, &paint_); }
    CPaintScope(const CPaintScope&) = delete;
    CPaintScope& operator=(const CPaintScope&) = delete;

    HDC GetSafeHdc() const { return dc_; }
    const RECT& Invalid() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
    HDC dc_ = nullptr;
};
