// Owners of the GDI objects the grid makes: a pen, brush, font or bitmap deleted with its owner, a
// memory device context, and the saved state of a device context.
#pragma once

#include <windows.h>

#include <utility>

template <class Handle> class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(Handle handle) : handle_(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(CGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.handle_, nullptr));
        }
        return *this;
    }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    Handle Get() const { return handle_; }
    void Reset(Handle handle = nullptr) {
        if (handle_) {
            DeleteObject(handle_);
        }
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using CFontOwner = CGdiObject<HFONT>;
using CBrushOwner = CGdiObject<HBRUSH>;
using CPenOwner = CGdiObject<HPEN>;
using CBitmapOwner = CGdiObject<HBITMAP>;

// CreateCompatibleDC, deleted with DeleteDC.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC reference) : dc_(CreateCompatibleDC(reference)) {}
    ~CMemoryDC() {
        if (dc_) {
            DeleteDC(dc_);
        }
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// SaveDC on construction, RestoreDC on destruction.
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
