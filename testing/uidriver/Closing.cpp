// Closing a window as a user does: a real click on its close box, or Alt+F4. The skinned frame
// draws its own caption and tells where its buttons lie and whether they can be pressed through
// WM_GETTITLEBARINFOEX, as the system's caption does.
#include "DriverSteps.h"

namespace uidriver {

namespace {

// The close box's place in the caption's list of parts.
constexpr int kCloseBoxPart = 5;

// Why the user could not press the window's close box now (empty when they could), and where it
// lies on the screen.
std::wstring WhyCloseBoxNotUsable(HWND window, RECT& box, const Where& where) {
    if (std::wstring why = WhyNotUsable(window); !why.empty()) {
        return why;
    }
    TITLEBARINFOEX info{};
    info.cbSize = sizeof(info);
    AskWithBuffer({L"finding the close box", window, where}, WM_GETTITLEBARINFOEX, 0, info);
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

bool ClickCloseBox(HWND window, Where where) {
    RECT box{};
    std::wstring why = WhyCloseBoxNotUsable(window, box, where);
    if (!why.empty() && IsWindow(window)) {
        WaitUntil([&] { return (why = WhyCloseBoxNotUsable(window, box, where)).empty(); },
                  AnswerMs());
    }
    if (!why.empty()) {
        Fail(where, L"clicking the close box of " + Describe(window) + L": " + why);
        return false;
    }
    POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ScreenToClient(window, &middle);
    return ClickWithMouseAt(window, middle);
}

void PressAltKeyIn(HWND window, WORD virtualKey) {
    HWND focus = FocusOf(window);
    HWND target = focus != nullptr ? focus : window;
    constexpr LPARAM kAltDown = 1u << 29;
    PostMessageW(target, WM_SYSKEYDOWN, virtualKey, 1 | kAltDown);
    PostMessageW(target, WM_SYSKEYUP, virtualKey, 1 | kAltDown | (1u << 30) | (1u << 31));
}

} // namespace uidriver
