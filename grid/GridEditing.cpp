// The editing protocol with the owner: an edit opens only after the owner allows it, and a
// changed text stays only when the cell's validation and the owner both accept it.
#include "GridCtrl.h"

#include "GridDispInfo.h"

bool CGridCtrl::IsCellEditable(int row, int col) const {
    return editable_ && IsValid(row, col) && !(GetItemState(row, col) & GVIS_READONLY);
}

bool CGridCtrl::IsItemEditing(int row, int col) const {
    CGridCellBase* cell = GetCell(row, col);
    return cell && cell->IsEditing();
}

void CGridCtrl::OnEditCell(int row, int col, POINT point, UINT key) {
    titleTip_.Hide();
    if (!IsCellEditable(row, col)) {
        return;
    }
    EnsureVisible(row, col);
    RECT rect;
    if (!IsCellVisible(row, col) || !GetCellRect(row, col, rect)) {
        return;
    }
    if (SendMessageToParent(row, col, LVN_BEGINLABELEDITW) < 0) {
        return;
    }
    if (CGridCellBase* cell = GetCell(row, col)) {
        cell->Edit(row, col, rect, point, kInPlaceEditorId, key);
        if (cell->IsEditing()) {
            editCell_ = CCellID(row, col);
        }
    }
}

bool CGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    CGridCellBase* cell = GetCell(row, col);
    return !cell || cell->ValidateEdit(text);
}

void CGridCtrl::EndEditing() {
    if (CGridCellBase* cell = GetCell(focusCell_.row, focusCell_.col)) {
        cell->EndEdit();
    }
}

void CGridCtrl::CancelEditing() {
    const CCellID edited = editCell_;
    editCell_ = CCellID();
    if (CGridCellBase* cell = GetCell(edited.row, edited.col)) {
        cell->CancelEdit();
    }
}

// Steps shared by an end of edit and a change by the program: store, ask, keep or roll back.
namespace {

bool StoreChecked(CGridCtrl& grid, int row, int col, const std::wstring& text) {
    const std::wstring current = grid.GetItemText(row, col);
    if (text == current) {
        return false;
    }
    const CGridCellBase* cell = grid.GetCell(row, col);
    const DWORD stateBefore = cell ? cell->GetState() : 0;
    grid.SetItemText(row, col, text);
    if (grid.ValidateEdit(row, col, text) &&
        grid.SendMessageToParent(row, col, LVN_ENDLABELEDITW) >= 0) {
        grid.SetModified(true, row, col);
        grid.RedrawCell(row, col);
        return true;
    }
    // The owner may have replaced the cell while it answered: roll back only the same cell.
    if (cell && grid.GetCell(row, col) == cell) {
        grid.SetItemText(row, col, current);
        grid.GetCell(row, col)->SetState(stateBefore);
    }
    return false;
}

} // namespace

void CGridCtrl::OnEndEditCell(int row, int col, const std::wstring& text) {
    StoreChecked(*this, row, col, text);
    // Not a cell the owner put in the edited one's place while it took the text.
    if (CGridCellBase* cell = GetCell(row, col); cell && cell->IsEditing()) {
        cell->OnEndEdit();
    }
}

bool CGridCtrl::ValidateAndModifyCellContents(int row, int col, const std::wstring& text) {
    if (!IsCellEditable(row, col) || SendMessageToParent(row, col, LVN_BEGINLABELEDITW) < 0) {
        return false;
    }
    return StoreChecked(*this, row, col, text);
}

void CGridCtrl::OnEndInPlaceEdit(const NMHDR* header) {
    if (destroying_ || !GetSafeHwnd()) {
        return;
    }
    const GridDispInfo_s* info = reinterpret_cast<const GridDispInfo_s*>(header);
    const int row = info->item.row;
    const int col = info->item.col;
    const UINT key = static_cast<UINT>(info->item.lParam);
    // Only the open edit ends: a cancelled editor says nothing, and no other speaks for a cell.
    if (editCell_ != CCellID(row, col)) {
        return;
    }
    editCell_ = CCellID();
    OnEndEditCell(row, col, info->item.text);
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) {
        SendMessageW(GetSafeHwnd(), WM_KEYDOWN, key, 0);
        OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, key);
    }
}
