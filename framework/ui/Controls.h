// Thin wrappers of the system's own controls: button, static, edit box, combo box and list box.
// Each is a CWnd (bound, with a message map and reflected notifications) that creates its control
// and offers the few calls its users make, each one message with typed arguments:
//
//     CButton check;
//     check.Create(L"Keep a copy", WS_VISIBLE | BS_AUTOCHECKBOX, rect, dialog, IDC_KEEP);
//     check.SetCheck(BST_CHECKED);
//
//     CComboBox ports;
//     ports.SubclassDlgItem(IDC_PORT, dialog);         // a control of a dialog template
//     ports.SetCurSel(ports.AddString(L"COM3"));
//
// Create adds WS_CHILD to style; it is false when the control could not be created. Anything
// else is sent as the Win32 message it is (SendMessageW(control.GetSafeHwnd(), ...)).
// CStringListCtrl is not created by name: its controls are.
#pragma once

#include "Wnd.h"

#include <windows.h>

#include <string>

class CButton : public CWnd {
    DECLARE_RUNTIME_CLASS(CButton)

public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id);
    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int state);
};

class CStatic : public CWnd {
    DECLARE_RUNTIME_CLASS(CStatic)

public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id);
};

class CEdit : public CWnd {
    DECLARE_RUNTIME_CLASS(CEdit)

public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    // Selects the characters from start up to end; (0, -1) selects all.
    void SetSel(int start, int end);
    // At most maxChars characters may be typed in; 0 restores the control's own limit.
    void SetLimitText(UINT maxChars);
};

// What a combo box and a list box share, each through its own messages. Indexes are zero-based;
// -1 (CB_ERR, LB_ERR) stands for none or for a failure, as in the messages.
class CStringListCtrl : public CWnd {
    DECLARE_RUNTIME_CLASS(CStringListCtrl)

public:
    int AddString(const std::wstring& text);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // Empty for an index out of range.
    std::wstring GetItemText(int index) const;
    // A number kept with the item (such as the id of what it names).
    void SetItemData(int index, LPARAM data);
    LPARAM GetItemData(int index) const;
    // The first item after start (-1: from the top) whose whole text equals text, ignoring
    // case; -1 when there is none.
    int FindStringExact(int start, const std::wstring& text) const;
    void ResetContent();

    struct Messages {
        UINT addString;
        UINT getCount;
        UINT getCurSel;
        UINT setCurSel;
        UINT getTextLength;
        UINT getText;
        UINT setItemData;
        UINT getItemData;
        UINT findStringExact;
        UINT resetContent;
    };

protected:
    explicit CStringListCtrl(const Messages& messages) : messages_(messages) {}

private:
    const Messages& messages_;
};

class CComboBox : public CStringListCtrl {
    DECLARE_RUNTIME_CLASS(CComboBox)

public:
    CComboBox();
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
};

class CListBox : public CStringListCtrl {
    DECLARE_RUNTIME_CLASS(CListBox)

public:
    CListBox();
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
};
