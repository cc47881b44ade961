// CThemeBitmap: a bitmap of the theme, loaded from a file as a device-independent section of the
// file's own size. It owns at most one handle and deletes it when it goes or loads again.
#pragma once

#include <windows.h>

#include <string>

class CThemeBitmap {
public:
    CThemeBitmap() = default;
    ~CThemeBitmap();
    CThemeBitmap(const CThemeBitmap&) = delete;
    CThemeBitmap& operator=(const CThemeBitmap&) = delete;

    // Deletes any held bitmap, then loads the file (a relative path from the program folder).
    // False, holding nothing, when the file is no readable bitmap.
    bool Load(const std::wstring& path);
    // Takes over a bitmap handle (null: holds nothing).
    void Attach(HBITMAP bitmap);
    void Delete();

    HBITMAP GetSafeHandle() const { return bitmap_; }
    bool IsLoaded() const { return bitmap_ != nullptr; }
    // (0,0) without a bitmap.
    SIZE GetSize() const;

private:
    HBITMAP bitmap_ = nullptr;
};
