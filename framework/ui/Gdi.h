// Owners of device contexts, and of an object selected into one. Each gives its DC back in its
// destructor with the call that matches how it was obtained.
//
//     void CGridCtrl::OnPaint() {
//         CPaintDC paint(GetSafeHwnd());                 // BeginPaint ... EndPaint
//         RECT client;
//         GetClientRect(GetSafeHwnd(), &client);
//         CMemoryDC buffer(paint.GetSafeHdc(), client.right, client.bottom);
//         CSelectObject font(buffer.GetSafeHdc(), font_.get());
//         ...draw into buffer.GetSafeHdc()...
//         BitBlt(paint.GetSafeHdc(), 0, 0, client.right, client.bottom, buffer.GetSafeHdc(), 0,
//                0, SRCCOPY);
//     }                                                  // font, bitmap and DCs given back
//
// The owners of pens, brushes, fonts, bitmaps and regions are in UiHandles.h. Declare an object
// before the CSelectObject that selects it, so it is selected out before it is deleted.
#pragma once

#include "UiHandles.h"

#include <windows.h>

// BeginPaint in WM_PAINT, EndPaint when it goes (which validates what was invalid, so a window
// that paints through it gets no endless WM_PAINT).
class CPaintDC {
public:
    explicit CPaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~CPaintDC() { EndPaint(window_, &paint_); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return dc_; }
    // The area to paint, in client coordinates.
    const RECT& PaintRect() const { return paint_.rcPaint; }
    // True when the background still has to be erased.
    bool EraseBackground() const { return paint_.fErase != FALSE; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A DC of a window from Get (GetDC: the client area; GetWindowDC: the whole window, frame
// included, for WM_NCPAINT), released with ReleaseDC.
template <HDC(WINAPI* Get)(HWND)> class CWindowDeviceContext {
public:
    explicit CWindowDeviceContext(HWND window) : window_(window), dc_(Get(window)) {}
    ~CWindowDeviceContext() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    CWindowDeviceContext(const CWindowDeviceContext&) = delete;
    CWindowDeviceContext& operator=(const CWindowDeviceContext&) = delete;

    HDC GetSafeHdc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

using CClientDC = CWindowDeviceContext<&GetDC>;
using CWindowDC = CWindowDeviceContext<&GetWindowDC>;

// A memory DC compatible with dc (null: the screen) with a bitmap of the caller's selected into
// it, to copy from or to draw into. The destructor selects the bitmap out and deletes the DC; the
// bitmap stays the caller's. GetSafeHdc is null when the DC could not be made or the bitmap not
// selected (a bitmap may be selected into one DC at a time).
//
//     CBitmapDC source(target, icon.get());
//     BitBlt(target, x, y, width, height, source.GetSafeHdc(), 0, 0, SRCCOPY);
class CBitmapDC {
public:
    CBitmapDC(HDC dc, HBITMAP bitmap);
    ~CBitmapDC();
    CBitmapDC(const CBitmapDC&) = delete;
    CBitmapDC& operator=(const CBitmapDC&) = delete;

    HDC GetSafeHdc() const { return previous_ ? dc_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// A memory DC compatible with dc (null: the screen), holding a width x height bitmap compatible
// with dc (a memory DC's own bitmap is one monochrome pixel). The destructor selects the DC's own
// bitmap back and deletes the bitmap and the DC. GetSafeHdc is null when either could not be
// made (a zero width or height included).
class CMemoryDC {
public:
    CMemoryDC(HDC dc, int width, int height);

    HDC GetSafeHdc() const { return dc_.GetSafeHdc(); }
    HBITMAP GetBitmap() const { return bitmap_.get(); }

private:
    CBitmap bitmap_;
    CBitmapDC dc_;
};

// Fills rect with one colour, through a solid brush made for the call.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour);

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

// Saves the state of a device context for the time of one drawing call (SaveDC ... RestoreDC).
// Declare it after the objects whose selection it undoes, so it restores before they are deleted.
class CSavedDC {
public:
    explicit CSavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~CSavedDC() {
        if (saved_) {
            RestoreDC(dc_, saved_);
        }
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};
