/*
 * Runs a subclassed, owner-drawn push button with a hover look. A mouse move sets hovered,
 * repaints and starts a 10 ms timer that polls the pointer and clears the hover once it leaves.
 * Presses set mouseDown_, which picks the shade and changes the hover handling. DrawItem paints
 * into a memory DC: background, then a flat frame or a rounded face with a shade image, then a
 * wrapped, centred caption. SubclassButton must precede whatever needs the window, such as the
 * shade builders.
 */
#include "HyperButtonEx.h"

#include "Shade.h"
#include "WordWrap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverTimerMs = 10;
constexpr int kCaptionMargin = 2;
constexpr wchar_t kDefaultFace[] = L"Default";

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // Leaves room for the terminating null, then resizes to what GetWindowTextW actually copied,
    // which can be shorter.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), length + 1));
    return text;
}

LOGFONTW WindowFont(HWND window) {
    LOGFONTW font = {};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // A control without a font set returns null from WM_GETFONT, so the stock GUI font stands in.
    if (!handle) {
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    GetObjectW(handle, sizeof(font), &font);
    return font;
}

// The system's greyed look (a light copy one pixel to the right and below, under the grey
// letters), drawn as the enabled caption is, so that it wraps and centres alike. The system's own
// greyed text does not wrap, and is drawn into a monochrome bitmap as wide as the text measures
// here: letters laid out wider without antialiasing (a bold substitute font's, as under Wine)
// lose their end.
void DrawGreyedText(HDC dc, const std::wstring& lines, RECT rect) {
    RECT light = rect;
    OffsetRect(&light, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(dc, lines.c_str(), -1, &light, DT_WORDBREAK | DT_CENTER);
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    DrawTextW(dc, lines.c_str(), -1, &rect, DT_WORDBREAK | DT_CENTER);
}

} // namespace

BEGIN_MESSAGE_MAP(CHyperButtonEx, CButton)
    on::Reflected(WM_DRAWITEM, &CHyperButtonEx::OnDrawItem),
    on::Mouse(WM_MOUSEMOVE, &CHyperButtonEx::OnMouseMove),
    on::Message(WM_TIMER, &CHyperButtonEx::OnTimer),
    on::Message(WM_ERASEBKGND, &CHyperButtonEx::OnEraseBkgnd),
    on::Mouse(WM_LBUTTONDOWN, &CHyperButtonEx::OnLButtonDown),
    on::Mouse(WM_LBUTTONUP, &CHyperButtonEx::OnLButtonUp),
END_MESSAGE_MAP()

CHyperButtonEx::CHyperButtonEx()
    : backColour_(GetSysColor(COLOR_ACTIVEBORDER)), borderColour_(GetSysColor(COLOR_BTNSHADOW)),
      handCursor_(LoadCursorW(nullptr, IDC_HAND)) {}

bool CHyperButtonEx::SubclassButton(int controlId, HWND dialog) {
    if (!SubclassDlgItem(controlId, dialog)) {
        return false;
    }
    HWND window = GetSafeHwnd();
    // SetOwnerDraw may have been called before the window existed; its style is applied here.
    if (ownerDraw_) {
        SetOwnerDraw(true);
    }
    font_ = WindowFont(window);
    // The tip watches the button's mouse messages itself.
    if (toolTip_.Create(dialog)) {
        toolTip_.AddTool(window, toolTipText_.c_str());
    }
    return true;
}

void CHyperButtonEx::SetOwnerDraw(bool on) {
    ownerDraw_ = on;
    HWND window = GetSafeHwnd();
    if (window && on) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        // Only the button-type bits are replaced, so all other styles remain. Turning owner draw
        // off changes only the flag.
        SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) |
                                                 BS_OWNERDRAW);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void CHyperButtonEx::SetToolTipText(const std::wstring& text) {
    toolTipText_ = text;
    if (toolTip_.GetSafeHwnd()) {
        toolTip_.UpdateTipText(GetSafeHwnd(), toolTipText_.c_str());
    }
}

void CHyperButtonEx::SetRoundCorners(int cx, int cy) {
    cornerWidth_ = cx;
    cornerHeight_ = cy;
    round_ = cx != 0 || cy != 0;
}

void CHyperButtonEx::SetTextFont(const std::wstring& face, int size, int weight, int italic) {
    // The face name Default drops the custom font; DrawItem then reads the window's font on every
    // paint.
    if (face == kDefaultFace) {
        customFont_ = false;
        return;
    }
    size = std::max(size, 6);
    // A negative height asks for a character height: size 10 gives trunc(-13.8) = -13, and size 16
    // gives -22, then -21.
    LONG height = static_cast<LONG>(std::trunc(size * -1.38));
    if (size == 16) {
        height += 1;
    }
    if (GetSafeHwnd()) {
        // The remaining fields come from the window's current font when there is a window, else
        // from the last font_.
        font_ = WindowFont(GetSafeHwnd());
    }
    // The name is cut to LF_FACESIZE - 1 characters and copied over a zeroed buffer, so it always
    // ends in a null.
    const std::wstring cut = face.substr(0, LF_FACESIZE - 1);
    std::fill(std::begin(font_.lfFaceName), std::end(font_.lfFaceName), L'\0');
    cut.copy(font_.lfFaceName, cut.size());
    font_.lfHeight = height;
    // A weight of 50 becomes 100 and 1200 becomes 900; values from 100 to 999 pass unchanged.
    font_.lfWeight = weight < 100 ? 100 : weight >= 1000 ? 900 : weight;
    font_.lfWidth = 0;
    font_.lfEscapement = 0;
    font_.lfOrientation = 0;
    font_.lfItalic = static_cast<BYTE>(italic);
    font_.lfCharSet = ANSI_CHARSET;
    font_.lfOutPrecision = OUT_STROKE_PRECIS;
    font_.lfQuality = PROOF_QUALITY;
    font_.lfPitchAndFamily = 0;
    customFont_ = true;
}

void CHyperButtonEx::BuildButtonShade(CCeXDib& target, int style, BYTE granularity,
                                      BYTE colouring, COLORREF colour) {
    HWND window = GetSafeHwnd();
    if (!window) {
        return;
    }
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The shade is sized to the whole window rectangle at this moment, so a later resize leaves it
    // at the old size until it is built again.
    BuildShade(target, SIZE{rect.right - rect.left, rect.bottom - rect.top}, style, granularity,
               colouring, colour);
}

void CHyperButtonEx::SetUpShade(int style, BYTE granularity, BYTE, BYTE colouring,
                                COLORREF colour) {
    BuildButtonShade(upShade_, style, granularity, colouring, colour);
}

void CHyperButtonEx::SetOverShade(int style, BYTE granularity, BYTE, BYTE colouring,
                                  COLORREF colour) {
    BuildButtonShade(overShade_, style, granularity, colouring, colour);
}

void CHyperButtonEx::SetDownShade(int style, BYTE granularity, BYTE, BYTE colouring,
                                  COLORREF colour) {
    BuildButtonShade(downShade_, style, granularity, colouring, colour);
}

bool CHyperButtonEx::PointerIsOutside() const {
    POINT pointer = {};
    GetCursorPos(&pointer);
    ScreenToClient(GetSafeHwnd(), &pointer);
    RECT client = {};
    GetClientRect(GetSafeHwnd(), &client);
    return !PtInRect(&client, pointer);
}

void CHyperButtonEx::OnMouseMove(UINT flags, POINT point) {
    HWND window = GetSafeHwnd();
    if (!mouseDown_) {
        // The hand cursor and the active tip are set on every move, and only for an enabled
        // button.
        const bool enabled = IsWindowEnabled(window) != 0;
        if (enabled) {
            SetCursor(handCursor_);
        }
        if (toolTip_.GetSafeHwnd()) {
            toolTip_.Activate(enabled);
        }
        // Only the first move starts the hover: it repaints without erasing and starts the timer
        // that ends it.
        if (!hovered) {
            hovered = 1;
            InvalidateRect(window, nullptr, FALSE);
            SetTimer(window, kHoverTimer, kHoverTimerMs, nullptr);
        }
    } else {
        RECT client = {};
        GetClientRect(window, &client);
        // While pressed, leaving the client area drops the hover. Coming back does not restore it
        // until a move after release.
        if (!PtInRect(&client, point)) {
            hovered = 0;
            InvalidateRect(window, nullptr, FALSE);
        }
    }
    Default(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

LRESULT CHyperButtonEx::OnTimer(WPARAM wParam, LPARAM lParam) {
    // Outside a press, this poll is what ends the hover. The timer stops once the pointer is out
    // and restarts with the next hover.
    if (wParam == kHoverTimer && PointerIsOutside()) {
        hovered = 0;
        KillTimer(GetSafeHwnd(), kHoverTimer);
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    }
    return Default(WM_TIMER, wParam, lParam);
}

LRESULT CHyperButtonEx::OnEraseBkgnd(WPARAM wParam, LPARAM) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client = {};
    GetClientRect(GetSafeHwnd(), &client);
    if (!backSampled_) {
        // Samples the centre pixel the DC holds once, before the first fill, and uses it as the
        // background colour. CLR_INVALID keeps the active-border colour set in the constructor.
        const COLORREF sampled = GetPixel(dc, client.right / 2, client.bottom / 2);
        if (sampled != CLR_INVALID) {
            backColour_ = sampled;
        }
        backSampled_ = true;
    }
    FillSolidRect(dc, client, backColour_);
    return TRUE;
}

void CHyperButtonEx::OnLButtonDown(UINT flags, POINT point) {
    // mouseDown_ makes DrawFace skip the over shade and sends OnMouseMove into its pressed branch.
    mouseDown_ = true;
    Default(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CHyperButtonEx::OnLButtonUp(UINT flags, POINT point) {
    mouseDown_ = false;
    Default(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

bool CHyperButtonEx::OnDrawItem(WPARAM, LPARAM lParam, LRESULT& result) {
    // Reflected from the parent's WM_DRAWITEM; returning true with result TRUE marks the message
    // as handled.
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
}

void CHyperButtonEx::DrawFace(HDC dc, RECT rect) {
    const COLORREF face = enabled_ ? (hovered ? hoverFaceColour_ : faceColour_) : backColour_;
    if (!round_) {
        FillSolidRect(dc, rect, face);
        return;
    }
    {
        CPen pen(CreatePen(PS_SOLID, 1, borderColour_));
        CBrush brush(CreateSolidBrush(face));
        CSelectObject selectedPen(dc, pen.get());
        CSelectObject selectedBrush(dc, brush.get());
        RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, cornerWidth_, cornerHeight_);
    }
    // Hovered and not pressed selects the over shade; otherwise restingShade picks the down shade
    // when zero and the up shade otherwise.
    CCeXDib& shade = hovered && !mouseDown_ ? overShade_
                     : restingShade == 0     ? downShade_
                                             : upShade_;
    // Drawn at the image's origin, so the shade starts at the button's corner, not at the inset
    // face.
    shade.DrawRounded(dc, 0, 0, cornerWidth_, cornerHeight_);
}

void CHyperButtonEx::DrawCaption(HDC dc, const RECT& itemRect) {
    const std::wstring caption = WindowText(GetSafeHwnd());
    if (caption.empty()) {
        return;
    }
    LOGFONTW description = font_;
    description.lfUnderline = FALSE;
    // Bold overrides any weight from SetTextFont, and underline is always dropped.
    if (bold_) {
        description.lfWeight = FW_BOLD;
    }
    CFont font(CreateFontIndirectW(&description));
    CSelectObject selectedFont(dc, font.get());
    // Declared after the font selection, so its restore runs first and the font is deselected
    // before CFont deletes it.
    CSavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    RECT lines = itemRect;
    lines.left += kCaptionMargin;
    lines.right -= kCaptionMargin;
    const WrappedText wrapped =
        WrapText(caption, lines.right - lines.left, [dc](const std::wstring& line) {
            SIZE extent = {};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
            return static_cast<int>(extent.cx);
        });
    RECT measured = lines;
    DrawTextW(dc, wrapped.lines.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int textHeight = measured.bottom - measured.top;
    // Centres vertically: an item 24 high with 16 pixels of text gets top 4, while bottom stays at
    // the item's bottom.
    lines.top = (itemRect.bottom - itemRect.top - textHeight) / 2;
    if (enabled_) {
        SetTextColor(dc, hovered ? hoverTextColour_ : textColour_);
        DrawTextW(dc, wrapped.lines.c_str(), -1, &lines, DT_WORDBREAK | DT_CENTER);
    } else {
        // The text is first drawn in the background colour, and then the two grey layers go over
        // it.
        SetTextColor(dc, backColour_);
        DrawTextW(dc, wrapped.lines.c_str(), -1, &lines, DT_WORDBREAK | DT_CENTER);
        DrawGreyedText(dc, wrapped.lines, lines);
    }
}

void CHyperButtonEx::DrawItem(const DRAWITEMSTRUCT& item) {
    enabled_ = (item.itemState & ODS_DISABLED) == 0;
    // Reread on every paint, so a font set on the window after subclassing shows up.
    if (!customFont_) {
        font_ = WindowFont(GetSafeHwnd());
    }
    const RECT itemRect = item.rcItem;
    const SIZE size{itemRect.right - itemRect.left, itemRect.bottom - itemRect.top};
    // Drawn in memory and copied in one step, so the face never flickers.
    CMemoryDC image(item.hDC, size.cx, size.cy);
    // Without a memory DC, drawing goes straight to the item's DC and skips the background fill.
    HDC dc = image.GetSafeHdc() ? image.GetSafeHdc() : item.hDC;
    RECT rect{0, 0, size.cx, size.cy};
    if (image.GetSafeHdc()) {
        FillSolidRect(dc, rect, backColour_);
    }
    if (!round_) {
        DrawFrameControl(dc, &rect, DFC_BUTTON,
                         enabled_ ? DFCS_BUTTONPUSH | DFCS_FLAT
                                  : DFCS_BUTTONPUSH | DFCS_INACTIVE | DFCS_MONO);
    }
    // The face is inset by the system edge sizes, leaving the frame or background around it; the
    // caption still uses the full rectangle.
    InflateRect(&rect, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    DrawFace(dc, rect);
    DrawCaption(dc, RECT{0, 0, size.cx, size.cy});
    if (image.GetSafeHdc()) {
        BitBlt(item.hDC, itemRect.left, itemRect.top, size.cx, size.cy, dc, 0, 0, SRCCOPY);
    }
}
