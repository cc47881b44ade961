#include "InPlaceEditor.h"

#include <commctrl.h>

#include <memory>
#include <vector>

namespace {

thread_local std::vector<std::unique_ptr<CInPlaceEditor>> closedEditors;

} // namespace

UINT ReapEditorsMessage() {
    static const UINT message = RegisterWindowMessageW(L"Tavik.Grid.ReapEditors");
    return message;
}

void ReapClosedEditors() {
    // Deleting an editor touches no other editor, but move the list out first all the same.
    std::vector<std::unique_ptr<CInPlaceEditor>> closing = std::move(closedEditors);
    closedEditors.clear();
}

CInPlaceEditor::CInPlaceEditor(HWND owner, int row, int col, UINT firstChar)
    : owner_(owner), row_(row), col_(col), firstChar_(firstChar) {}

const MessageMap* CInPlaceEditor::ThisMessageMap() {
    static const MessageMapEntry entries[] = {
        OnMessage(WM_NCDESTROY, &CInPlaceEditor::OnNcDestroy),
    };
    static const MessageMap map{CWnd::ThisMessageMap(), entries};
    return &map;
}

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

LRESULT CInPlaceEditor::OnNcDestroy(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_NCDESTROY, wParam, lParam);
    closedEditors.emplace_back(this);
    if (owner_ && IsWindow(owner_)) {
        PostMessageW(owner_, ReapEditorsMessage(), 0, 0);
    }
    return result;
}
