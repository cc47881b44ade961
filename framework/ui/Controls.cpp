#include "Controls.h"

#include "ControlText.h"

#include <commctrl.h>

IMPLEMENT_RUNTIME_CLASS(CButton, CWnd)
IMPLEMENT_RUNTIME_CLASS(CStatic, CWnd)
IMPLEMENT_RUNTIME_CLASS(CEdit, CWnd)
IMPLEMENT_RUNTIME_CLASS(CComboBox, CWnd)
IMPLEMENT_RUNTIME_CLASS(CListBox, CWnd)

bool CButton::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(0, WC_BUTTONW, text, WS_CHILD | style, rect, parent, id);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int state) {
    SendMessageW(GetSafeHwnd(), BM_SETCHECK, state, 0);
}

bool CStatic::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(0, WC_STATICW, text, WS_CHILD | style, rect, parent, id);
}

bool CEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | style, rect, parent, id);
}

void CEdit::SetSel(int start, int end) {
    SendMessageW(GetSafeHwnd(), EM_SETSEL, start, end);
}

void CEdit::SetLimitText(UINT maxChars) {
    SendMessageW(GetSafeHwnd(), EM_SETLIMITTEXT, maxChars, 0);
}

bool CComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(0, WC_COMBOBOXW, L"", WS_CHILD | style, rect, parent, id);
}

int CComboBox::AddString(const std::wstring& text) {
    return static_cast<int>(
        SendMessageW(GetSafeHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), CB_GETCOUNT, 0, 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), CB_GETCURSEL, 0, 0));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), CB_SETCURSEL, index, 0));
}

std::wstring CComboBox::GetLBText(int index) const {
    return ItemText(GetSafeHwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

void CComboBox::ResetContent() {
    SendMessageW(GetSafeHwnd(), CB_RESETCONTENT, 0, 0);
}

bool CListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"", WS_CHILD | style, rect, parent, id);
}

int CListBox::AddString(const std::wstring& text) {
    return static_cast<int>(
        SendMessageW(GetSafeHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), LB_GETCOUNT, 0, 0));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), LB_SETCURSEL, index, 0));
}

std::wstring CListBox::GetText(int index) const {
    return ItemText(GetSafeHwnd(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

void CListBox::ResetContent() {
    SendMessageW(GetSafeHwnd(), LB_RESETCONTENT, 0, 0);
}
