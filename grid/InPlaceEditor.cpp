#include "InPlaceEditor.h"

#include <commctrl.h>

CInPlaceEditor::CInPlaceEditor(HWND owner, int row, int col, UINT firstChar)
    : owner_(owner), row_(row), col_(col), firstChar_(firstChar) {}

void CInPlaceEditor::EndWithKey(UINT key) {
    lastKey_ = key;
    SetFocus(owner_);
}

bool CInPlaceEditor::NotifyEndOfEdit(const std::wstring& text) {
    if (ended_) {
        return false;
    }
    ended_ = true;
    if (!owner_ || !IsWindow(owner_)) {
        return true;
    }
    GridDispInfo_s info;
    info.hdr.hwndFrom = GetSafeHwnd();
    info.hdr.idFrom = GetSafeHwnd() ? GetDlgCtrlID(GetSafeHwnd()) : 0;
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.mask = GVIF_TEXT | GVIF_PARAM;
    info.item.row = row_;
    info.item.col = col_;
    info.item.lParam = lastKey_;
    info.item.text = text;
    SendMessageW(owner_, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    return true;
}
