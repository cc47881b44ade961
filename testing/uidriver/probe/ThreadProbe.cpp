// Loaded into the driven program by the driver's hook on a window thread (ThreadProbe.h): answers
// the driver's questions about the menus that thread shows and the keys in its queue, in the
// program's own thread, where they can be read.
#include "ThreadProbe.h"

#include <vector>

namespace {

constexpr wchar_t kPopupMenuClass[] = L"#32768";

struct OpenMenus {
    DWORD thread;
    std::vector<HMENU> menus;
};

BOOL CALLBACK CollectOpenMenu(HWND window, LPARAM context) {
    auto& open = *reinterpret_cast<OpenMenus*>(context);
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    if (GetWindowThreadProcessId(window, nullptr) == open.thread && IsWindowVisible(window) &&
        lstrcmpW(name, kPopupMenuClass) == 0) {
        if (auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0))) {
            open.menus.push_back(menu);
        }
    }
    return TRUE;
}

// The popup menus open in this thread, the last opened first.
std::vector<HMENU> OpenPopupMenus() {
    OpenMenus open{GetCurrentThreadId(), {}};
    EnumWindows(CollectOpenMenu, reinterpret_cast<LPARAM>(&open));
    return open.menus;
}

LRESULT StateOf(UINT flags) {
    return (flags & (MF_GRAYED | MF_DISABLED)) != 0 ? kMenuItemGreyed : kMenuItemEnabled;
}

// The position of the command's item among the menu's own items, or -1.
int PositionIn(HMENU menu, UINT command) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (GetSubMenu(menu, i) == nullptr && GetMenuItemID(menu, i) == command) {
            return i;
        }
    }
    return -1;
}

// The command's item in a drop-down of the menu's items (at any depth): the position of the item
// that opens it, or -1.
int DropDownHolding(HMENU menu, UINT command) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU dropDown = GetSubMenu(menu, i);
        if (dropDown != nullptr &&
            (PositionIn(dropDown, command) >= 0 || DropDownHolding(dropDown, command) >= 0)) {
            return i;
        }
    }
    return -1;
}

LRESULT PointOf(HMENU menu, int position) {
    RECT item{};
    if (!GetMenuItemRect(nullptr, menu, position, &item)) {
        return 0;
    }
    return PackedPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

// The item in the open menus, the last opened first; behind a drop-down only where no open menu
// shows it itself.
LRESULT AskOpenMenus(UINT command, bool point) {
    const std::vector<HMENU> open = OpenPopupMenus();
    for (HMENU menu : open) {
        const int position = PositionIn(menu, command);
        if (position >= 0) {
            return point ? PointOf(menu, position)
                         : StateOf(GetMenuState(menu, position, MF_BYPOSITION));
        }
    }
    for (HMENU menu : open) {
        const int opener = DropDownHolding(menu, command);
        if (opener >= 0) {
            return point ? PointOf(menu, opener) : LRESULT{kMenuItemBehindDropDown};
        }
    }
    return point ? 0 : LRESULT{kMenuItemMissing};
}

LRESULT AskMenu(HMENU menu, UINT command) {
    if (menu == nullptr) {
        return kMenuItemMissing;
    }
    const UINT flags = GetMenuState(menu, command, MF_BYCOMMAND);
    return flags == static_cast<UINT>(-1) ? kMenuItemMissing : StateOf(flags);
}

LRESULT Answer(HWND window, UINT command, LPARAM kind) {
    HWND top = GetAncestor(window, GA_ROOT);
    switch (kind) {
    case kOpenMenuItemState:
        return AskOpenMenus(command, false);
    case kOpenMenuItemPoint:
        return AskOpenMenus(command, true);
    case kSystemMenuItemState:
        return AskMenu(GetSystemMenu(top, FALSE), command);
    case kKeysWaiting:
        return (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0 ? 1 : 0;
    default:
        return kMenuItemMissing;
    }
}

} // namespace

// The reply goes to the driver before the window sees the message, which it does not know.
extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam,
                                                            LPARAM lParam) {
    static const UINT question = RegisterWindowMessageW(kProbeMessage);
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == question && InSendMessage()) {
        ReplyMessage(kProbeAnswered |
                     Answer(sent->hwnd, static_cast<UINT>(sent->wParam), sent->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
