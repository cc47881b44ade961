// The caption as a user uses it: a real click on its close box, Alt+F4, and the place for a
// right click that opens the system menu. The skinned frame draws its own caption and tells where
// it and its buttons lie and whether they can be pressed through WM_GETTITLEBARINFOEX; a window
// with the system's caption (the program without its skin, the driver's own target) leaves that
// unanswered under Wine, and its caption is found as the system draws it.
#include "DriverSteps.h"
#include "MenuProbe.h"

namespace uidriver {

namespace {

// The close box's place in the caption's list of parts.
constexpr int kCloseBoxPart = 5;

// The system's caption: its close box lies at its right end, one caption button wide, where the
// window has a system menu and its class allows closing, and it is greyed with the system menu's
// Close.
std::wstring WhySystemCloseBoxNotUsable(HWND window, RECT& box, const Where& where) {
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) == 0 ||
        (GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) != 0) {
        return L"it has no close box";
    }
    LRESULT state = kMenuItemMissing;
    if (!SystemMenuItemState(window, SC_CLOSE, where, state) || state == kMenuItemMissing) {
        return L"it has no close box";
    }
    if (state == kMenuItemGreyed) {
        return L"its close box is greyed";
    }
    TITLEBARINFO caption{};
    caption.cbSize = sizeof(caption);
    GetTitleBarInfo(window, &caption);
    box = caption.rcTitleBar;
    box.left = box.right - GetSystemMetrics(SM_CXSIZE);
    return {};
}

// Why the user could not press the window's close box now (empty when they could), and where it
// lies on the screen.
std::wstring WhyCloseBoxNotUsable(HWND window, RECT& box, const Where& where) {
    if (std::wstring why = WhyNotUsable(window); !why.empty()) {
        return why;
    }
    TITLEBARINFOEX info{};
    info.cbSize = sizeof(info);
    AskWithBuffer({L"finding the close box", window, where}, WM_GETTITLEBARINFOEX, 0, info);
    if (IsRectEmpty(&info.rcTitleBar)) {
        return WhySystemCloseBoxNotUsable(window, box, where);
    }
    box = info.rgrect[kCloseBoxPart];
    if ((info.rgstate[kCloseBoxPart] & STATE_SYSTEM_INVISIBLE) != 0 || IsRectEmpty(&box)) {
        return L"it has no close box";
    }
    if ((info.rgstate[kCloseBoxPart] & STATE_SYSTEM_UNAVAILABLE) != 0) {
        return L"its close box is greyed";
    }
    return {};
}

} // namespace

RECT CaptionBar(HWND window, const Where& where) {
    TITLEBARINFOEX info{};
    info.cbSize = sizeof(info);
    AskWithBuffer({L"finding the caption", window, where}, WM_GETTITLEBARINFOEX, 0, info);
    if (!IsRectEmpty(&info.rcTitleBar)) {
        return info.rcTitleBar;
    }
    TITLEBARINFO system{};
    system.cbSize = sizeof(system);
    GetTitleBarInfo(window, &system);
    return system.rcTitleBar;
}

bool ClickCloseBox(HWND window, Where where) {
    RECT box{};
    const std::wstring why =
        WaitUntilUsable(window, [&] { return WhyCloseBoxNotUsable(window, box, where); });
    if (!why.empty()) {
        Fail(where, L"clicking the close box of " + Describe(window) + L": " + why);
        return false;
    }
    POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ScreenToClient(window, &middle);
    return ClickWithMouseAt(window, middle, where);
}

bool PressAltKeyIn(HWND window, WORD virtualKey, Where where) {
    if (!WaitUntilReachable(window, L"pressing Alt and a key in", where)) {
        return false;
    }
    HWND focus = FocusOf(window);
    HWND target = focus != nullptr ? focus : window;
    constexpr LPARAM kAltDown = 1u << 29;
    PostMessageW(target, WM_SYSKEYDOWN, virtualKey, 1 | kAltDown);
    PostMessageW(target, WM_SYSKEYUP, virtualKey, 1 | kAltDown | (1u << 30) | (1u << 31));
    return true;
}

} // namespace uidriver
