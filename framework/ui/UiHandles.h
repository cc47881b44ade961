// Owners of GDI objects (pens, brushes, fonts, bitmaps, regions), image lists and menus: each a
// std::unique_ptr that deletes its handle with the call that matches it. The Win32 call that
// makes the handle stays in sight:
//
//     CPen border(CreatePen(PS_SOLID, 1, colour));
//     CFont title(CreateFontIndirectW(&logFont));
//     CImageList icons(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0));
//     CMenu popup(LoadMenuW(instance, MAKEINTRESOURCEW(IDR_POPUP)));
//     SendMessageW(toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(icons.get()));
//
// A handle that a window takes over (a menu given to SetMenu, an image list of a control with
// the "shared" style off) is handed over with release(). An object must not be selected into a
// DC when it is deleted: see CSelectObject in Gdi.h.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace ui_handles {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct ImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct MenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};

template <class Handle, class Deleter>
using Owner = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

} // namespace ui_handles

using CPen = ui_handles::Owner<HPEN, ui_handles::GdiObjectDeleter>;
using CBrush = ui_handles::Owner<HBRUSH, ui_handles::GdiObjectDeleter>;
using CFont = ui_handles::Owner<HFONT, ui_handles::GdiObjectDeleter>;
using CBitmap = ui_handles::Owner<HBITMAP, ui_handles::GdiObjectDeleter>;
using CRgn = ui_handles::Owner<HRGN, ui_handles::GdiObjectDeleter>;
using CImageList = ui_handles::Owner<HIMAGELIST, ui_handles::ImageListDeleter>;
using CMenu = ui_handles::Owner<HMENU, ui_handles::MenuDeleter>;
