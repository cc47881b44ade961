/*
 * Paints a static control's bitmap so that magenta pixels let what lies behind show through. A
 * control with no bitmap falls back to its default painting.
 */
#include "TransparentImage.h"

#include "BodyPainter.h"
#include "ui/Gdi.h"
#include "ui/UiHandles.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

} // namespace

BEGIN_MESSAGE_MAP(CTransparentImage, CStatic)
    on::Paint(&CTransparentImage::OnPaint),
END_MESSAGE_MAP()

void CTransparentImage::OnPaint() {
    HWND window = GetSafeHwnd();
    // STM_GETIMAGE returns the bitmap set on the control, or null when it has none.
    HBITMAP bitmap =
        reinterpret_cast<HBITMAP>(SendMessageW(window, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (!bitmap) {
        Default(WM_PAINT, 0, 0);
        return;
    }
    CPaintDC paint(window);
    RECT client = {};
    GetClientRect(window, &client);
    BodyLook look;
    look.bitmap = bitmap;
    look.mask = kTransparent;
    // The bitmap is drawn neither stretched nor over a fill.
    PaintBody(paint.GetSafeHdc(), SIZE{client.right, client.bottom}, look);
}
