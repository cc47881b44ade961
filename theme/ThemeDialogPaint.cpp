// The skinned dialog's frame layout and painting.
#include "BodyPainter.h"
#include "FontDesc.h"
#include "ThemeDialog.h"

#include <algorithm>

namespace {

// The title text's place when the theme gives none (window coordinates).
constexpr POINT kDefaultTitleTextPos{3, 3};

SIZE SizeOf(const RECT& rect) {
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Copies bitmap to the rectangle's top-left corner, clipped to the smaller of the two.
void CopyClipped(HDC dc, HBITMAP bitmap, const RECT& rect) {
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) {
        return;
    }
    const SIZE area = SizeOf(rect);
    CBitmapDC source(dc, bitmap);
    BitBlt(dc, rect.left, rect.top, std::min<LONG>(info.bmWidth, area.cx),
           std::min<LONG>(info.bmHeight, area.cy), source.GetSafeHdc(), 0, 0, SRCCOPY);
}

} // namespace

void CThemeDialog::RecalcFrameLayout() {
    HWND window = GetSafeHwnd();
    RECT windowRect = {};
    GetWindowRect(window, &windowRect);
    FrameMetrics metrics;
    metrics.window = SizeOf(windowRect);
    GetClientRect(window, &metrics.client);
    metrics.themeFrameDepth = frameDepth_;
    metrics.themeTitleHeight = titleHeight_;
    metrics.statusBarHeight = statusBarHeight_;
    // The system's frame as this window really has it: a dialog frame is narrower than a sizing
    // frame, and taking the sizing frame for it would shift the client area by a pixel; a page
    // (a child dialog) has neither frame nor caption. The caption counts without its one-pixel
    // bottom line, as the layout takes it.
    RECT system = {0, 0, 0, 0};
    AdjustWindowRectEx(&system, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    metrics.systemFrameX = -system.left;
    metrics.systemFrameY = system.bottom;
    const int caption = -system.top - system.bottom;
    metrics.systemCaptionLine = caption > 0 ? 1 : 0;
    metrics.systemCaption = caption - metrics.systemCaptionLine;
    metrics.buttonPlaced = buttonPlaced_;
    metrics.buttonStart = buttonStart_;
    metrics.buttonSize = buttonSize_;
    layout_ = ComputeFrameLayout(metrics);
}

void CThemeDialog::DrawTitleText(HDC dc) {
    const int length = GetWindowTextLengthW(GetSafeHwnd());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(GetWindowTextW(GetSafeHwnd(), text.data(), length + 1));
    CFont font;
    if (titleFont_) {
        const LOGFONTW description = ParseFontDesc(*titleFont_);
        font.reset(CreateFontIndirectW(&description));
    }
    CSelectObject selectedFont(dc, font.get());
    CSavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    if (titleTextColour_) {
        SetTextColor(dc, *titleTextColour_);
    }
    const POINT at = titleTextPos_.value_or(kDefaultTitleTextPos);
    TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

void CThemeDialog::DrawButtonImage(HDC dc, int button, int state) {
    CopyClipped(dc, buttonImages_[button][state].GetSafeHandle(), layout_.buttons[button]);
}

void CThemeDialog::DrawButtons(HDC dc) {
    const bool zoomed = IsZoomed(GetSafeHwnd()) != 0;
    buttonVisible_[kButtonMax] = !zoomed;
    buttonVisible_[kButtonRestore] = zoomed;
    for (int button = 0; button < kTitleButtonCount; ++button) {
        if (!buttonImages_[button][kStateNormal].IsLoaded() || !buttonVisible_[button]) {
            continue;
        }
        const int state = !buttonEnabled_[button] &&
                                  buttonImages_[button][kStateDisabled].IsLoaded()
                              ? kStateDisabled
                              : kStateNormal;
        hoverState_[button] = state;
        DrawButtonImage(dc, button, state);
    }
}

void CThemeDialog::DrawFrame(HDC dc) {
    if (!GetSafeHwnd() || !ownerDraw_) {
        return;
    }
    if (titleColour_) {
        FillSolidRect(dc, layout_.title, *titleColour_);
    }
    if (titleBitmap_.IsLoaded()) {
        CopyClipped(dc, titleBitmap_.GetSafeHandle(), layout_.title);
    }
    if (drawTitleText_) {
        DrawTitleText(dc);
    }
    if (ownerDrawSystemMenu_) {
        DrawButtons(dc);
    }
    FillEdges(dc);
}

void CThemeDialog::FillEdges(HDC dc) {
    if (!frameColour_) {
        return;
    }
    for (const RECT* edge :
         {&layout_.topEdge, &layout_.bottomEdge, &layout_.leftEdge, &layout_.rightEdge}) {
        FillSolidRect(dc, *edge, *frameColour_);
    }
}

void CThemeDialog::PaintFrame() {
    HWND window = GetSafeHwnd();
    if (!window || !ownerDraw_) {
        return;
    }
    CWindowDC windowDc(window);
    HDC dc = windowDc.GetSafeHdc();
    if (!dc) {
        return;
    }
    const SIZE size = SizeOf(layout_.window);
    CMemoryDC image(dc, size.cx, size.cy);
    if (!image.GetSafeHdc()) {
        return;
    }
    CSavedDC saved(dc);
    ExcludeClipRect(dc, layout_.body.left, layout_.body.top, layout_.body.right,
                    layout_.body.bottom);
    BitBlt(image.GetSafeHdc(), 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
    DrawFrame(image.GetSafeHdc());
    BitBlt(dc, 0, 0, size.cx, size.cy, image.GetSafeHdc(), 0, 0, SRCCOPY);
}

void CThemeDialog::DrawBody(HDC dc) {
    BodyLook look;
    look.bitmap = bodyBitmap_.GetSafeHandle();
    look.stretch = bodyStretch_;
    look.mask = bodyMask_;
    if (!bodyStretch_) {
        look.fill = bodyColour_;
    }
    PaintBody(dc, SizeOf(layout_.client), look);
}

void CThemeDialog::PaintClient() {
    HWND window = GetSafeHwnd();
    RECT update = {};
    GetUpdateRect(window, &update, FALSE);
    {
        // Painting always ends with EndPaint, or the window would be asked to paint for ever.
        CPaintDC paint(window);
        if (ownerDraw_ && paint.GetSafeHdc()) {
            RECT client = {};
            GetClientRect(window, &client);
            const SIZE size = SizeOf(client);
            CMemoryDC image(paint.GetSafeHdc(), size.cx, size.cy);
            if (image.GetSafeHdc()) {
                BitBlt(image.GetSafeHdc(), 0, 0, size.cx, size.cy, paint.GetSafeHdc(), 0, 0, SRCCOPY);
                DrawBody(image.GetSafeHdc());
                BitBlt(paint.GetSafeHdc(), 0, 0, size.cx, size.cy, image.GetSafeHdc(), 0, 0,
                       SRCCOPY);
            }
        }
    }
    if (ownerDraw_ && frameColour_) {
        CWindowDC windowDc(window);
        FillEdges(windowDc.GetSafeHdc());
    }
    RedrawChildren(update);
    // What painted the client may have drawn over the skinned frame (the system's caption on
    // some systems); the frame is painted again after it, also for a derived dialog's own
    // WM_PAINT handler.
    PaintFrame();
}

void CThemeDialog::RedrawChildren(const RECT& update) {
    HWND window = GetSafeHwnd();
    RECT updateOnScreen = update;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&updateOnScreen), 2);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT childRect = {};
        RECT common = {};
        GetWindowRect(child, &childRect);
        if (!IntersectRect(&common, &childRect, &updateOnScreen)) {
            continue;
        }
        MapWindowPoints(nullptr, child, reinterpret_cast<POINT*>(&common), 2);
        // The child's own children too: a page inside a tab control lies under the body as well.
        // Erased: a page's background (its body colour, or what its masked bitmap lets through)
        // is painted by its erasing, not by its painting.
        RedrawWindow(child, &common, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}
