// How the driver asks a program's window thread what only that thread can tell: the menus it
// shows (the window's system menu and the popup menus open now) and whether keys still wait in its
// queue. Under Wine a menu can be read only by the process that made it, and a thread's queue
// only by the thread itself, so the driver hooks the window's thread with uidriver_probe.dll,
// which the system loads into the program; the hook answers the question message below, sent to
// a window of that thread.
//
//     question: SendMessage(window, RegisterWindowMessage(kProbeMessage), command, kind)
//     answer:   kProbeAnswered with, for a state, a MenuItemState, for a point, the screen point
//               to click (PackedPoint), for the keys, whether any wait; a window that the probe
//               did not reach answers 0
#pragma once

#include <windows.h>

constexpr wchar_t kProbeMessage[] = L"TavikUiDriverProbe";
// The hook procedure the probe exports.
constexpr char kProbeHookName[] = "ProbeHook";
// Set in every answer of the probe.
constexpr LRESULT kProbeAnswered = 0x40000000;

// A point of the screen in an answer: 15 bits for each coordinate (the screens here are smaller).
constexpr LRESULT PackedPoint(LONG x, LONG y) {
    return (x & 0x7FFF) | ((y & 0x7FFF) << 15);
}
constexpr POINT UnpackedPoint(LRESULT packed) {
    return {static_cast<LONG>(packed & 0x7FFF), static_cast<LONG>((packed >> 15) & 0x7FFF)};
}

// What is asked: where the item of the command is looked for, or about the keys.
enum ProbeQuestion : LPARAM {
    // In the popup menus open in the thread, and behind their items' drop-downs.
    kOpenMenuItemState = 1,
    kOpenMenuItemPoint = 2,
    // In the system menu of the window's top-level window.
    kSystemMenuItemState = 3,
    // Whether keys wait in the thread's queue (1) or it has taken every key sent to it (0). A
    // character's message, which the thread makes of a key as it takes it, is handled before the
    // thread takes the next key: once no key waits, the thread has handled every key but the one
    // it may be handling now, the probe's question coming between two of its messages.
    kKeysWaiting = 4,
};

enum MenuItemState : LRESULT {
    kMenuItemMissing = 0,
    kMenuItemEnabled = 1,
    kMenuItemGreyed = 2,
    // In a drop-down that is not open: the point of an open popup's item is that of the item
    // that opens it.
    kMenuItemBehindDropDown = 3,
};
