// Menus, used as the user sees them: the program's menus are read through the probe
// (probe/ThreadProbe.h), which the system loads into the program with a hook on the thread of the
// window asked about.
#include "UiDriver.h"

#include "DriverSteps.h"
#include "ThreadProbe.h"

#include <string>

namespace uidriver {
namespace {

// Open menus within menus: the deepest drop-down the driver opens on the way to an item.
constexpr int kMaxDropDownDepth = 4;
// Enough to close the deepest menus twice over; a program that keeps opening menus gets no more.
constexpr int kMaxEscapePresses = 2 * (kMaxDropDownDepth + 1);

// Closes every open menu of the window's program as the user does: Escape, and again while a menu
// is still open (the menu's thread takes the keys of the window in front, the menu's owner).
void CloseMenus(HWND window, const Where& where) {
    const DWORD process = ProcessOf(window);
    size_t open = PopupMenus(process).size();
    for (int presses = 0; open > 0 && presses < kMaxEscapePresses; ++presses) {
        PressKey(VK_ESCAPE);
        WaitUntil([&] { return PopupMenus(process).size() < open; }, AnswerMs(), where);
        open = PopupMenus(process).size();
    }
}

// Where the item stands in the open menus (a MenuItemState), false where the probe gave none.
bool OpenMenuState(HWND window, UINT command, const Where& where, LRESULT& state) {
    return AskProbe({L"reading the open menus", window, where}, command, kOpenMenuItemState,
                    state);
}

// Clicks what the probe names for the item in the open menus: the item, or the item that opens
// the drop-down it is in.
bool ClickOpenMenuItem(HWND window, UINT command, const Where& where) {
    LRESULT packed = 0;
    if (!AskProbe({L"finding a menu item", window, where}, command, kOpenMenuItemPoint, packed) ||
        packed == 0) {
        return false;
    }
    ClickAtScreenPoint(UnpackedPoint(packed));
    return true;
}

// Opens the menus on the way to the item in the open menus, the drop-downs one by one; the item's
// state at the end.
LRESULT OpenDropDownsTo(HWND window, UINT command, LRESULT state, const Where& where) {
    for (int depth = 0; depth < kMaxDropDownDepth && state == kMenuItemBehindDropDown; ++depth) {
        if (!ClickOpenMenuItem(window, command, where)) {
            return kMenuItemMissing;
        }
        WaitUntil(
            [&] {
                return !OpenMenuState(window, command, where, state) ||
                       state != kMenuItemBehindDropDown;
            },
            AnswerMs(), where);
    }
    return state;
}

// The item's state in the open menus, the window's right-click menu opened first where none is
// open; false, the test failed, where the probe gave no answer.
bool FindInMenus(HWND window, UINT command, const Where& where, LRESULT& state) {
    state = kMenuItemMissing;
    const DWORD process = ProcessOf(window);
    if (PopupMenus(process).empty()) {
        if (!RightClick(window, where)) {
            return false;
        }
        if (WaitForPopupMenu(process, AnswerMs(), 1, where) == nullptr) {
            return true;
        }
    }
    return OpenMenuState(window, command, where, state);
}

std::wstring Command(UINT commandId) {
    return L"command " + std::to_wstring(commandId);
}

// Opens the menus on the way to the command's item as the user does (see ShowMenuItem), the step
// named by `doing`: true with the item's state (enabled or greyed) once it is in sight; false
// where the item could not be reached, the test failed and the menus opened closed again.
bool OpenMenusTo(HWND window, UINT commandId, const std::wstring& doing, const Where& where,
                 LRESULT& state) {
    if (const std::wstring whyNot =
            WaitUntilUsable(window, [window] { return WhyNotReachable(window); }, where);
        !whyNot.empty()) {
        Fail(where, doing + whyNot);
        return false;
    }
    state = kMenuItemMissing;
    if (!FindInMenus(window, commandId, where, state)) {
        CloseMenus(window, where);
        return false;
    }
    state = OpenDropDownsTo(window, commandId, state, where);
    if (state != kMenuItemEnabled && state != kMenuItemGreyed) {
        Fail(where, doing + L"no menu it opens has the item");
        CloseMenus(window, where);
        return false;
    }
    return true;
}

} // namespace

bool ShowMenuItem(HWND window, UINT commandId, Where where) {
    LRESULT state = kMenuItemMissing;
    return OpenMenusTo(window, commandId,
                       L"showing the menu item of " + Command(commandId) + L" for " +
                           Describe(window) + L": ",
                       where, state);
}

bool PickMenuItem(HWND window, UINT commandId, Where where) {
    const std::wstring picking = L"picking the menu item of " + Command(commandId) + L" for " +
                                 Describe(window) + L": ";
    LRESULT state = kMenuItemMissing;
    if (!OpenMenusTo(window, commandId, picking, where, state)) {
        return false;
    }
    if (state == kMenuItemGreyed) {
        Fail(where, picking + L"it is greyed");
        CloseMenus(window, where);
        return false;
    }
    if (!ClickOpenMenuItem(window, commandId, where)) {
        Fail(where, picking + L"the item could not be found on the screen");
        CloseMenus(window, where);
        return false;
    }
    // The user sees the menu close as it takes the item, and acts on only then.
    const DWORD process = ProcessOf(window);
    if (!WaitUntil([process] { return PopupMenus(process).empty(); }, AnswerMs(), where)) {
        Fail(where, picking + L"the menu stayed open after the click on the item");
        CloseMenus(window, where);
        return false;
    }
    return true;
}

bool SystemMenuItemState(HWND top, UINT command, const Where& where, LRESULT& state) {
    return AskProbe({L"reading the system menu", top, where}, command, kSystemMenuItemState, state);
}

bool PickSystemMenuItem(HWND window, UINT commandId, Where where) {
    HWND top = GetAncestor(window, GA_ROOT);
    const RECT caption = CaptionBar(top);
    const POINT middle{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
    const bool clicked = ClickWhere(
        top, L"right-clicking the caption of",
        [&](POINT& point) {
            point = middle;
            std::wstring whyNot = WhyNotUsable(top);
            if (whyNot.empty() && IsRectEmpty(&caption)) {
                whyNot = L"it has no caption";
            }
            return whyNot.empty() ? WhyPointNotInSight(top, point) : whyNot;
        },
        where, MouseButton::kRight);
    if (!clicked) {
        return false;
    }
    if (WaitForPopupMenu(ProcessOf(top), AnswerMs(), 1, where) == nullptr) {
        Fail(where, L"right-clicking the caption of " + Describe(top) + L": no menu opened");
        return false;
    }
    return PickMenuItem(top, commandId, where);
}

} // namespace uidriver
