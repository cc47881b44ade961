// Message maps: each window class lists the messages it reacts to in one table of handlers, and
// the table names the table of its base class, so a message a class does not list is looked up in
// its base's table before it gets the default treatment.
//
// A class with a table declares
//     static const MessageMap* ThisMessageMap();
//     const MessageMap* GetMessageMap() const override { return ThisMessageMap(); }
// and defines ThisMessageMap with a static table of OnMessage / OnCommand entries and a MessageMap
// that points at Base::ThisMessageMap().
#pragma once

#include <windows.h>

#include <span>

class CWnd;

// A handler of one message: gets wParam and lParam, returns the message's result.
using MessageHandler = LRESULT (CWnd::*)(WPARAM, LPARAM);
// A handler of one command (a WM_COMMAND from a control or a menu).
using CommandHandler = void (CWnd::*)();

struct MessageMapEntry {
    UINT message;    // WM_COMMAND for a command entry
    UINT notifyCode; // command entries: the notification code, such as BN_CLICKED
    UINT controlId;  // command entries: the control or menu id
    MessageHandler onMessage;
    CommandHandler onCommand;
};

struct MessageMap {
    const MessageMap* base; // null at the root of the class hierarchy
    std::span<const MessageMapEntry> entries;
};

// The handler is a member of the window class T, a class derived from CWnd.
template <class T> MessageMapEntry OnMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    return {message, 0, 0, static_cast<MessageHandler>(handler), nullptr};
}

template <class T>
MessageMapEntry OnCommand(UINT controlId, void (T::*handler)(), UINT notifyCode = BN_CLICKED) {
    return {WM_COMMAND, notifyCode, controlId, nullptr, static_cast<CommandHandler>(handler)};
}

// The entry of the map chain that handles the message, or null.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam);
