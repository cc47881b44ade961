/*
 * Loads theme bitmaps from files found through ResolveThemePath and owns one HBITMAP, deleting the
 * held one before a new handle is stored.
 */
#include "ThemeBitmap.h"

#include "ThemeFiles.h"

CThemeBitmap::~CThemeBitmap() {
    Delete();
}

bool CThemeBitmap::Load(const std::wstring& path) {
    Delete();
    if (path.empty()) {
        return false;
    }
    const std::wstring full = ResolveThemePath(path);
    // A failed load gives null, which Attach stores, so IsLoaded reports the failure; sizes 0, 0
    // with LR_DEFAULTSIZE keep the file's own size.
    Attach(static_cast<HBITMAP>(LoadImageW(nullptr, full.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION |
                                               LR_DEFAULTSIZE)));
    return IsLoaded();
}

void CThemeBitmap::Attach(HBITMAP bitmap) {
    Delete();
    bitmap_ = bitmap;
}

void CThemeBitmap::Delete() {
    if (bitmap_) {
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
    }
}

SIZE CThemeBitmap::GetSize() const {
    BITMAP info = {};
    if (!bitmap_ || !GetObjectW(bitmap_, sizeof(info), &info)) {
        return SIZE{0, 0};
    }
    return SIZE{info.bmWidth, info.bmHeight};
}
