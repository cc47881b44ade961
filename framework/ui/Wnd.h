// CWnd: a window object bound to its HWND.
//
//     RegisterWindowClass(L"TavikGrid");                  // once; a class of our own windows
//     CGridCtrl grid;                                      // derives from CWnd
//     grid.CreateEx(0, L"TavikGrid", L"", WS_CHILD | WS_VISIBLE, rect, parent, IDC_GRID);
//
//     CWnd item;                                           // or bind a window that exists
//     item.SubclassDlgItem(IDC_NAME, dialog);
//
// One handle map, shared by every thread, binds each window to its object. A window created by
// CreateEx is bound before its first message, so the object sees WM_NCCREATE, WM_NCCALCSIZE and
// WM_CREATE (a window of any class: ours, a control's, a dialog's). Binding subclasses the
// window: from then on its messages reach WindowProc, which hands each one to the handler that
// the class's message map (or the nearest base class's) names for it, and passes every other
// message to the window procedure the window had before (Default).
//
// Notifications that a control sends its parent (WM_COMMAND, WM_NOTIFY, WM_CTLCOLORxxx,
// WM_DRAWITEM, WM_MEASUREITEM) are reflected: when both are bound, the parent offers each to the
// control's object first, through the on::Reflected... entries of the control's map; a handler
// that returns true has handled it (its result is the parent's answer), otherwise the parent's
// own map gets it. So a control class can draw itself and pick its colours wherever it is used.
// Only a bound parent reflects, so bind the dialog or window that holds such a control.
//
// The binding ends when the window is destroyed; PostNcDestroy then runs as the object's last
// call from its window (an object that owns itself deletes itself there). When the object dies
// first, it destroys its window.
//
// A window belongs to the thread that created it: create, bind, unbind and destroy it on that
// thread.
#pragma once

#include "MessageMap.h"
#include "RuntimeClass.h"

#include <windows.h>

#include <functional>

class CWnd : public CObject {
    DECLARE_RUNTIME_CLASS(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return hwnd_; }

    // The object bound to the window, or null.
    static CWnd* FromHandle(HWND window);

    // Creates a window (CreateWindowExW with these arguments; idOrMenu is a child's control id or
    // a top-level window's menu) bound to this object from its first message on. False when the
    // object is already bound or the window could not be created (WM_NCCREATE returned FALSE,
    // WM_CREATE returned -1, the class is unknown).
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, HWND parent, UINT_PTR idOrMenu = 0,
                  void* createParam = nullptr);

    // Binds this object to an existing window (a dialog item). False when the object is already
    // bound, the window is already bound to another object, or the window procedure cannot be
    // replaced.
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(int controlId, HWND dialog);
    // Destroys the bound window (the binding ends with it).
    void DestroyWindow();

    // Called for each message of the thread's message loop before it is dispatched, for the
    // window the message is for and each of its parents up to its top-level window; true when
    // the message was handled and must not be dispatched.
    virtual bool PreTranslateMessage(MSG& msg);

    // The accelerator table the message loop applies while this top-level window (or a window in
    // it) has the keyboard (MessagePump.h); null for none. The window does not own it: a table
    // from LoadAcceleratorsW needs no freeing, one from CreateAcceleratorTableW must outlive
    // its use here.
    void SetAccelerators(HACCEL accelerators) { accelerators_ = accelerators; }
    HACCEL GetAccelerators() const { return accelerators_; }

protected:
    // The root of the message maps (DECLARE_MESSAGE_MAP in MessageMap.h): empty.
    static const MessageMap* ThisMessageMap();
    virtual const MessageMap* GetMessageMap() const { return ThisMessageMap(); }

    // The control's reflected handler (see above), the message map's handler, or Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window procedure the window had before it was bound.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // The last call after the window is gone and the object unbound.
    virtual void PostNcDestroy() {}

    // Runs create, which makes exactly one window through the system (CreateWindowExW,
    // CreateDialogParamW, ...), so that the window is bound to this object before its first
    // message. The window, or null when none was made or it could not be bound.
    HWND CreateBound(const std::function<HWND()>& create);

private:
    static LRESULT CALLBACK BoundWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    // Offers a notification from a child to the child's object first; true when it handled it.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Unbind();

    HWND hwnd_ = nullptr;
    WNDPROC originalProc_ = nullptr;
    HACCEL accelerators_ = nullptr;
};

// Registers a window class of the program whose windows CreateEx makes: its own procedure is
// DefWindowProc (the objects' message maps do the rest), double clicks are reported, the cursor
// is the arrow and the background brush is the one given (null: the window paints all of it).
// Registering a name that is already registered is no error. False when the system refuses.
bool RegisterWindowClass(const wchar_t* className, UINT classStyle = CS_DBLCLKS,
                         HBRUSH background = nullptr);
