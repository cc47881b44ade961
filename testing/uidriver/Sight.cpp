// Where a real click reaches a window (Sight.h, DriverSteps.h). The system gives a click to the
// window under the pointer: a window above the window's top-level window (of any program), a
// sibling above the window or above a window it lies in, or a child of its own take it first;
// outside its parents' client areas, or off the screen, the window is not shown at all. Hidden
// windows let a click through, and so do disabled controls and the controls that answer a hit
// test with "transparent": group boxes and labels that take no clicks (no SS_NOTIFY).
#include "Sight.h"

#include "DriverSteps.h"

#include <algorithm>
#include <string>

namespace uidriver {

std::vector<RECT> UncoveredParts(const RECT& area, const std::vector<RECT>& covers) {
    std::vector<RECT> parts;
    if (!IsRectEmpty(&area)) {
        parts.push_back(area);
    }
    for (const RECT& cover : covers) {
        std::vector<RECT> left;
        for (const RECT& part : parts) {
            RECT common{};
            if (!IntersectRect(&common, &part, &cover)) {
                left.push_back(part);
                continue;
            }
            // The bands above and below the cover, full width, then the pieces beside it.
            const RECT pieces[] = {
                {part.left, part.top, part.right, common.top},
                {part.left, common.bottom, part.right, part.bottom},
                {part.left, common.top, common.left, common.bottom},
                {common.right, common.top, part.right, common.bottom},
            };
            for (const RECT& piece : pieces) {
                if (!IsRectEmpty(&piece)) {
                    left.push_back(piece);
                }
            }
        }
        parts = std::move(left);
    }
    return parts;
}

std::optional<POINT> PointToClick(const RECT& area, const std::vector<RECT>& parts) {
    const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const RECT* largest = nullptr;
    LONGLONG largestSize = 0;
    for (const RECT& part : parts) {
        if (PtInRect(&part, middle)) {
            return middle;
        }
        const LONGLONG size =
            static_cast<LONGLONG>(part.right - part.left) * (part.bottom - part.top);
        if (size > largestSize) {
            largest = &part;
            largestSize = size;
        }
    }
    if (largest == nullptr) {
        return std::nullopt;
    }
    return POINT{(largest->left + largest->right) / 2, (largest->top + largest->bottom) / 2};
}

namespace {

// The file name of the process's program, or "unknown" where the system does not tell it.
std::wstring ProgramFileOf(DWORD process) {
    const std::wstring full = ProgramPathOf(process);
    return full.empty() ? L"unknown" : full.substr(full.find_last_of(L"\\/") + 1);
}

// A window that lies over another and takes the clicks meant for it.
struct Cover {
    HWND window;
    RECT place;
};

// What the user sees of a window: the part of the screen that its parents' client areas and the
// screen leave of it, and the windows over it, nearest first.
struct View {
    RECT shown;
    // The parent whose client area cuts the window off most, or null for the screen's edge.
    HWND cutBy;
    std::vector<Cover> covers;
    // The window's top-level window and its program: a cover that owns the window, or belongs to
    // another program, is named as such.
    HWND top;
    DWORD process;
};

bool TakesClicks(HWND window) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) {
        return false;
    }
    const std::wstring name = ClassOf(window);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (lstrcmpiW(name.c_str(), L"Button") == 0) {
        return (style & BS_TYPEMASK) != BS_GROUPBOX;
    }
    if (lstrcmpiW(name.c_str(), L"Static") == 0) {
        return (style & SS_NOTIFY) != 0;
    }
    return true;
}

void AddCover(View& view, HWND window) {
    RECT place{};
    if (GetWindowRect(window, &place) && !IsRectEmpty(&place)) {
        view.covers.push_back({window, place});
    }
}

View ViewOf(HWND window) {
    View view{};
    view.process = ProcessOf(window);
    view.shown = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                  GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (TakesClicks(child)) {
            AddCover(view, child);
        }
    }
    HWND top = view.top = GetAncestor(window, GA_ROOT);
    for (HWND level = window; level != nullptr && level != top;
         level = GetAncestor(level, GA_PARENT)) {
        for (HWND above = GetWindow(level, GW_HWNDPREV); above != nullptr;
             above = GetWindow(above, GW_HWNDPREV)) {
            if (TakesClicks(above)) {
                AddCover(view, above);
            }
        }
        HWND parent = GetAncestor(level, GA_PARENT);
        RECT within{};
        const RECT client = ClientOnScreen(parent);
        IntersectRect(&within, &view.shown, &client);
        if (!EqualRect(&within, &view.shown)) {
            view.cutBy = parent;
        }
        view.shown = within;
    }
    for (HWND above = GetWindow(top, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        if (IsWindowVisible(above) && !IsIconic(above)) {
            AddCover(view, above);
        }
    }
    return view;
}

// Why the point of the screen is not in sight in the view; empty where it is.
std::wstring WhyOutOfSight(const View& view, POINT point) {
    if (!PtInRect(&view.shown, point)) {
        return view.cutBy != nullptr ? L"cut off by the edge of " + Describe(view.cutBy)
                                     : std::wstring(L"off the screen");
    }
    const auto over = std::find_if(view.covers.begin(), view.covers.end(), [&](const Cover& cover) {
        return PtInRect(&cover.place, point);
    });
    if (over == view.covers.end()) {
        return L"";
    }
    std::wstring why = L"covered by " + Describe(over->window);
    const DWORD coverProcess = ProcessOf(over->window);
    if (coverProcess != view.process) {
        why += L" of another program (" + ProgramFileOf(coverProcess) + L", process " +
               std::to_wstring(coverProcess) + L")";
    }
    // An owned window lies over its owner, unless the system lost their order; a topmost cover
    // lies over every ordinary window.
    for (HWND owner = GetWindow(view.top, GW_OWNER); owner != nullptr;
         owner = GetWindow(owner, GW_OWNER)) {
        if (owner == over->window) {
            why += L" (the owner of its window)";
        }
    }
    if ((GetWindowLongPtrW(over->window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
        why += L" (topmost)";
    }
    return why;
}

} // namespace

RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

std::wstring WhyNoPointInSight(HWND window, const RECT& clientArea, POINT& screenPoint) {
    const View view = ViewOf(window);
    RECT area = clientArea;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    RECT shownArea{};
    IntersectRect(&shownArea, &area, &view.shown);
    std::vector<RECT> covers;
    for (const Cover& cover : view.covers) {
        covers.push_back(cover.place);
    }
    if (const std::optional<POINT> point = PointToClick(area, UncoveredParts(shownArea, covers))) {
        screenPoint = *point;
        return {};
    }
    const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const std::wstring why = WhyOutOfSight(view, middle);
    return L"no point of it is in sight, it is " + (why.empty() ? L"too small" : why);
}

std::wstring WhyPointNotInSight(HWND window, POINT screenPoint) {
    const std::wstring why = WhyOutOfSight(ViewOf(window), screenPoint);
    return why.empty() ? why : L"it is " + why + L" there";
}

} // namespace uidriver
