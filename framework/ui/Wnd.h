// CWnd: a window object bound to its HWND.
//
// One handle map, shared by every thread, binds each window to its object. Binding subclasses the
// window: from then on its messages reach WindowProc, which hands each one to the handler that the
// class's message map (or the nearest base class's) names for it, and passes every other message
// to the window procedure the window had before. The binding ends when the window is destroyed,
// or when the object dies first (the object then destroys its window).
//
// A window belongs to the thread that created it: bind, unbind and destroy it on that thread.
#pragma once

#include "MessageMap.h"

#include <windows.h>

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return hwnd_; }

    // The object bound to the window, or null.
    static CWnd* FromHandle(HWND window);

    // Binds this object to an existing window (a dialog item, or a dialog as it is created).
    // False when the object is already bound, the window is already bound to another object, or
    // the window procedure cannot be replaced.
    bool SubclassWindow(HWND window);
    // Destroys the bound window (the binding ends with it).
    void DestroyWindow();

    // Called for each message of the thread's message loop before it is dispatched, for the
    // window the message is for and each of its parents up to its top-level window; true when
    // the message was handled and must not be dispatched.
    virtual bool PreTranslateMessage(MSG& msg);

    static const MessageMap* ThisMessageMap();

protected:
    virtual const MessageMap* GetMessageMap() const { return ThisMessageMap(); }

    // The message map's handler, or Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window procedure the window had before it was bound.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK BoundWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void Unbind();

    HWND hwnd_ = nullptr;
    WNDPROC originalProc_ = nullptr;
};
