/*
 * The base of the in-place editors, holding the owner grid, the edited cell and the key that
 * opened it. A key down on a navigation key ends the edit when exitOnArrows_ is set or Ctrl is
 * held; WM_GETDLGCODE claims every key. EndWithKey records the key and moves the focus to the
 * owner. That focus loss ends the edit in the subclasses; if the editor never had the focus,
 * EndWithKey ends it directly. NotifyEndOfEdit sends one LVN_ENDLABELEDITW WM_NOTIFY carrying the
 * text and the key. CancelEdit ends without notifying and destroys the window. ended_ makes both
 * one-shot.
 */
#include "InPlaceEditor.h"

#include <commctrl.h>

CInPlaceEditor::CInPlaceEditor(HWND owner, int row, int col, UINT firstChar)
    : owner_(owner), row_(row), col_(col), firstChar_(firstChar) {}

// clang-format off
BEGIN_MESSAGE_MAP(CInPlaceEditor, CWnd)
    on::Message(WM_KEYDOWN, &CInPlaceEditor::OnKeyDown),
    on::Message(WM_GETDLGCODE, &CInPlaceEditor::OnGetDlgCode),
END_MESSAGE_MAP()
// clang-format on

LRESULT CInPlaceEditor::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    const UINT key = static_cast<UINT>(wParam);
    if (IsNavigationKey(key) && (exitOnArrows_ || IsCtrlDown())) {
        EndWithKey(key);
        return 0;
    }
    return Default(WM_KEYDOWN, wParam, lParam);
}

LRESULT CInPlaceEditor::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTALLKEYS;
}

bool CInPlaceEditor::EndOnKeyUp(UINT key) {
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) {
        return false;
    }
    EndWithKey(key);
    return true;
}

void CInPlaceEditor::EndWithKey(UINT key) {
    lastKey_ = key;
    HWND focus = GetFocus();
    const bool focused = focus && (focus == GetSafeHwnd() || IsChild(GetSafeHwnd(), focus));
    // When the editor held the focus, moving it to the owner fires the subclass kill-focus
    // handler, and that handler ends the edit.
    SetFocus(owner_);
    // Without the focus (another program is active) no loss of focus will end the edit.
    if (!focused) {
        EndEdit();
    }
}

void CInPlaceEditor::CancelEdit() {
    if (ended_) {
        return;
    }
    ended_ = true;
    // ForgetCell runs first, so later code writes nothing into a cell that may be going away.
    ForgetCell();
    HWND window = GetSafeHwnd();
    HWND focus = GetFocus();
    if (focus && (focus == window || IsChild(window, focus))) {
        SetFocus(owner_);
    }
    // Deletes this object (PostNcDestroy).
    DestroyWindow();
}

bool CInPlaceEditor::NotifyEndOfEdit(const std::wstring& text) {
    if (ended_) {
        return false;
    }
    ended_ = true;
    // A missing owner still counts as sent, so the caller closes the editor window.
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
    // The key that ended the edit travels in lParam. It stays zero when the edit ended through a
    // focus loss.
    info.item.lParam = lastKey_;
    info.item.text = text;
    SendMessageW(owner_, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    return true;
}
