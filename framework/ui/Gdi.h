// Owners of GDI state: a window's device context, and an object selected into a device context.
#pragma once

#include <windows.h>

// GetDC of a window, released with ReleaseDC.
class CClientDC {
public:
    explicit CClientDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~CClientDC() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    HDC GetSafeHdc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects a pen, brush, font or bitmap into a device context and selects the previous one back.
// A null object selects nothing.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
