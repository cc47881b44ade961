// The state of a device context saved for the time of one drawing call (SaveDC ... RestoreDC).
#pragma once

#include <windows.h>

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
