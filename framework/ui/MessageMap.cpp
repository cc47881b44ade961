/*
 * Dispatches a message through a chain of message maps. The control id and code of a command or
 * notification are read once. Each map is then scanned in order, from the derived class up to the
 * root, and the first matching entry's caller runs the handler.
 */
#include "MessageMap.h"


namespace {

struct Origin {
    UINT id;
    UINT code;
};

// The control id and notification code of a command or a notification.
Origin OriginOf(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == ReflectedMessage(WM_COMMAND)) {
        // A menu item and an accelerator both reach the menu item's entry.
        const bool fromControl = lParam != 0;
        return {LOWORD(wParam), fromControl ? HIWORD(wParam) : 0u};
    }
    if (message == WM_NOTIFY || message == ReflectedMessage(WM_NOTIFY)) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return {static_cast<UINT>(header->idFrom), header->code};
    }
    return {0, 0};
}

bool Matches(const MessageMapEntry& entry, UINT message, Origin origin) {
    if (entry.message != message) {
        return false;
    }
    if (entry.matchCode && entry.code != origin.code) {
        return false;
    }
    // An id range is inclusive: firstId 100 and lastId 102 match ids 100, 101 and 102.
    return !entry.matchId || (origin.id >= entry.firstId && origin.id <= entry.lastId);
}

} // namespace

bool DispatchMessageMap(const MessageMap* map, CWnd& window, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result) {
    const Origin origin = OriginOf(message, wParam, lParam);
    for (; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (Matches(entry, message, origin)) {
                // The first match decides: if its handler returns false, no later entry and no
                // base map gets the message.
                return entry.call(window, entry.handler, wParam, lParam, result);
            }
        }
    }
    return false;
}

