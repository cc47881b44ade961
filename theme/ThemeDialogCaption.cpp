// The skinned dialog's caption buttons, hit testing and system menu.
#include "ThemeDialog.h"
#include "ThemeMessages.h"
#include "ui/MessagePoint.h"

#include <utility>

namespace {

bool Contains(const RECT& rect, POINT point) {
    return PtInRect(&rect, point) != 0;
}

} // namespace

POINT CThemeDialog::ToWindowPoint(POINT screen) const {
    RECT windowRect = {};
    GetWindowRect(GetSafeHwnd(), &windowRect);
    return POINT{screen.x - windowRect.left, screen.y - windowRect.top};
}

// The frame's own answer: the system's would be computed for the system's caption and frame,
// which the skin replaces. Caption buttons answer as the caption; the click on them is the
// frame's to handle.
UINT CThemeDialog::HitTest(POINT screen) {
    HWND window = GetSafeHwnd();
    POINT client = screen;
    ScreenToClient(window, &client);
    RECT clientRect = {};
    GetClientRect(window, &clientRect);
    if (Contains(clientRect, client)) {
        return HTCLIENT;
    }
    const POINT at = ToWindowPoint(screen);
    if (Contains(layout_.title, at)) {
        return HTCAPTION;
    }
    if (!resizable_ || IsZoomed(window)) {
        return Contains(layout_.window, at) ? HTBORDER : HTNOWHERE;
    }
    const bool left = at.x < layout_.leftEdge.right;
    const bool right = at.x >= layout_.rightEdge.left;
    const bool top = at.y < layout_.topEdge.bottom;
    const bool bottom = at.y >= layout_.bottomEdge.top;
    if (top) {
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    }
    if (bottom) {
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    return left ? HTLEFT : right ? HTRIGHT : HTBORDER;
}

LRESULT CThemeDialog::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_ || !ownerDrawSystemMenu_) {
        return Default(WM_NCHITTEST, wParam, lParam);
    }
    return HitTest(PointFromLParam(lParam));
}

// True when the click belonged to a caption button (pressed or refused).
bool CThemeDialog::PressTitleButton(POINT at) {
    HWND window = GetSafeHwnd();
    const LPARAM point = MAKELPARAM(at.x, at.y);
    auto hit = [this, at](int button) {
        return buttonVisible_[button] && Contains(layout_.buttons[button], at);
    };
    if (hit(kButtonMin)) {
        if (buttonEnabled_[kButtonMin]) {
            SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, point);
            return true;
        }
        return false;
    }
    if (hit(kButtonMax)) {
        if (buttonEnabled_[kButtonMax]) {
            SendMessageW(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE,
                         point);
            return true;
        }
        return false;
    }
    if (hit(kButtonRestore)) {
        if (buttonEnabled_[kButtonRestore]) {
            SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, point);
        }
        return true;
    }
    if (hit(kButtonClose) && buttonEnabled_[kButtonClose]) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

LRESULT CThemeDialog::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_) {
        return Default(WM_NCLBUTTONDOWN, wParam, lParam);
    }
    const bool handled = ownerDrawSystemMenu_ && PressTitleButton(ToWindowPoint(PointFromLParam(lParam)));
    if (!handled && !IsZoomed(GetSafeHwnd())) {
        return Default(WM_NCLBUTTONDOWN, wParam, lParam);
    }
    return 0;
}

void CThemeDialog::TrackHover(POINT at) {
    std::optional<CWindowDC> windowDc;
    for (int button = 0; button < kTitleButtonCount; ++button) {
        if (!buttonVisible_[button] || !buttonEnabled_[button]) {
            continue;
        }
        int state = -1;
        if (Contains(layout_.buttons[button], at) && buttonImages_[button][kStateHover].IsLoaded()) {
            state = kStateHover;
        } else if (buttonImages_[button][kStateNormal].IsLoaded()) {
            state = kStateNormal;
        }
        if (state < 0 || state == hoverState_[button]) {
            continue;
        }
        hoverState_[button] = state;
        if (!windowDc) {
            windowDc.emplace(GetSafeHwnd());
        }
        DrawButtonImage(windowDc->GetSafeHdc(), button, state);
    }
}

LRESULT CThemeDialog::OnNcMouseMove(WPARAM wParam, LPARAM lParam) {
    if (ownerDraw_ && ownerDrawSystemMenu_) {
        TrackHover(ToWindowPoint(PointFromLParam(lParam)));
    }
    return Default(WM_NCMOUSEMOVE, wParam, lParam);
}

LRESULT CThemeDialog::OnNcRButtonDown(WPARAM wParam, LPARAM lParam) {
    LockWindowUpdate(GetSafeHwnd());
    const LRESULT result = Default(WM_NCRBUTTONDOWN, wParam, lParam);
    LockWindowUpdate(nullptr);
    const POINT screen = PointFromLParam(lParam);
    ShowSystemMenu(screen.x, screen.y);
    return result;
}

void CThemeDialog::ShowSystemMenu(int x, int y) {
    HWND window = GetSafeHwnd();
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!systemMenuEnabled_ || !menu) {
        return;
    }
    for (UINT item : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        EnableMenuItem(menu, item, MF_BYCOMMAND | MF_ENABLED);
    }
    auto grey = [menu](UINT item) { EnableMenuItem(menu, item, MF_BYCOMMAND | MF_GRAYED); };
    if (!buttonEnabled_[kButtonMin]) {
        grey(SC_MINIMIZE);
    }
    if (!buttonEnabled_[kButtonMax]) {
        grey(SC_MAXIMIZE);
    }
    if (!buttonEnabled_[kButtonClose]) {
        grey(SC_CLOSE);
    }
    if (!resizable_) {
        grey(SC_SIZE);
    }
    if (IsZoomed(window)) {
        grey(SC_MOVE);
        grey(SC_SIZE);
        grey(SC_MAXIMIZE);
    } else if (IsIconic(window)) {
        grey(SC_MOVE);
        grey(SC_SIZE);
        grey(SC_MINIMIZE);
    } else {
        grey(SC_RESTORE);
    }
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, window, nullptr);
}

void CThemeDialog::EnableCloseButton(bool on) {
    HWND window = GetSafeHwnd();
    if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        // Painting and menus belong to the window's thread; a worker only asks.
        PostMessageW(window, kThemeEnableCloseButton, on ? 1 : 0, 0);
        return;
    }
    ApplyCloseButton(on);
}

// Pages tell their state at every step of an operation; the frame, read back from the screen
// and drawn again whole, is drawn only when the button changes.
void CThemeDialog::ApplyCloseButton(bool on) {
    const bool changed = buttonEnabled_[kButtonClose] != on;
    buttonEnabled_[kButtonClose] = on;
    HWND window = GetSafeHwnd();
    if (!window) {
        return;
    }
    if (HMENU menu = GetSystemMenu(window, FALSE)) {
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (on ? MF_ENABLED : MF_DISABLED));
    }
    if (changed) {
        PaintFrame();
    }
}

LRESULT CThemeDialog::OnEnableCloseRequest(WPARAM wParam, LPARAM) {
    ApplyCloseButton(wParam != 0);
    return 0;
}

// Accessibility tools (and the tests, which press the close box as a user does) ask where the
// caption's buttons lie and whether they can be pressed; the system's answer would describe its
// own caption, which the skin replaces. Screen coordinates, in the places of the system's list.
LRESULT CThemeDialog::OnGetTitleBarInfoEx(WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<TITLEBARINFOEX*>(lParam);
    if (!ownerDraw_ || !ownerDrawSystemMenu_ || info == nullptr ||
        info->cbSize < sizeof(TITLEBARINFOEX)) {
        return Default(WM_GETTITLEBARINFOEX, wParam, lParam);
    }
    RECT windowRect = {};
    GetWindowRect(GetSafeHwnd(), &windowRect);
    const auto onScreen = [&windowRect](RECT rect) {
        OffsetRect(&rect, windowRect.left, windowRect.top);
        return rect;
    };
    info->rcTitleBar = onScreen(layout_.title);
    for (int index = 0; index <= CCHILDREN_TITLEBAR; ++index) {
        info->rgstate[index] = STATE_SYSTEM_INVISIBLE;
        info->rgrect[index] = RECT{};
    }
    info->rgstate[0] = 0;
    info->rgrect[0] = info->rcTitleBar;
    // The system's places: 2 minimise, 3 maximise (or restore), 5 close.
    const std::pair<int, TitleButton> places[] = {
        {2, kButtonMin},
        {3, IsZoomed(GetSafeHwnd()) ? kButtonRestore : kButtonMax},
        {5, kButtonClose},
    };
    for (const auto& [index, button] : places) {
        if (buttonVisible_[button] && buttonPlaced_[button]) {
            info->rgstate[index] = buttonEnabled_[button] ? 0 : STATE_SYSTEM_UNAVAILABLE;
            info->rgrect[index] = onScreen(layout_.buttons[button]);
        }
    }
    return 0;
}
