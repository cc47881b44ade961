/*
 * A grid cell whose in-place text editor takes a length limit and a digits-only style, and whose
 * text is corrected when editing ends. Edit opens the editor and, on a fresh open, applies the
 * stored limit and number style and remembers which cell is being edited. OnEndEdit filters or
 * clamps the text, applies the length limit, and notifies the parent for that remembered cell.
 */
#include "CellRules.h"
#include "GridCtrl.h"
#include "InPlaceEdit.h"
#include "SpecialCells.h"

#include "SmsTextRules.h"

IMPLEMENT_RUNTIME_CLASS(CGridCellTavikEdit, CGridCell)

void CGridCellTavikEdit::SetLimitText(int limit) {
    limit_ = limit;
    // A limit of zero or less is only stored; with no editor window yet, Edit applies the stored
    // value once one opens.
    if (editor_ && limit > 0) {
        SendMessageW(editor_->GetSafeHwnd(), EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
}

void CGridCellTavikEdit::SetNumberOnly(bool on) {
    numberOnly_ = on;
    if (!editor_) {
        return;
    }
    HWND window = editor_->GetSafeHwnd();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // ES_NUMBER is added to or removed from the editor's existing style bits, leaving the rest as
    // they were.
    SetWindowLongPtrW(window, GWL_STYLE, on ? (style | ES_NUMBER) : (style & ~ES_NUMBER));
}

bool CGridCellTavikEdit::Edit(int row, int col, const RECT& rect, POINT, UINT id,
                              UINT firstChar) {
    const bool wasEditing = editing_;
    const bool result = OpenTextEditor(row, col, rect, id, firstChar, 0);
    // When the cell was already being edited, or no editor came up, the stored settings and the
    // remembered cell are left as they were.
    if (wasEditing || !editor_) {
        return result;
    }
    SetLimitText(limit_);
    if (numberOnly_) {
        SetNumberOnly(true);
    }
    editedRow_ = row;
    editedCol_ = col;
    return result;
}

void CGridCellTavikEdit::EndEdit() {
    if (editor_) {
        editor_->EndEdit();
    }
}

bool CGridCellTavikEdit::CorrectText(std::wstring& text) const {
    bool corrected = false;
    if (phoneText_) {
        text = FilterPhoneNumber(text);
    } else if (numberOnly_) {
        corrected = ClampNumberText(text, minimumOn_, minimum_, maximumOn_, maximum_);
    }
    // LimitCellText sits left of the ||, so it always runs, on the already filtered or clamped
    // text.
    return LimitCellText(text, limit_, limitUcs2_) || corrected;
}

void CGridCellTavikEdit::OnEndEdit() {
    std::wstring text = GetText();
    const bool corrected = CorrectText(text);
    SetText(text);
    // Phone cells notify the parent on every end of edit; other cells only when CorrectText
    // reports a change.
    if (phoneText_ || corrected) {
        SendMessageToParent(editedRow_, editedCol_, LVN_ENDLABELEDITW);
    }
    CGridCell::OnEndEdit();
}
