/*
 * Paints a tab control entirely itself once its fragment sets OwnerDraw. LoadTheme reads tab size,
 * colours, per-state fonts and the frame pen, and switches the control to fixed-width tabs.
 * RecordPageArea keeps the client area below the tab row, and OnSize refreshes it after the
 * control's own resizing. OnPaint composes the page frame and tabs in a memory bitmap and copies
 * it out in one step. Unselected tabs are drawn first and the selected one last, so it lies over
 * its neighbours' edges.
 */
#include "ThemeTabCtrl.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Diameter of the rounded corners, and the starting value DrawGradientRows divides by the row
// number for its inset.
constexpr int kCornerStep = 10;
// Rows from the top where the rounded corner has ended and the side line begins.
constexpr int kCornerRows = 6;

COLORREF Blend(COLORREF from, COLORREF to, int i, int steps) {
    // Integer linear blend per channel: from 0, to 200, i 3, steps 10 gives 0 + 3*200/10 = 60; i
    // equal to steps gives to exactly.
    auto part = [i, steps](int a, int b) { return a + i * (b - a) / steps; };
    return RGB(part(GetRValue(from), GetRValue(to)), part(GetGValue(from), GetGValue(to)),
               part(GetBValue(from), GetBValue(to)));
}

void Row(HDC dc, int left, int right, int y, COLORREF colour) {
    // A one-pixel-high fill; an empty or inverted span draws nothing.
    if (right > left) {
        FillSolidRect(dc, RECT{left, y, right, y + 1}, colour);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CThemeTabCtrl, MyTabCtrl)
    on::Paint(&CThemeTabCtrl::OnPaint),
    on::Message(WM_ERASEBKGND, &CThemeTabCtrl::OnEraseBkgnd),
    on::Size(&CThemeTabCtrl::OnSize),
END_MESSAGE_MAP()

CThemeTabCtrl::CThemeTabCtrl()
    : tabBackground_(GetSysColor(COLOR_BTNFACE)),
      selected_{RGB(0, 0, 255), RGB(180, 180, 180), RGB(255, 255, 255), L"Arial", 14, 700, 0},
      unselected_{RGB(50, 50, 50), RGB(150, 150, 150), RGB(255, 255, 255), L"Arial", 14, 700, 0} {}

COLORREF CThemeTabCtrl::ReadRgb(const std::wstring& prefix) const {
    // Each channel is the low 8 bits of its R, G or B key under prefix, so 300 reads as 44 and a
    // missing key as 0.
    return RGB(static_cast<BYTE>(ReadInt(prefix + L"R")), static_cast<BYTE>(ReadInt(prefix + L"G")),
               static_cast<BYTE>(ReadInt(prefix + L"B")));
}

TabLook CThemeTabCtrl::ReadTabLook(const std::wstring& prefix, const TabLook& fallback) const {
    TabLook look = fallback;
    // Colours, size, weight and italic are overwritten even when missing, reading 0; only the face
    // name keeps the fallback when absent.
    look.textColour = ReadRgb(prefix + L"Font/");
    int found = 0;
    const std::wstring face = ReadString(prefix + L"Font/Name", &found);
    if (found) {
        // Cut to LF_FACESIZE-1 characters so it fits a LOGFONT face name with its terminator.
        look.face = face.substr(0, LF_FACESIZE - 1);
    }
    look.size = ReadInt(prefix + L"Font/Size");
    look.weight = ReadInt(prefix + L"Font/Weight");
    look.italic = ReadInt(prefix + L"Font/Italic");
    const std::wstring gradient = prefix + L"TabGradientColour/";
    look.gradientFrom = ReadRgb(gradient + L"From");
    look.gradientTo = ReadRgb(gradient + L"To");
    return look;
}

void CThemeTabCtrl::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    HWND window = GetSafeHwnd();
    ownerDraw_ = ReadInt(L"OwnerDraw") != 0;
    // Without a window ownerDraw_ is still set, but tab size, colours and pen stay unread.
    if (ownerDraw_ && window) {
        SetWindowLongPtrW(window, GWL_EXSTYLE,
                          GetWindowLongPtrW(window, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        // Fixed width, so the theme's tab size holds for every tab.
        SetWindowLongPtrW(window, GWL_STYLE,
                          (GetWindowLongPtrW(window, GWL_STYLE) & ~TCS_BUTTONS) | TCS_FIXEDWIDTH);
        tabSize_ = SIZE{ReadInt(L"TabSize/X"), ReadInt(L"TabSize/Y")};
        SetItemSize(tabSize_);
        SetMinTabWidth(tabSize_.cx);
        tabBackground_ = ReadRgb(L"TabBGColour/");
        selected_ = ReadTabLook(L"Sel", selected_);
        unselected_ = ReadTabLook(L"Unsel", unselected_);
        frameColour_ = ReadRgb(L"Frame/");
        // A missing width reads 0, which gives a one-pixel pen.
        framePen_.reset(CreatePen(PS_SOLID, ReadInt(L"Frame/Width"), frameColour_));
        // Taken after the new item size, so the page top lies below the resized tab row.
        RecordPageArea();
        ResizePages();
        InvalidateRect(window, nullptr, TRUE);
    }
}

void CThemeTabCtrl::RecordPageArea() {
    GetClientRect(GetSafeHwnd(), &pageArea_);
    RECT first = {};
    // With no tabs the whole client rect is the page area.
    if (GetItemRect(0, first)) {
        pageArea_.top = first.bottom;
    }
}

void CThemeTabCtrl::OnSize(UINT type, int cx, int cy) {
    // The control resizes first, so item 0's rectangle is already in its new place.
    Default(WM_SIZE, type, MAKELPARAM(cx, cy));
    RecordPageArea();
}

LRESULT CThemeTabCtrl::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
    // Erasing is skipped because OnPaint covers the whole paint rect itself.
    return ownerDraw_ ? TRUE : Default(WM_ERASEBKGND, wParam, lParam);
}

void CThemeTabCtrl::OnPaint() {
    HWND window = GetSafeHwnd();
    if (!ownerDraw_) {
        Default(WM_PAINT, 0, 0);
        return;
    }
    CPaintDC paint(window);
    RECT client = {};
    GetClientRect(window, &client);
    // Drawing off-screen and copying back once keeps half-drawn tabs from showing.
    CMemoryDC image(paint.GetSafeHdc(), client.right, client.bottom);
    if (!image.GetSafeHdc()) {
        return;
    }
    HDC dc = image.GetSafeHdc();
    // The screen content is copied in first, so areas outside the paint rect come back unchanged.
    BitBlt(dc, 0, 0, client.right, client.bottom, paint.GetSafeHdc(), 0, 0, SRCCOPY);
    FillSolidRect(dc, paint.PaintRect(), tabBackground_);

    // The frame opens under the selected tab; the tab of index -1 has no rectangle.
    const int selected = GetCurSel();
    RECT selectedRect = {};
    const bool hasSelected = selected >= 0 && GetItemRect(selected, selectedRect);
    if (!hasSelected) {
        // With no selection the gap has zero width at the page's left edge, so the frame's top
        // line runs unbroken one row above the page.
        selectedRect = RECT{pageArea_.left, pageArea_.top - 1, pageArea_.left, pageArea_.top - 1};
    }
    DrawPageFrame(dc, selectedRect);
    const int count = GetItemCount();
    for (int item = 0; item < count; ++item) {
        RECT rect = {};
        RECT common = {};
        // Tabs outside the paint rect are skipped; the selected tab is drawn after the loop.
        if (item == selected || !GetItemRect(item, rect) ||
            !IntersectRect(&common, &rect, &paint.PaintRect())) {
            continue;
        }
        DrawTab(dc, item, rect);
    }
    if (hasSelected) {
        DrawTab(dc, selected, selectedRect);
    }
    BitBlt(paint.GetSafeHdc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void CThemeTabCtrl::DrawPageFrame(HDC dc, const RECT& tab) const {
    CSelectObject pen(dc, framePen_.get());
    const RECT& page = pageArea_;
    const int top = tab.bottom;
    // From the bottom left the pen goes up the left side, across to the selected tab's left edge,
    // then from its right edge to the right side, down and back along the bottom, leaving the
    // tab's width open.
    MoveToEx(dc, page.left, page.bottom - 1, nullptr);
    LineTo(dc, page.left, top);
    LineTo(dc, tab.left, top);
    MoveToEx(dc, tab.right, top, nullptr);
    LineTo(dc, page.right - 1, top);
    LineTo(dc, page.right - 1, page.bottom - 1);
    // Ending at page.left-1 includes the corner pixel, as LineTo leaves out its end point.
    LineTo(dc, page.left - 1, page.bottom - 1);
}

void CThemeTabCtrl::DrawGradientRows(HDC dc, const RECT& r, bool selected, bool first,
                                     const TabLook& look) const {
    const int h = r.bottom - r.top;
    if (h <= 0) {
        return;
    }
    int corner = kCornerStep;
    // A selected tab blends over its full height; an unselected one fills only h/2+1 rows, each
    // mirrored from the bottom edge. Blend divides by h in both cases, so an unselected tab
    // reaches about half way toward gradientTo at its middle.
    const int rows = selected ? h : h / 2 + 1;
    for (int i = 0; i < rows; ++i) {
        const COLORREF colour = Blend(look.gradientFrom, look.gradientTo, i, h);
        // The inset shrinks row by row to round the corner: with kCornerStep 10, rows 1 to 6 get
        // 9/1=9, 8/2=4, 7/3=2, 6/4=1, 5/5=1, 4/6=0.
        const int inset = i > 0 ? corner / i : 0;
        if (i == 0) {
            // Row 0 is the top frame line, 3 pixels in from each side.
            Row(dc, r.left + 3, r.right - 3, r.top, frameColour_);
        } else {
            // In a selected tab's last kCornerRows rows the fill reaches one pixel further right
            // and no right frame pixel is set, leaving its lower right side open.
            const bool lastRows = selected && i >= h - kCornerRows;
            Row(dc, r.left + inset, r.right - inset + (lastRows ? 1 : 0), r.top + i, colour);
            if (i >= kCornerRows) {
                // Left frame pixels are set only for the selected tab and tab 0.
                if (selected || first) {
                    SetPixel(dc, r.left + inset, r.top + i, frameColour_);
                }
                if (!selected || !lastRows) {
                    SetPixel(dc, r.right - inset - 1, r.top + i, frameColour_);
                }
            }
        }
        if (!selected) {
            // The mirrored bottom half: full width, toward the middle from the bottom edge.
            const int y = r.bottom - i - 1;
            Row(dc, r.left, r.right + 1, y, i == 0 ? frameColour_ : colour);
            if (i > 0 && first) {
                SetPixel(dc, r.left, y, frameColour_);
            } else if (i > kCornerRows) {
                SetPixel(dc, r.right, y, frameColour_);
            }
        }
        // corner stops at 0, so the inset stays 0 for the remaining rows.
        if (corner > 0) {
            --corner;
        }
    }
}

void CThemeTabCtrl::DrawTab(HDC dc, int item, const RECT& rect) const {
    const bool selected = item == GetCurSel();
    const TabLook& look = selected ? selected_ : unselected_;
    const std::wstring text = GetItemText(item);
    CFont font(CreateFontW(look.size, 0, 0, 0, look.weight, look.italic, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, look.face.c_str()));
    CRgn region(CreateRoundRectRgn(rect.left + 1, rect.top, rect.right, rect.bottom,
                                   kCornerStep - 1, kCornerStep - 1));
    CBrush from(CreateSolidBrush(look.gradientFrom));
    CSavedDC saved(dc);
    SelectObject(dc, framePen_.get());
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    // The outline is drawn with a hollow brush, the rounded region is filled with gradientFrom,
    // then the gradient rows paint over it.
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, kCornerStep, kCornerStep);
    FillRgn(dc, region.get(), from.get());
    DrawGradientRows(dc, rect, selected, item == 0, look);
    // Clockwise from the bottom of a kCornerStep circle just right of the tab to its left point,
    // so its lower-left quarter curves from the tab's right edge to its bottom.
    SetArcDirection(dc, AD_CLOCKWISE);
    Arc(dc, rect.right, rect.bottom - kCornerStep, rect.right + kCornerStep, rect.bottom,
        rect.right + kCornerStep / 2, rect.bottom, rect.right, rect.bottom - kCornerStep / 2);
    SelectObject(dc, font.get());
    SetTextColor(dc, look.textColour);
    RECT textRect = rect;
    DrawTextW(dc, text.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
