// Thin wrappers of the common controls the windows use: progress bar, status bar, tool tips, tab
// control, header, tree view and date-time picker (the tool bar is in ToolBar.h). Each is a CWnd
// that creates its control (the common controls are loaded first) and offers the few calls its
// users make, each one message with typed arguments:
//
//     CStatusBarCtrl status;
//     status.Create(WS_VISIBLE | SBARS_SIZEGRIP, frame, IDC_STATUS);
//     status.SetParts({200, 400, -1});                 // right edges; -1: to the end
//     status.SetText(1, L"COM3");
//
//     CTabCtrl tabs;
//     tabs.SubclassDlgItem(IDC_TABS, dialog);         // a control of a dialog template
//     tabs.InsertItem(0, L"Contacts");
//
// Create adds WS_CHILD to style (a tool tip is a pop-up owned by its window); it is false when
// the control could not be created. Anything else is sent as the Win32 message it is.
#pragma once

#include "Wnd.h"

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <string>

// Registers the common control classes once for the process, so that dialog templates that hold
// them can be created. False when the system refuses.
bool LoadCommonControls();

class CProgressCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CProgressCtrl)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    void SetRange(int lower, int upper);
    int SetPos(int position); // returns the previous position
    int GetPos() const;
};

// The bar sizes and places itself at the bottom of its parent (send it WM_SIZE when the parent's
// size changes).
class CStatusBarCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CStatusBarCtrl)

public:
    bool Create(DWORD style, HWND parent, UINT id);
    // The right edge of each part in client coordinates; -1 makes the last reach the end.
    bool SetParts(std::initializer_list<int> rightEdges);
    // type: 0, SBT_NOBORDERS, SBT_POPOUT, SBT_RTLREADING. An owner-drawn part is set with
    // SB_SETTEXTW(part | SBT_OWNERDRAW, data) and drawn in the (reflected) WM_DRAWITEM.
    bool SetText(int part, const std::wstring& text, UINT type = 0);
    std::wstring GetText(int part) const;
};

// Tools are windows (TTF_IDISHWND); the tip subclasses each to see the mouse (TTF_SUBCLASS).
// Tool information goes in its first layout, the one every version of the control takes (a
// program without a manifest for the newer controls gets one that refuses the longer layouts).
class CToolTipCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CToolTipCtrl)

public:
    // A tip window owned by owner, whose tools lie in it.
    bool Create(HWND owner, DWORD style = TTS_ALWAYSTIP);
    // text: the tip, or LPSTR_TEXTCALLBACKW to be asked each time by TTN_NEEDTEXTW to the
    // owner (idFrom is the tool's window handle).
    bool AddTool(HWND tool, const wchar_t* text);
    void UpdateTipText(HWND tool, const wchar_t* text);
    // An inactive tip shows for no tool.
    void Activate(bool active);
};

class CTabCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CTabCtrl)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // The index the tab was given, or -1.
    int InsertItem(int index, const std::wstring& text);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const;
    // Texts longer than 63 characters are cut; empty for an index out of range.
    std::wstring GetItemText(int index) const;
    bool SetItemText(int index, const std::wstring& text);
    // The tab's rectangle in client coordinates; false (rect untouched) for an index out of range.
    bool GetItemRect(int index, RECT& rect) const;
    // The size of every tab of a TCS_FIXEDWIDTH control, and the narrowest a tab may be.
    void SetItemSize(SIZE size);
    void SetMinTabWidth(int width);
    int GetCurSel() const;
    // Selects the tab without TCN_SELCHANGING or TCN_SELCHANGE; returns the previous one or -1.
    int SetCurSel(int index);
    // larger false: the display area of a window rect; true: the window rect of a display area.
    void AdjustRect(bool larger, RECT& rect) const;
};

class CHeaderCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CHeaderCtrl)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // format: HDF_LEFT, HDF_CENTER, HDF_RIGHT (HDF_STRING is added). The index given, or -1.
    int InsertItem(int index, const std::wstring& text, int width, int format = HDF_LEFT);
    int GetItemCount() const;
};

class CTreeCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CTreeCtrl)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // Under parent (TVI_ROOT for the top), after insertAfter (TVI_LAST, TVI_FIRST, TVI_SORT or
    // an item). Null on failure.
    HTREEITEM InsertItem(const std::wstring& text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM GetSelectedItem() const;
    bool SelectItem(HTREEITEM item);
    std::wstring GetItemText(HTREEITEM item) const;
    bool DeleteAllItems();
    // The height of every item, in pixels.
    int GetItemHeight() const;
    void SetItemHeight(int height);
    // The item's check box (TVS_CHECKBOXES), ticked or not.
    bool GetCheck(HTREEITEM item) const;
    void SetCheck(HTREEITEM item, bool checked);
    // code: TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
    bool Expand(HTREEITEM item, UINT code);
};

class CDateTimeCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CDateTimeCtrl)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // False when the control holds no date (DTS_SHOWNONE with its box cleared).
    bool GetTime(SYSTEMTIME& time) const;
    // Null clears the date (DTS_SHOWNONE only).
    bool SetTime(const SYSTEMTIME* time);
};
