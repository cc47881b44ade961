// The caption as a user uses it: a real click on its close box or its minimise box, and the place
// for a right click that opens the system menu, all found where the user sees them. A window with
// a system menu has the system's caption, whose buttons lie at its right end, one caption button
// wide each. A window without one has no system button: where its program draws a caption of its
// own (a skinned frame), its buttons are where their pictures show (SetDrawnCaptionButtons), and
// the caption is the strip above the client area.
#include "DriverSteps.h"
#include "ScreenPicture.h"
#include "ThreadProbe.h"

#include <filesystem>

namespace uidriver {

namespace {

// What the user presses and how the driver names it.
struct CaptionButton {
    const wchar_t* name;
    // Its command in the system menu, whose state the system's caption draws it in.
    UINT systemCommand;
    // Its place in the system's caption, counted in buttons from the right end.
    int placeFromRight;
    DrawnCaptionButton DrawnCaptionButtons::*drawn;
};

constexpr CaptionButton kCloseBox{L"close box", SC_CLOSE, 1, &DrawnCaptionButtons::close};
// The maximise box lies between it and the close box.
constexpr CaptionButton kMinimiseBox{L"minimise box", SC_MINIMIZE, 3,
                                     &DrawnCaptionButtons::minimise};

DrawnCaptionButtons& Drawn() {
    static DrawnCaptionButtons buttons;
    return buttons;
}

bool HasSystemButton(HWND window, const CaptionButton& button) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (button.systemCommand == SC_CLOSE) {
        return (GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) == 0;
    }
    return (style & WS_MINIMIZEBOX) != 0;
}

// The system's caption: the button is there where the window's styles ask for it and its
// command is in the system menu, and greyed with that command.
std::wstring WhySystemButtonNotUsable(HWND window, const CaptionButton& button, RECT& place,
                                      const Where& where) {
    const std::wstring noButton = std::wstring(L"it has no ") + button.name;
    LRESULT state = kMenuItemMissing;
    if (!HasSystemButton(window, button) ||
        !SystemMenuItemState(window, button.systemCommand, where, state) ||
        state == kMenuItemMissing) {
        return noButton;
    }
    if (state == kMenuItemGreyed) {
        return std::wstring(L"its ") + button.name + L" is greyed";
    }
    TITLEBARINFO caption{};
    caption.cbSize = sizeof(caption);
    GetTitleBarInfo(window, &caption);
    const int width = GetSystemMetrics(SM_CXSIZE);
    place = caption.rcTitleBar;
    place.right -= (button.placeFromRight - 1) * width;
    place.left = place.right - width;
    return {};
}

// The strip of the window above its client area, on the screen: its frame's top and its caption.
RECT CaptionStrip(HWND window) {
    RECT strip{};
    GetWindowRect(window, &strip);
    POINT clientTop{0, 0};
    ClientToScreen(window, &clientTop);
    strip.bottom = clientTop.y;
    return strip;
}

// Where a picture of the program's folder shows in the strip, on the screen; false where not.
bool FindDrawn(const std::filesystem::path& folder, const std::wstring& picture,
               const PixelImage& strip, const RECT& stripOnScreen, RECT& place) {
    if (picture.empty()) {
        return false;
    }
    const PixelImage look = LoadPicture((folder / picture).wstring());
    const std::optional<POINT> corner = FindPicture(strip, look);
    if (!corner) {
        return false;
    }
    place = {stripOnScreen.left + corner->x, stripOnScreen.top + corner->y,
             stripOnScreen.left + corner->x + look.width,
             stripOnScreen.top + corner->y + look.height};
    return true;
}

// A caption the program draws itself: the button is where its picture shows, normal or under
// the pointer, and greyed where its greyed picture shows.
std::wstring WhyDrawnButtonNotUsable(HWND window, const CaptionButton& button, RECT& place) {
    const DrawnCaptionButton& pictures = Drawn().*button.drawn;
    const std::filesystem::path folder =
        std::filesystem::path(ProgramPathOf(ProcessOf(window))).parent_path();
    const RECT stripOnScreen = CaptionStrip(window);
    const PixelImage strip = CScreenPicture(stripOnScreen).Pixels();
    for (const std::wstring* look : {&pictures.normal, &pictures.hovered}) {
        if (FindDrawn(folder, *look, strip, stripOnScreen, place)) {
            return {};
        }
    }
    if (FindDrawn(folder, pictures.greyed, strip, stripOnScreen, place)) {
        return std::wstring(L"its ") + button.name + L" is greyed";
    }
    return std::wstring(L"no ") + button.name + L" shows in its caption";
}

// Why the user could not press the window's button now (empty when they could), and where it
// lies on the screen.
std::wstring WhyButtonNotUsable(HWND window, const CaptionButton& button, RECT& place,
                                const Where& where) {
    if (std::wstring why = WhyNotUsable(window); !why.empty()) {
        return why;
    }
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) != 0) {
        return WhySystemButtonNotUsable(window, button, place, where);
    }
    return WhyDrawnButtonNotUsable(window, button, place);
}

bool ClickCaptionButton(HWND window, const CaptionButton& button, const Where& where) {
    return ClickWhere(
        window, std::wstring(L"clicking the ") + button.name + L" of",
        [&](POINT& point) {
            RECT place{};
            std::wstring whyNot = WhyButtonNotUsable(window, button, place, where);
            if (whyNot.empty()) {
                point = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
                whyNot = WhyPointNotInSight(window, point);
            }
            return whyNot;
        },
        where);
}

} // namespace

void SetDrawnCaptionButtons(DrawnCaptionButtons buttons) {
    Drawn() = std::move(buttons);
}

RECT CaptionBar(HWND window) {
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) == 0) {
        return CaptionStrip(window);
    }
    TITLEBARINFO system{};
    system.cbSize = sizeof(system);
    GetTitleBarInfo(window, &system);
    return system.rcTitleBar;
}

bool ClickCloseBox(HWND window, Where where) {
    return ClickCaptionButton(window, kCloseBox, where);
}

bool ClickMinimiseBox(HWND window, Where where) {
    return ClickCaptionButton(window, kMinimiseBox, where);
}

} // namespace uidriver
