/*
 * Themes a subclassed static window from a style fragment. LoadTheme reads the colours, font and
 * graph settings into members, and the reflected colour handler and the paint handler use them
 * later. Colours and the graph take effect only when OwnerDraw is 1. Otherwise the control paints
 * as usual and its text is drawn transparently over the stored brush. The font message and
 * FitToBitmap act only on a window that already exists, so LoadTheme should follow
 * SubclassDlgItem.
 */
#include "ThemeWnd.h"

#include "BodyPainter.h"
#include "FontDesc.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CThemeWnd, CWnd)
    on::Reflected(WM_CTLCOLORSTATIC, &CThemeWnd::OnCtlColor),
    on::Reflected(WM_CTLCOLORBTN, &CThemeWnd::OnCtlColor),
    on::Reflected(WM_CTLCOLOREDIT, &CThemeWnd::OnCtlColor),
    on::Paint(&CThemeWnd::OnPaint),
END_MESSAGE_MAP()

CThemeWnd::CThemeWnd() : background_(CreateSolidBrush(GetSysColor(COLOR_BTNFACE))) {}

void CThemeWnd::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    // Only exactly 1 turns owner drawing on; a missing or other value leaves it off.
    ownerDraw_ = ReadInt(L"OwnerDraw") == 1;
    // Without a back colour of its own the label goes back to the button face it started with.
    backColour_ = ReadOptionalColour(L"BackColor");
    // OnCtlColor always returns this brush, so a brush is made even when the theme names no
    // colour.
    background_.reset(CreateSolidBrush(backColour_.value_or(GetSysColor(COLOR_BTNFACE))));
    textColour_ = ReadOptionalColour(L"TextColor");
    int found = 0;
    const std::wstring fontText = ReadString(L"TextFont", &found);
    // found is set by ReadString. A missing TextFont keeps whatever font an earlier load put in
    // font_.
    if (found) {
        const LOGFONTW description = ParseFontDesc(fontText);
        font_.reset(CreateFontIndirectW(&description));
        if (GetSafeHwnd()) {
            // TRUE in lParam asks the control to redraw with the new font.
            SendMessageW(GetSafeHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        }
    }
    drawGraph_ = ReadInt(L"Graph/DrawGraph") == 1;
    const std::wstring graph = ReadString(L"Graph/Bitmap", &found);
    // A missing Graph/Bitmap deletes a bitmap left from an earlier load, so IsLoaded turns false
    // and FitToBitmap and DrawGraph do nothing.
    found ? (void)graph_.Load(graph) : graph_.Delete();
    // AutoStretch is on for any nonzero value, while AutoMinSizeToBmp needs exactly 1.
    autoStretch_ = ReadInt(L"Graph/AutoStretch") != 0;
    autoMinSize_ = ReadInt(L"Graph/AutoMinSizeToBmp") == 1;
    mask_ = ReadOptionalColour(L"Graph/BitmapMaskColor");
    FitToBitmap();
}

void CThemeWnd::FitToBitmap() {
    HWND window = GetSafeHwnd();
    if (!window || !ownerDraw_ || !graph_.IsLoaded() || !autoMinSize_) {
        return;
    }
    RECT client = {};
    GetClientRect(window, &client);
    const SIZE bitmap = graph_.GetSize();
    // Each side takes the larger of bitmap and client, so the window only grows: a 120 x 40 bitmap
    // in a 100 x 60 client gives 120 x 60.
    SetWindowPos(window, nullptr, 0, 0, std::max<LONG>(bitmap.cx, client.right),
                 std::max<LONG>(bitmap.cy, client.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CThemeWnd::OnCtlColor(WPARAM wParam, LPARAM, LRESULT& result) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // Without a back colour the text cell is left transparent, so only the brush shows behind the
    // text.
    if (ownerDraw_ && backColour_) {
        SetBkColor(dc, *backColour_);
    } else {
        SetBkMode(dc, TRANSPARENT);
    }
    if (ownerDraw_ && textColour_) {
        SetTextColor(dc, *textColour_);
    }
    // The returned brush fills the control's background, and true marks the message as handled.
    result = reinterpret_cast<LRESULT>(background_.get());
    return true;
}

void CThemeWnd::OnPaint() {
    // Without both flags the control's own default painting runs instead of the graph.
    if (!ownerDraw_ || !drawGraph_) {
        Default(WM_PAINT, 0, 0);
        return;
    }
    CPaintDC paint(GetSafeHwnd());
    DrawGraph(paint.GetSafeHdc());
}

void CThemeWnd::DrawGraph(HDC dc) {
    // No bitmap, or no device context, paints nothing.
    if (!graph_.IsLoaded() || !dc) {
        return;
    }
    RECT client = {};
    GetClientRect(GetSafeHwnd(), &client);
    BodyLook look;
    look.bitmap = graph_.GetSafeHandle();
    look.stretch = autoStretch_;
    look.mask = mask_;
    // The back colour, if any, is laid under the bitmap.
    look.fill = backColour_;
    PaintBody(dc, SIZE{client.right, client.bottom}, look);
}
