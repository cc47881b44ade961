/*
 * Themes a tool bar from its fragment. LoadTheme loads the button strip bitmap, sets image and
 * button sizes and records an optional background that OnEraseBkgnd paints. Without OwnerDraw or a
 * ButtonBMP entry the bar keeps its default look. Right-button presses and releases are swallowed,
 * as is a left press while both buttons are down.
 */
#include "ThemeToolBar.h"

#include "ui/Gdi.h"

#include <algorithm>

namespace {

// Room around a button's image.
constexpr int kImageMargin = 8;

} // namespace

BEGIN_MESSAGE_MAP(CThemeToolBar, CToolBar24)
    on::Message(WM_ERASEBKGND, &CThemeToolBar::OnEraseBkgnd),
    on::Message(WM_LBUTTONDOWN, &CThemeToolBar::OnLButtonDown),
    on::Message(WM_RBUTTONDOWN, &CThemeToolBar::OnRightButton),
    on::Message(WM_RBUTTONUP, &CThemeToolBar::OnRightButton),
END_MESSAGE_MAP()

CThemeToolBar::CThemeToolBar() : background_(GetSysColor(COLOR_WINDOW)) {}

void CThemeToolBar::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    ownerDraw_ = ReadInt(L"OwnerDraw") != 0;
    if (!ownerDraw_) {
        return;
    }
    int found = 0;
    const std::wstring strip = ReadString(L"ButtonBMP", &found);
    if (!found) {
        return;
    }
    SIZE button{ReadInt(L"ButtonSizeX"), ReadInt(L"ButtonSizeY")};
    const COLORREF transparent = ReadColour(L"cButtonBMPTranColor");
    SIZE image{ReadInt(L"ButtonImgSizeX"), ReadInt(L"ButtonImgSizeY")};
    // A zero image height means square images: 24 wide with no height gives 24 by 24.
    if (image.cy == 0) {
        image.cy = image.cx;
    }
    const COLORREF background = ReadColour(L"cBackground", &found);
    hasBackground_ = found != 0;
    if (hasBackground_) {
        background_ = background;
    }
    SetBitmaps(strip, transparent, image.cx, image.cy);
    // Sizes apply only when all four are positive and the window exists; otherwise buttonSize_
    // keeps its earlier value. Buttons grow to at least the image plus kImageMargin, so a 20-wide
    // button with 24-wide images becomes 32.
    if (button.cx > 0 && button.cy > 0 && image.cx > 0 && image.cy > 0 && GetSafeHwnd()) {
        button.cx = std::max<LONG>(button.cx, image.cx + kImageMargin);
        button.cy = std::max<LONG>(button.cy, image.cy + kImageMargin);
        SendMessageW(GetSafeHwnd(), TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
        SendMessageW(GetSafeHwnd(), TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
        buttonSize_ = button;
    }
    if (GetSafeHwnd()) {
        InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    }
}

LRESULT CThemeToolBar::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_ || !hasBackground_) {
        return Default(WM_ERASEBKGND, wParam, lParam);
    }
    RECT client = {};
    GetClientRect(GetSafeHwnd(), &client);
    FillSolidRect(reinterpret_cast<HDC>(wParam), client, background_);
    return TRUE;
}

LRESULT CThemeToolBar::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    // Only the exact pair of flags is swallowed; with Shift or Ctrl also held the press goes to
    // the control.
    if (wParam == (MK_LBUTTON | MK_RBUTTON)) {
        return 0;
    }
    return Default(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CThemeToolBar::OnRightButton(WPARAM, LPARAM) {
    return 0;
}
