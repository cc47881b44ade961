/*
 * Creates each control from its system window class, with WS_CHILD added to the caller's style,
 * and turns every other call into one SendMessageW to the bound window. Combo boxes and list boxes
 * share CStringListCtrl's code, which sends whatever its Messages table names. Each derived
 * constructor passes one of this file's tables, so the same method sends CB_ or LB_ messages. The
 * base keeps the table by reference, so the tables are namespace-scope constants that live as long
 * as the program.
 */
#include "Controls.h"

#include <commctrl.h>

IMPLEMENT_RUNTIME_CLASS(CButton, CWnd)
IMPLEMENT_RUNTIME_CLASS(CStatic, CWnd)
IMPLEMENT_RUNTIME_CLASS(CEdit, CWnd)
IMPLEMENT_RUNTIME_CLASS(CStringListCtrl, CWnd)
IMPLEMENT_RUNTIME_CLASS(CComboBox, CStringListCtrl)
IMPLEMENT_RUNTIME_CLASS(CListBox, CStringListCtrl)

namespace {

// Initialised by position, so both tables must list their messages in the field order of Messages;
// a swapped pair would send the wrong message.
constexpr CStringListCtrl::Messages kComboBoxMessages{
    CB_ADDSTRING,   CB_GETCOUNT,    CB_GETCURSEL,       CB_SETCURSEL,   CB_GETLBTEXTLEN,
    CB_GETLBTEXT,   CB_SETITEMDATA, CB_GETITEMDATA,     CB_FINDSTRINGEXACT, CB_RESETCONTENT};
constexpr CStringListCtrl::Messages kListBoxMessages{
    LB_ADDSTRING,   LB_GETCOUNT,    LB_GETCURSEL,       LB_SETCURSEL,   LB_GETTEXTLEN,
    LB_GETTEXT,     LB_SETITEMDATA, LB_GETITEMDATA,     LB_FINDSTRINGEXACT, LB_RESETCONTENT};

} // namespace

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
    // The edit box and the list box get the sunken client edge; buttons, statics and combo boxes
    // get no extended style.
    return CreateEx(WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | style, rect, parent, id);
}

void CEdit::SetSel(int start, int end) {
    SendMessageW(GetSafeHwnd(), EM_SETSEL, start, end);
}

void CEdit::SetLimitText(UINT maxChars) {
    SendMessageW(GetSafeHwnd(), EM_SETLIMITTEXT, maxChars, 0);
}

// Returns the new item's index, which is not always the last one when the control sorts its items.
int CStringListCtrl::AddString(const std::wstring& text) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), messages_.addString, 0,
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

int CStringListCtrl::GetCount() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), messages_.getCount, 0, 0));
}

int CStringListCtrl::GetCurSel() const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), messages_.getCurSel, 0, 0));
}

int CStringListCtrl::SetCurSel(int index) {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), messages_.setCurSel, index, 0));
}

// A length of 0, or -1 for an index out of range, gives an empty string without a second send.
std::wstring CStringListCtrl::GetItemText(int index) const {
    const LRESULT length = SendMessageW(GetSafeHwnd(), messages_.getTextLength, index, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(GetSafeHwnd(), messages_.getText, index,
                                        reinterpret_cast<LPARAM>(text.data()));
    // Cuts the buffer back to the count of characters copied, which drops the null slot; a failed
    // copy leaves an empty string.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void CStringListCtrl::SetItemData(int index, LPARAM data) {
    SendMessageW(GetSafeHwnd(), messages_.setItemData, index, data);
}

LPARAM CStringListCtrl::GetItemData(int index) const {
    return SendMessageW(GetSafeHwnd(), messages_.getItemData, index, 0);
}

int CStringListCtrl::FindStringExact(int start, const std::wstring& text) const {
    return static_cast<int>(SendMessageW(GetSafeHwnd(), messages_.findStringExact, start,
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

void CStringListCtrl::ResetContent() {
    SendMessageW(GetSafeHwnd(), messages_.resetContent, 0, 0);
}

// The base keeps this reference, not a copy, so the table must outlive the control, as a namespace
// constant does.
CComboBox::CComboBox() : CStringListCtrl(kComboBoxMessages) {}

bool CComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(0, WC_COMBOBOXW, L"", WS_CHILD | style, rect, parent, id);
}

CListBox::CListBox() : CStringListCtrl(kListBoxMessages) {}

bool CListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"", WS_CHILD | style, rect, parent, id);
}
