// Scrolling as the user scrolls: real clicks on the arrows of a window's vertical scroll bar, one
// line at a time, until what the user looks for is in sight. The system draws the bar beside the
// client area, its arrows one scroll-bar button high at its two ends.
#include "DriverSteps.h"

#include <algorithm>

namespace uidriver {
namespace {

// More lines than any list or tree of the program holds: a scroll that gets no nearer stops
// before.
constexpr int kMaxScrollClicks = 200;

// The middle of the arrow that scrolls the window's content up (towards its start) or down. A
// bar shorter than its two arrows shares its height between them.
POINT ArrowMiddle(HWND window, bool down) {
    const RECT client = ClientOnScreen(window);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int arrowHeight =
        std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (client.bottom - client.top) / 2);
    return {client.right + barWidth / 2,
            down ? client.bottom - arrowHeight / 2 : client.top + arrowHeight / 2};
}

} // namespace

bool ScrollIntoSight(HWND window, HWND clicked, const std::function<bool(RECT&)>& area,
                     const std::wstring& doing, const Where& where) {
    const std::wstring scrolling = doing + L" " + Describe(clicked) + L": ";
    for (int clicks = 0; clicks <= kMaxScrollClicks; ++clicks) {
        RECT place{};
        RECT client{};
        if (!area(place) || !GetClientRect(window, &client)) {
            Fail(where, scrolling + L"it is not there to scroll to");
            return false;
        }
        // Any part of it in sight will do: the user clicks there.
        const bool above = place.bottom <= client.top;
        const bool below = place.top >= client.bottom;
        if (!above && !below) {
            return true;
        }
        if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL) == 0) {
            Fail(where, scrolling + L"it is out of sight, and " + Describe(window) +
                            L" has no scroll bar to bring it there");
            return false;
        }
        const POINT arrow = ArrowMiddle(window, below);
        if (!ClickWhere(
                clicked, doing,
                [&](POINT& point) {
                    point = arrow;
                    const std::wstring whyNot = WhyNotUsable(window);
                    return whyNot.empty() ? WhyPointNotInSight(window, point) : whyNot;
                },
                where)) {
            return false;
        }
        RECT moved{};
        if (!WaitUntil([&] { return area(moved) && moved.top != place.top; }, AnswerMs(), where)) {
            Fail(where, scrolling + L"the scroll bar's arrow of " + Describe(window) +
                            L" did not scroll");
            return false;
        }
    }
    Fail(where, scrolling + L"it did not come in sight");
    return false;
}

} // namespace uidriver
