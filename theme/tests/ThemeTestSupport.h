// Support of the theme tests: bitmap files written as the theme's own are (24-bit, bottom-up)
// and large black ones, the thread's messages run, and pixels read back from the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The colour the theme's bitmaps are transparent in.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The colour of pixel (x, y), y from the top.
using PixelColour = std::function<COLORREF(int x, int y)>;

// A bottom-up, uncompressed bitmap's header.
inline BITMAPINFOHEADER BitmapHeader(int width, int height, WORD bitCount, DWORD imageSize) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = bitCount;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;
    return info;
}

// Writes a bitmap file of the header, the palette (none above 8 bits) and the rows.
inline bool WriteBitmapParts(const std::wstring& path, BITMAPINFOHEADER info,
                             const std::vector<RGBQUAD>& palette,
                             const std::vector<uint8_t>& rows) {
    const DWORD paletteBytes = static_cast<DWORD>(palette.size() * sizeof(RGBQUAD));
    info.biClrUsed = static_cast<DWORD>(palette.size());
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info) + paletteBytes;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(handle, &file, sizeof(file), &written, nullptr) &&
                    WriteFile(handle, &info, sizeof(info), &written, nullptr) &&
                    (palette.empty() ||
                     WriteFile(handle, palette.data(), paletteBytes, &written, nullptr)) &&
                    WriteFile(handle, rows.data(), static_cast<DWORD>(rows.size()), &written,
                              nullptr);
    CloseHandle(handle);
    return ok;
}

// A 24-bit bitmap file, as the theme's own are.
inline bool WriteBitmapFile(const std::wstring& path, int width, int height,
                            const PixelColour& colour) {
    const int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return WriteBitmapParts(path, BitmapHeader(width, height, 24, static_cast<DWORD>(rows.size())),
                            {}, rows);
}

// A black 1-bit bitmap file: large in pixels, small on disk.
inline bool WriteMonochromeBitmap(const std::wstring& path, int width, int height) {
    const size_t stride = ((width + 31) / 32) * 4;
    const std::vector<uint8_t> rows(stride * height, 0);
    return WriteBitmapParts(path, BitmapHeader(width, height, 1, static_cast<DWORD>(rows.size())),
                            {{0, 0, 0, 0}, {255, 255, 255, 0}}, rows);
}

inline bool WriteSolidBitmap(const std::wstring& path, int width, int height, COLORREF colour) {
    return WriteBitmapFile(path, width, height, [colour](int, int) { return colour; });
}

// Runs the thread's messages until none is left, then for the given time more.
inline void PumpMessages(DWORD milliseconds = 0) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (milliseconds) {
            Sleep(5);
        }
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// Activates the window and runs the messages that the activation brings, so that the change under
// test (a repaint, a focus move) happens in an active window; false when it is not active then.
inline bool ActivateAndSettle(HWND window) {
    SetActiveWindow(window);
    PumpMessages();
    return GetActiveWindow() == window;
}

// The pixel at a point of the window's client area, or of the whole window (frame included).
inline COLORREF PixelOf(HWND window, POINT at, bool wholeWindow = false) {
    HDC dc = wholeWindow ? GetWindowDC(window) : GetDC(window);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(window, dc);
    return colour;
}
