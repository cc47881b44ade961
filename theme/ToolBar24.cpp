#include "ToolBar24.h"

namespace {

// The transparent colour the processors keep as it is.
constexpr COLORREF kStripMask = RGB(255, 0, 255);
constexpr COLORREF kProcessingBackground = RGB(255, 255, 255);

} // namespace

CToolBar24::CToolBar24()
    : hotBitmap_(kProcessingBackground), disabledBitmap_(kProcessingBackground),
      normalBitmap_(kProcessingBackground) {}

CToolBar24::~CToolBar24() {
    DetachImageLists();
}

// The tool bar must not draw from lists that are gone.
void CToolBar24::DetachImageLists() {
    if (GetSafeHwnd()) {
        SendMessageW(GetSafeHwnd(), TB_SETIMAGELIST, 0, 0);
        SendMessageW(GetSafeHwnd(), TB_SETHOTIMAGELIST, 0, 0);
        SendMessageW(GetSafeHwnd(), TB_SETDISABLEDIMAGELIST, 0, 0);
    }
}

void CToolBar24::DeleteImages() {
    hotBitmap_.Delete();
    disabledBitmap_.Delete();
    normalBitmap_.Delete();
    hotList_.reset();
    disabledList_.reset();
    normalList_.reset();
}

bool CToolBar24::AddImages(CImageList& list, CEnBitmap& bitmap, COLORREF mask, SIZE image,
                           UINT setMessage) {
    if (!list) {
        list.reset(ImageList_Create(image.cx, image.cy, ILC_COLOR24 | ILC_MASK, 1, 1));
    }
    if (!list || !bitmap.IsLoaded() ||
        ImageList_AddMasked(list.get(), bitmap.GetSafeHandle(), mask) < 0) {
        return false;
    }
    if (GetSafeHwnd()) {
        SendMessageW(GetSafeHwnd(), setMessage, 0, reinterpret_cast<LPARAM>(list.get()));
    }
    return true;
}

bool CToolBar24::SetBitmaps(const std::wstring& path, COLORREF mask, int imageWidth,
                            int imageHeight) {
    DetachImageLists();
    DeleteImages();
    const SIZE image{imageWidth, imageHeight};
    hotBitmap_.Load(path);
    const bool hot = AddImages(hotList_, hotBitmap_, mask, image, TB_SETHOTIMAGELIST);
    // A strip that could not be greyed or brightened is not shown as if it had been (a disabled
    // button in full colour): its list stays empty and unset.
    if (!disabledBitmap_.Load(path) || !disabledBitmap_.GrayImage(kStripMask)) {
        disabledBitmap_.Delete();
    }
    const bool disabled =
        AddImages(disabledList_, disabledBitmap_, mask, image, TB_SETDISABLEDIMAGELIST);
    if (!normalBitmap_.Load(path) || !normalBitmap_.BrightenImage(kStripMask)) {
        normalBitmap_.Delete();
    }
    const bool normal = AddImages(normalList_, normalBitmap_, mask, image, TB_SETIMAGELIST);
    return hot && disabled && normal;
}
