/*
 * A borderless top-most pop-up that redraws a cut-off cell text at full width over its cell, and
 * passes on input that lands on it. Show creates the window on first use, measures the padded
 * text, shows the tip only when that text runs past the cell, and then takes the mouse capture.
 * While the tip shows, OnMouseMove hides it once the pointer leaves the hover area and reposts the
 * move to the window beneath. PreTranslateMessage hides it on a press or key and reposts that
 * input, turning a quick second left press into a double click.
 */
#include "TitleTip.h"

#include "ui/MessagePoint.h"

#include "ui/Gdi.h"
#include "ui/UiHandles.h"

namespace {

// Each CTitleTip constructor calls this; the GetClassInfoW check makes a second registration in
// the same module a no-op that still reports success.
bool RegisterTitleTipClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW existing{};
    if (GetClassInfoW(instance, kTitleTipWindowClass, &existing)) {
        return true;
    }
    WNDCLASSW wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Win32 takes a system colour index plus one in place of a brush, so the tip's default
    // background is the tooltip colour.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    wc.lpszClassName = kTitleTipWindowClass;
    return RegisterClassW(&wc) != 0;
}

bool ProgramHasFocus() {
    // GetFocus is null when no window of this thread has the focus, which is read here as the
    // program being in the background.
    return GetFocus() != nullptr;
}

} // namespace

CTitleTip::CTitleTip() : doubleClickTime_(GetDoubleClickTime()) {
    RegisterTitleTipClass();
}

// clang-format off
BEGIN_MESSAGE_MAP(CTitleTip, CWnd)
    on::Message(WM_MOUSEMOVE, &CTitleTip::OnMouseMove),
END_MESSAGE_MAP()
// clang-format on

bool CTitleTip::Create(HWND parent) {
    // Once the window exists, the parent passed in is ignored and parent_ stays as it was.
    if (GetSafeHwnd()) {
        return true;
    }
    parent_ = parent;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTitleTipWindowClass, L"",
                                  WS_BORDER | WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    return window && SubclassWindow(window);
}

bool CTitleTip::IsShown() const {
    return GetSafeHwnd() && IsWindowVisible(GetSafeHwnd());
}

void CTitleTip::Show(RECT title, const std::wstring& text, int xOffset, const RECT* hover,
                     const LOGFONTW* font, COLORREF textColour, COLORREF backColour) {
    if (!Create(parent_)) {
        return;
    }
    // An empty cell rectangle, or a tip that is still showing, leaves everything as it is.
    if (IsRectEmpty(&title) || IsShown()) {
        return;
    }
    HWND tip = GetSafeHwnd();
    hover_ = hover ? *hover : title;
    // PtInRect excludes the right and bottom edges, so growing the area by one keeps the cell's
    // last column and row of pixels inside it.
    hover_.right++;
    hover_.bottom++;
    MapWindowPoints(parent_, tip, reinterpret_cast<POINT*>(&hover_), 2);
    // hover_ is already updated here even when the tip then stays hidden.
    if (!ProgramHasFocus()) {
        return;
    }
    title_ = {-xOffset - 1, -1, title.right - title.left - xOffset, title.bottom - title.top + 1};

    CClientDC dc(tip);
    // One space on each side keeps the text off the border.
    const std::wstring shown = L" " + text + L" ";
    // A font built from the LOGFONT is owned here and freed with ownFont; without one, the
    // parent's current font is used.
    CFont ownFont(font ? CreateFontIndirectW(font) : nullptr);
    HFONT useFont = ownFont.get() ? ownFont.get()
                                  : reinterpret_cast<HFONT>(SendMessageW(parent_, WM_GETFONT, 0, 0));
    CSelectObject selectFont(dc.GetSafeHdc(), useFont);
    SIZE extent{};
    GetTextExtentPoint32W(dc.GetSafeHdc(), shown.c_str(), static_cast<int>(shown.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.GetSafeHdc(), &metrics);
    // tmOverhang is the extra width that italic or synthesized fonts draw past the measured
    // extent.
    extent.cx += metrics.tmOverhang;

    RECT display = title;
    MapWindowPoints(parent_, nullptr, reinterpret_cast<POINT*>(&display), 2);
    display.left += xOffset;
    // For example, a cell at screen x 100 to 180 with xOffset 4 and a 120-wide text gives left 104
    // and right 228, past 176, so the tip shows; a 60-wide text gives right 168 and the tip stays
    // hidden.
    display.right = display.left + extent.cx + xOffset;
    RECT titleScreen = title;
    MapWindowPoints(parent_, nullptr, reinterpret_cast<POINT*>(&titleScreen), 2);
    if (display.right <= titleScreen.right - xOffset) {
        return;
    }
    // Width comes from the text and height from the cell, so the tip lies exactly over the cell's
    // row.
    SetWindowPos(tip, HWND_TOPMOST, display.left, display.top, display.right - display.left,
                 display.bottom - display.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // With CLR_DEFAULT, the class background brush stays; otherwise the whole clip box is filled
    // with the given colour.
    if (backColour != CLR_DEFAULT) {
        CBrush brush(CreateSolidBrush(backColour));
        CSelectObject selectBrush(dc.GetSafeHdc(), brush.get());
        RECT clip;
        GetClipBox(dc.GetSafeHdc(), &clip);
        PatBlt(dc.GetSafeHdc(), clip.left, clip.top, clip.right - clip.left,
               clip.bottom - clip.top, PATCOPY);
    }
    if (textColour != CLR_DEFAULT) {
        SetTextColor(dc.GetSafeHdc(), textColour);
    }
    // Transparent mode leaves the background just painted under the glyphs.
    SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    TextOutW(dc.GetSafeHdc(), 0, 0, shown.c_str(), static_cast<int>(shown.size()));
    // The capture makes moves outside the tip still arrive at OnMouseMove, which hides the tip
    // when they leave the hover area.
    SetCapture(tip);
}

void CTitleTip::Hide() {
    HWND tip = GetSafeHwnd();
    if (!tip) {
        return;
    }
    // The capture is released only if the tip holds it, so another window's capture is left alone.
    if (GetCapture() == tip) {
        ReleaseCapture();
    }
    ShowWindow(tip, SW_HIDE);
}

void CTitleTip::Destroy() {
    DestroyWindow();
}

HWND CTitleTip::TargetUnder(POINT screen, LRESULT& hitTest) const {
    HWND target = WindowFromPoint(screen);
    // A point over the tip itself, or over no window, goes to the parent.
    if (!target || target == GetSafeHwnd()) {
        target = parent_;
    }
    // The hit-test code decides whether the reposted input is a client or a non-client message.
    hitTest = SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    return target;
}

LRESULT CTitleTip::OnMouseMove(WPARAM, LPARAM lParam) {
    POINT point = PointFromLParam(lParam);
    // lParam is in tip client coordinates, the same space hover_ was mapped into.
    if (PtInRect(&hover_, point)) {
        return 0;
    }
    Hide();
    ClientToScreen(GetSafeHwnd(), &point);
    LRESULT hitTest = 0;
    HWND target = TargetUnder(point, hitTest);
    if (hitTest == HTCLIENT) {
        ScreenToClient(target, &point);
        PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    } else {
        // Non-client mouse messages carry the hit-test code in wParam and screen coordinates in
        // lParam.
        PostMessageW(target, WM_NCMOUSEMOVE, hitTest, MAKELPARAM(point.x, point.y));
    }
    return 0;
}

void CTitleTip::RepostPress(const MSG& msg, bool asDoubleClick) {
    POINT point = PointFromLParam(msg.lParam);
    ClientToScreen(msg.hwnd, &point);
    LRESULT hitTest = 0;
    HWND target = TargetUnder(point, hitTest);
    UINT message = msg.message;
    if (asDoubleClick) {
        message = WM_LBUTTONDBLCLK;
    }
    if (hitTest == HTCLIENT) {
        ScreenToClient(target, &point);
        PostMessageW(target, message, msg.wParam, MAKELPARAM(point.x, point.y));
        // A right press is followed at once by a posted right release at the same point.
        if (msg.message == WM_RBUTTONDOWN) {
            PostMessageW(target, WM_RBUTTONUP, msg.wParam, MAKELPARAM(point.x, point.y));
        }
        return;
    }
    // Outside a client area, a left press and a left double click both become WM_NCLBUTTONDOWN.
    const UINT ncMessage = message == WM_RBUTTONDOWN   ? WM_NCRBUTTONDOWN
                           : message == WM_MBUTTONDOWN ? WM_NCMBUTTONDOWN
                                                       : WM_NCLBUTTONDOWN;
    PostMessageW(target, ncMessage, hitTest, MAKELPARAM(point.x, point.y));
}

bool CTitleTip::PreTranslateMessage(MSG& msg) {
    // Messages for any other window pass through untouched.
    if (msg.hwnd != GetSafeHwnd()) {
        return false;
    }
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        bool doubleClick = false;
        if (msg.message == WM_LBUTTONDOWN) {
            const DWORD now = GetTickCount();
            // 0xFFFFFFFF marks "no earlier press"; unsigned subtraction keeps the gap right across
            // a tick-count wrap. For example, presses at 1000 and 1300 with a 500 ms double-click
            // time give a double click.
            doubleClick = lastPressTime_ != 0xFFFFFFFF && now - lastPressTime_ < doubleClickTime_;
            lastPressTime_ = now;
        }
        Hide();
        RepostPress(msg, doubleClick);
        return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        // Keys go to the parent unchanged, so the grid reacts as if the tip were not there.
        PostMessageW(parent_, msg.message, msg.wParam, msg.lParam);
        return true;
    default:
        // While the program is in the background, any other message for the tip hides it and is
        // swallowed.
        if (!ProgramHasFocus()) {
            Hide();
            return true;
        }
        return false;
    }
}
