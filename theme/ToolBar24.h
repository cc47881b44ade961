// CToolBar24: a full-colour tool bar (a bound tool bar control) that makes its three image lists
// from one bitmap strip, images in button order: the hot list from the strip as it is, the
// disabled list greyed, the normal list slightly brightened. The strip's transparent colour
// stays transparent in all three.
//
//   CToolBar24 bar;
//   bar.Create(WS_VISIBLE | TBSTYLE_FLAT, editor, IDC_TOOLBAR);
//   bar.LoadToolBar(instance, IDR_TOOLBAR_PHONEBOOK);
//   bar.SetBitmaps(L"ThemeFile\\PbTools.bmp", RGB(255, 0, 255), 24, 24);
#pragma once

#include "EnBitmap.h"
#include "ui/UiHandles.h"
#include "ui/ToolBar.h"

#include <commctrl.h>

#include <string>

class CToolBar24 : public CToolBarCtrl {
public:
    CToolBar24();
    ~CToolBar24() override;

    // False when the strip cannot be loaded (the lists then stay empty), or cannot be greyed or
    // brightened (that list then stays empty and the tool bar gets none).
    bool SetBitmaps(const std::wstring& path, COLORREF mask, int imageWidth, int imageHeight);

    HIMAGELIST GetHotImageList() const { return hotList_.get(); }
    HIMAGELIST GetDisabledImageList() const { return disabledList_.get(); }
    HIMAGELIST GetNormalImageList() const { return normalList_.get(); }

private:
    void DeleteImages();
    void DetachImageLists();
    bool AddImages(CImageList& list, CEnBitmap& bitmap, COLORREF mask, SIZE image,
                   UINT setMessage);

    CImageList hotList_;
    CImageList disabledList_;
    CImageList normalList_;
    CEnBitmap hotBitmap_;
    CEnBitmap disabledBitmap_;
    CEnBitmap normalBitmap_;
};
