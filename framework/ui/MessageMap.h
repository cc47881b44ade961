// Message maps: each window class lists the messages it reacts to in one table of handlers, in
// the order the class cares about, and the table names its base class's table, so a message the
// class does not list is looked up in its base's table before it gets the default treatment.
//
//     class CMainFrame : public CWnd {
//         DECLARE_MESSAGE_MAP()                  // first line of the class body
//         void OnPaint();
//         void OnSize(UINT type, int cx, int cy);
//         ...
//     };
//
//     // MainFrame.cpp
//     BEGIN_MESSAGE_MAP(CMainFrame, CWnd)         // the class and its direct base
//         on::Paint(&CMainFrame::OnPaint),
//         on::Size(&CMainFrame::OnSize),
//         on::Mouse(WM_LBUTTONDOWN, &CMainFrame::OnLButtonDown),
//         on::Key(WM_KEYDOWN, &CMainFrame::OnKeyDown),
//         on::NcHitTest(&CMainFrame::OnNcHitTest),
//         on::Message(WM_TIMER, &CMainFrame::OnTimer),
//         on::Command(ID_FILE_OPEN, &CMainFrame::OnFileOpen),
//         on::CommandRange(ID_VIEW_FIRST, ID_VIEW_LAST, &CMainFrame::OnView),
//         on::Notify(IDC_TABS, TCN_SELCHANGE, &CMainFrame::OnTabChanged),
//     END_MESSAGE_MAP()
//
//     BEGIN_MESSAGE_MAP(CThemeLabel, CStatic)        // a control that picks its own colours
//         on::Reflected(WM_CTLCOLORSTATIC, &CThemeLabel::OnCtlColor),
//     END_MESSAGE_MAP()
//
// Handlers may be private. Their forms (T is the class; the Win32 parameters are cracked):
//     on::Message(message, LRESULT (T::*)(WPARAM, LPARAM))       any message; returns its result
//     on::Paint(void (T::*)())                                   WM_PAINT; paint through CPaintDC
//     on::Size(void (T::*)(UINT type, int cx, int cy))           WM_SIZE
//     on::Mouse(message, void (T::*)(UINT flags, POINT point))   WM_MOUSEMOVE, WM_xBUTTONyyy: the
//         key flags and the point in client coordinates; WM_NCxBUTTONyyy, WM_NCMOUSEMOVE: the
//         hit-test code and the point in screen coordinates
//     on::Key(message, void (T::*)(UINT key, UINT repeat, UINT flags))
//         WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN...: the key or character, the repeat
//         count and the high word of lParam (scan code, extended, previous state)
//     on::NcHitTest(UINT (T::*)(POINT screenPoint))              WM_NCHITTEST; returns HTxxx
//     on::Command(id, void (T::*)(), code = BN_CLICKED)          WM_COMMAND from control id with
//         that notification code; from a menu or an accelerator when code is 0 (BN_CLICKED)
//     on::CommandRange(first, last, void (T::*)(UINT id), code = BN_CLICKED)
//     on::Notify(id, code, LRESULT (T::*)(NMHDR& header))        WM_NOTIFY; returns its result
//     on::NotifyRange(first, last, code, LRESULT (T::*)(NMHDR&)) WM_NOTIFY from ids first..last
// and, in the map of a control's own class, for notifications its parent reflects to it first
// (Wnd.h): the handler returns true when it has handled the message (the parent's map then does
// not see it) and sets result.
//     on::Reflected(message, bool (T::*)(WPARAM, LPARAM, LRESULT& result))
//         WM_COMMAND, WM_NOTIFY, WM_CTLCOLORxxx, WM_DRAWITEM, WM_MEASUREITEM
//     on::ReflectedCommand(code, bool (T::*)())
//     on::ReflectedNotify(code, bool (T::*)(NMHDR& header, LRESULT& result))
//
// A message goes to the first entry that matches it, in this class's map and then its bases'.
// DECLARE_MESSAGE_MAP leaves the class body at "private:" (it may follow DECLARE_RUNTIME_CLASS).
// A class without the declaration uses its base's map; a map defined without the declaration
// does not compile. Name the direct base in BEGIN_MESSAGE_MAP: a class skipped there has its map
// skipped too. clang-format cannot lay out a map's entries: keep a map between the lines
// "// clang-format off" and "// clang-format on".
#pragma once

#include "MessagePoint.h"

#include <windows.h>

#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>

class CWnd;

// Where a reflected message is numbered: the parent's message plus this.
inline constexpr UINT kReflectedMessageBase = WM_USER + 0x1C00;
constexpr UINT ReflectedMessage(UINT message) {
    return kReflectedMessageBase + message;
}

// A handler of any form, as an entry keeps it. Member pointers of every class have one size here
// (two pointers); the entry keeps the bytes and its caller knows the handler's real type.
struct StoredHandler {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};

// Calls the stored handler on the window; false when the handler left the message unhandled
// (only reflected handlers do).
using HandlerCaller = bool (*)(CWnd& window, const StoredHandler& handler, WPARAM wParam,
                               LPARAM lParam, LRESULT& result);

struct MessageMapEntry {
    UINT message;   // 0 ends a table
    bool matchCode; // WM_COMMAND, WM_NOTIFY and their reflections: only for this code
    UINT code;
    bool matchId; // WM_COMMAND, WM_NOTIFY: only from a control id in this range
    UINT firstId;
    UINT lastId;
    StoredHandler handler;
    HandlerCaller call;
};

struct MessageMap {
    const MessageMap* base; // null at the root of the class hierarchy
    std::span<const MessageMapEntry> entries;
};

// Offers the message to the entries of map and its bases, first match only. False when no entry
// matched or the matching handler left it unhandled; result is then untouched.
bool DispatchMessageMap(const MessageMap* map, CWnd& window, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result);

namespace message_map_detail {

template <class Handler> StoredHandler Store(Handler handler) {
    static_assert(sizeof(Handler) <= sizeof(StoredHandler), "unexpected member pointer size");
    StoredHandler stored{};
    std::memcpy(stored.bytes, &handler, sizeof(Handler));
    return stored;
}

template <class Handler> Handler Load(const StoredHandler& stored) {
    Handler handler;
    std::memcpy(&handler, stored.bytes, sizeof(Handler));
    return handler;
}

// The class T of a handler R (T::*)(Args...).
template <class Handler> struct ClassOf;
template <class R, class T, class... Args> struct ClassOf<R (T::*)(Args...)> { using Type = T; };

struct Filter {
    bool matchCode = false;
    UINT code = 0;
    bool matchId = false;
    UINT firstId = 0;
    UINT lastId = 0;
};

// An entry of Owner's map whose caller unpacks wParam and lParam for the handler by
// Crack(object, handler, wParam, lParam, result), which returns whether the message was handled.
template <class Owner, auto Crack, class Handler>
MessageMapEntry Entry(UINT message, Handler handler, Filter filter = {}) {
    using T = typename ClassOf<Handler>::Type;
    static_assert(std::is_base_of_v<CWnd, T>, "handlers are members of a window class");
    static_assert(std::is_base_of_v<T, Owner>, "a handler of another class in this map");
    HandlerCaller call = [](CWnd& window, const StoredHandler& stored, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) -> bool {
        return Crack(static_cast<T&>(window), Load<Handler>(stored), wParam, lParam, result);
    };
    return {message,        filter.matchCode, filter.code,    filter.matchId,
            filter.firstId, filter.lastId,    Store(handler), call};
}

} // namespace message_map_detail

// The entries of Owner's map; BEGIN_MESSAGE_MAP names it "on" inside the map.
template <class Owner> struct MessageMapEntries {

    template <class T>
    static MessageMapEntry Message(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM l, LRESULT& result) {
            result = (object.*h)(w, l);
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(message, handler);
    }

    template <class T> static MessageMapEntry Paint(void (T::*handler)()) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM, LRESULT& result) {
            (object.*h)();
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_PAINT, handler);
    }

    template <class T> static MessageMapEntry Size(void (T::*handler)(UINT, int, int)) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM l, LRESULT& result) {
            (object.*h)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)),
                        static_cast<short>(HIWORD(l)));
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_SIZE, handler);
    }

    template <class T> static MessageMapEntry Mouse(UINT message, void (T::*handler)(UINT, POINT)) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM l, LRESULT& result) {
            (object.*h)(static_cast<UINT>(w), PointFromLParam(l));
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(message, handler);
    }

    template <class T>
    static MessageMapEntry Key(UINT message, void (T::*handler)(UINT, UINT, UINT)) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM l, LRESULT& result) {
            (object.*h)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(message, handler);
    }

    template <class T> static MessageMapEntry NcHitTest(UINT (T::*handler)(POINT)) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM l, LRESULT& result) {
            result = (object.*h)(PointFromLParam(l));
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_NCHITTEST, handler);
    }

    template <class T>
    static MessageMapEntry CommandRange(UINT firstId, UINT lastId, void (T::*handler)(UINT),
                                        UINT code = BN_CLICKED) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM, LRESULT& result) {
            (object.*h)(LOWORD(w));
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_COMMAND, handler,
                                                       {true, code, true, firstId, lastId});
    }

    template <class T>
    static MessageMapEntry Command(UINT id, void (T::*handler)(), UINT code = BN_CLICKED) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM, LRESULT& result) {
            (object.*h)();
            result = 0;
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_COMMAND, handler,
                                                       {true, code, true, id, id});
    }

    template <class T>
    static MessageMapEntry Notify(UINT id, UINT code, LRESULT (T::*handler)(NMHDR&)) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM l, LRESULT& result) {
            result = (object.*h)(*reinterpret_cast<NMHDR*>(l));
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_NOTIFY, handler,
                                                       {true, code, true, id, id});
    }

    template <class T>
    static MessageMapEntry NotifyRange(UINT firstId, UINT lastId, UINT code,
                                       LRESULT (T::*handler)(NMHDR&)) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM l, LRESULT& result) {
            result = (object.*h)(*reinterpret_cast<NMHDR*>(l));
            return true;
        };
        return message_map_detail::Entry<Owner, crack>(WM_NOTIFY, handler,
                                                       {true, code, true, firstId, lastId});
    }

    template <class T>
    static MessageMapEntry Reflected(UINT message, bool (T::*handler)(WPARAM, LPARAM, LRESULT&)) {
        constexpr auto crack = [](T& object, auto h, WPARAM w, LPARAM l, LRESULT& result) {
            return (object.*h)(w, l, result);
        };
        return message_map_detail::Entry<Owner, crack>(ReflectedMessage(message), handler);
    }

    template <class T> static MessageMapEntry ReflectedCommand(UINT code, bool (T::*handler)()) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM, LRESULT& result) {
            result = 0;
            return (object.*h)();
        };
        return message_map_detail::Entry<Owner, crack>(ReflectedMessage(WM_COMMAND), handler,
                                                       {true, code});
    }

    template <class T>
    static MessageMapEntry ReflectedNotify(UINT code, bool (T::*handler)(NMHDR&, LRESULT&)) {
        constexpr auto crack = [](T& object, auto h, WPARAM, LPARAM l, LRESULT& result) {
            return (object.*h)(*reinterpret_cast<NMHDR*>(l), result);
        };
        return message_map_detail::Entry<Owner, crack>(ReflectedMessage(WM_NOTIFY), handler,
                                                       {true, code});
    }
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const MessageMap* ThisMessageMap();                                                     \
    const MessageMap* GetMessageMap() const override;                                              \
                                                                                                   \
private:

#define BEGIN_MESSAGE_MAP(T, Base)                                                                 \
    static_assert(std::is_base_of_v<Base, T>, #Base " is not a base of " #T);                      \
    const MessageMap* T::GetMessageMap() const {                                                   \
        return ThisMessageMap();                                                                   \
    }                                                                                              \
    const MessageMap* T::ThisMessageMap() {                                                        \
        using MessageMapBase = Base;                                                               \
        using on = MessageMapEntries<T>;                                                           \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    MessageMapEntry {}                                                                             \
    }                                                                                              \
    ;                                                                                              \
    static const MessageMap map{MessageMapBase::ThisMessageMap(),                                  \
                                {entries, std::size(entries) - 1}};                                \
    return &map;                                                                                   \
    }
