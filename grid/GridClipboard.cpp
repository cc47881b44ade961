// Copy, cut, paste and select-all through the OLE clipboard, and OLE drag and drop of cell text.
// Every change of a cell's text goes through the editing protocol, so the owner can refuse it.
#include "GridCtrl.h"

#include "ClipboardText.h"
#include "OleText.h"

#include <algorithm>

using Microsoft::WRL::ComPtr;

namespace {

// Both the offer check and the read ask for the same thing: Unicode text in global memory, content
// aspect, any page (-1). What OffersText accepts is therefore exactly what GetData is later asked
// for.
FORMATETC UnicodeTextFormat() {
    return {CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Another program reading the clipboard holds it open for a moment; a copy then waits that
// moment out instead of being lost without a word.
constexpr int kClipboardAttempts = 20;
constexpr DWORD kClipboardRetryMs = 10;

// Retries only while the clipboard is held open by someone else; any other failure is returned at
// once. With 20 attempts and 10 ms between them, a copy gives up after 19 waits, about 190 ms.
HRESULT PutOnClipboard(IDataObject* data) {
    HRESULT result = OleSetClipboard(data);
    for (int attempt = 1; attempt < kClipboardAttempts && result == CLIPBRD_E_CANT_OPEN;
         ++attempt) {
        Sleep(kClipboardRetryMs);
        result = OleSetClipboard(data);
    }
    return result;
}

} // namespace

// A null data object counts as offering nothing. Only S_OK is taken as a yes, so S_FALSE and
// errors refuse the text.
bool CGridCtrl::OffersText(IDataObject* data) {
    FORMATETC format = UnicodeTextFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

// Walks the whole bounding range of the selection. Unselected cells inside it still give an empty
// field, so columns line up. Example: a 2x2 range with only the top-left "a" and bottom-right "b"
// selected gives "a\t\r\n\tb". Rows of zero height and columns of zero width are skipped.
std::wstring CGridCtrl::SelectedText() {
    const CCellRange range = GetSelectedCellRange();
    std::wstring text;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (GetRowHeight(row) == 0) {
            continue;
        }
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (GetColumnWidth(col) == 0) {
                continue;
            }
            CGridCellBase* cell = GetCell(row, col);
            // ApplyTheme accepts a null cell, so it can run before the null check below.
            ApplyTheme(cell);
            if (cell && cell->IsSelected()) {
                text += CopiedField(cell->GetText());
            }
            if (col != range.GetMaxCol()) {
                text += L'\t';
            }
        }
        if (row != range.GetMaxRow()) {
            text += L"\r\n";
        }
    }
    return text;
}

// Returns null when nothing valid is selected. Otherwise the returned object carries a reference
// that the caller takes over; both callers attach it to a ComPtr.
IDataObject* CGridCtrl::CopyTextFromGrid() {
    if (!IsValid(GetSelectedCellRange())) {
        return nullptr;
    }
    return NewTextDataObject(SelectedText());
}

// The grid keeps its own reference only when the clipboard accepted the object, so OnDestroy can
// flush it if it is still current.
void CGridCtrl::OnEditCopy() {
    ComPtr<IDataObject> data;
    data.Attach(CopyTextFromGrid());
    if (data && SUCCEEDED(PutOnClipboard(data.Get()))) {
        clipboardData_ = data;
    }
}

// Copies first, then empties every selected cell through the editing protocol.
void CGridCtrl::OnEditCut() {
    if (!editable_) {
        return;
    }
    OnEditCopy();
    CutSelectedText();
}

void CGridCtrl::CutSelectedText() {
    if (!editable_) {
        return;
    }
    // Loops over a copy because SetItemState edits selectedCells_, and clearing a cell may change
    // the selection mid-loop.
    const std::map<DWORD, CCellID> selected = selectedCells_;
    for (const auto& [key, cell] : selected) {
        ValidateAndModifyCellContents(cell.row, cell.col, L"");
    }
}

void CGridCtrl::OnEditSelectAll() {
    // The changing notice names the click-down cell; the changed notice names the focus cell.
    SendMessageToParent(clickDownCell_.row, clickDownCell_.col, LVN_ITEMCHANGING);
    SelectAllCells();
    SendMessageToParent(focusCell_.row, focusCell_.col, LVN_ITEMCHANGED);
}

// The target is the selection's top-left cell, else the focus cell, else the first non-fixed cell.
// Nothing happens when none of these is valid.
void CGridCtrl::OnEditPaste() {
    if (!editable_) {
        return;
    }
    CCellID target = GetSelectedCellRange().GetTopLeft();
    if (!IsValid(target)) {
        target = focusCell_;
    }
    if (!IsValid(target)) {
        target = GetTopLeftNonFixedCell();
    }
    if (!IsValid(target)) {
        return;
    }
    CGridCellBase* cell = GetCell(target.row, target.col);
    // While the target cell is being edited in a standard Edit control, the paste goes to that
    // editor instead of the grid. Class names longer than the 16-character buffer are cut short
    // and never match "Edit".
    if (cell && cell->IsEditing() && cell->GetEditWnd()) {
        wchar_t className[16] = {};
        HWND editor = cell->GetEditWnd()->GetSafeHwnd();
        GetClassNameW(editor, className, 16);
        if (lstrcmpiW(className, L"Edit") == 0) {
            SendMessageW(editor, WM_PASTE, 0, 0);
            return;
        }
    }
    ComPtr<IDataObject> data;
    if (SUCCEEDED(OleGetClipboard(&data)) && data) {
        PasteTextToGrid(target, data.Get(), true);
    }
}

// Returns false only when the start cell is not editable, no Unicode text is offered, or reading
// fails. Otherwise it returns true, even if no cell ended up written.
bool CGridCtrl::PasteTextToGrid(CCellID cell, IDataObject* data, bool selectPasted) {
    if (!IsCellEditable(cell) || !OffersText(data)) {
        return false;
    }
    FORMATETC format = UnicodeTextFormat();
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) {
        return false;
    }
    std::wstring text;
    // Only a global-memory medium is read; any other leaves the text empty. ReleaseStgMedium frees
    // whatever GetData handed over.
    if (medium.tymed == TYMED_HGLOBAL) {
        text = TextOfUnicodeBlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);

    // The maxima start at -1 so that the first written cell sets them. Example: fields written to
    // (3,2) and (4,5) give the range 3..4 by 2..5.
    CCellRange pasted(cell.row, cell.col, -1, -1);
    int rowOffset = 0;
    // Hidden rows are stepped over, and the offset keeps the step, so later lines shift too.
    // Example: pasting three lines at row 3 with row 4 hidden writes rows 3, 5 and 6. Columns work
    // the same way within each line.
    for (const std::vector<std::wstring>& fields : SplitPastedText(text)) {
        int row = cell.row + rowOffset;
        while (row < rows_ && GetRowHeight(row) <= 0) {
            ++row;
            ++rowOffset;
        }
        int colOffset = 0;
        for (const std::wstring& field : fields) {
            int col = cell.col + colOffset;
            while (col < cols_ && GetColumnWidth(col) <= 0) {
                ++col;
                ++colOffset;
            }
            // Fields falling past the grid's last row or column are dropped. Clearing the selected
            // bit on each written cell lets the selection reset below start fresh.
            if (IsValid(row, col)) {
                ValidateAndModifyCellContents(row, col, field);
                SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
                pasted.SetMaxRow(std::max(pasted.GetMaxRow(), row));
                pasted.SetMaxCol(std::max(pasted.GetMaxCol(), col));
            }
            ++colOffset;
        }
        ++rowOffset;
    }
    // A clipboard paste selects the block written. A drop passes false, which clears the selection
    // and repaints.
    if (selectPasted) {
        SetSelectedRange(pasted, true);
    } else {
        ResetSelectedRange();
        Refresh();
    }
    return true;
}

// --- drag and drop ------------------------------------------------------------------------------

void CGridCtrl::OnBeginDrag() {
    // A column drag carries an empty text object; a cell drag carries the selected text.
    // DoDragDrop blocks until the drop or cancel. A move drop then empties the source cells, which
    // CutSelectedText does only in an editable grid.
    if (!allowDragAndDrop_ && draggedColumn_ < 0) {
        return;
    }
    ComPtr<IDataObject> data;
    if (draggedColumn_ >= 0) {
        data.Attach(NewTextDataObject(L""));
    } else {
        data.Attach(CopyTextFromGrid());
    }
    if (!data) {
        return;
    }
    const CCellID topLeft = GetSelectedCellRange().GetTopLeft();
    SendMessageToParent(topLeft.row, topLeft.col, LVN_BEGINDRAG);
    mouseMode_ = kMouseDragging;
    leftButtonDown_ = false;
    CGridDropSource source;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result =
        DoDragDrop(data.Get(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    if (result == DRAGDROP_S_DROP && (effect & DROPEFFECT_MOVE)) {
        CutSelectedText();
    }
}

// During a column drag, only a header cell of a non-fixed column in the fixed rows accepts the
// drop. In both modes, Ctrl held means copy and anything else means move.
DWORD CGridCtrl::OnDragEnter(IDataObject* data, DWORD keyState, POINT point) {
    lastDragOverCell_ = GetCellFromPt(point, draggedColumn_ >= 0);
    bool acceptable;
    if (draggedColumn_ < 0) {
        acceptable = allowDragAndDrop_ && OffersText(data) && IsCellEditable(lastDragOverCell_);
    } else {
        acceptable = IsValid(lastDragOverCell_) && lastDragOverCell_.row < fixedRows_ &&
                     lastDragOverCell_.col >= fixedCols_;
    }
    if (!acceptable) {
        return DROPEFFECT_NONE;
    }
    SetItemState(lastDragOverCell_.row, lastDragOverCell_.col,
                 GetItemState(lastDragOverCell_.row, lastDragOverCell_.col) | GVIS_DROPHILITED);
    RedrawCell(lastDragOverCell_.row, lastDragOverCell_.col);
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// There are three modes: column drag, row-moving drops, and text drops onto editable cells.
// Leaving the acceptable area clears the highlight and forgets the cell, so the next acceptable
// cell counts as new.
DWORD CGridCtrl::OnDragOver(IDataObject* data, DWORD keyState, POINT point) {
    const CCellID cell = GetCellFromPt(point, false);
    bool acceptable;
    if (draggedColumn_ >= 0) {
        acceptable = cell.col >= fixedCols_ && cell.row < fixedRows_;
    } else if (dropMovesRows_ && allowDragAndDrop_) {
        acceptable = IsValid(cell) && cell.row >= fixedRows_ && cell.col >= fixedCols_;
    } else {
        acceptable = allowDragAndDrop_ && editable_ && OffersText(data) && IsValid(cell);
    }
    if (!acceptable) {
        OnDragLeave();
        lastDragOverCell_ = CCellID();
        return DROPEFFECT_NONE;
    }
    if (draggedColumn_ >= 0 || dropMovesRows_ || IsCellEditable(cell)) {
        // The highlight moves only when the pointer reaches another cell; the old cell is
        // unhighlighted and redrawn first.
        if (cell != lastDragOverCell_) {
            if (IsValid(lastDragOverCell_)) {
                SetItemState(lastDragOverCell_.row, lastDragOverCell_.col,
                             GetItemState(lastDragOverCell_.row, lastDragOverCell_.col) & ~GVIS_DROPHILITED);
                RedrawCell(lastDragOverCell_.row, lastDragOverCell_.col);
            }
            lastDragOverCell_ = cell;
            if (IsValid(cell)) {
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
                RedrawCell(cell.row, cell.col);
            }
        }
        return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    return DROPEFFECT_NONE;
}

// Clears the highlight but keeps lastDragOverCell_, which OnDrop then uses as the drop target.
void CGridCtrl::OnDragLeave() {
    if (IsValid(lastDragOverCell_)) {
        SetItemState(lastDragOverCell_.row, lastDragOverCell_.col,
                     GetItemState(lastDragOverCell_.row, lastDragOverCell_.col) & ~GVIS_DROPHILITED);
        RedrawCell(lastDragOverCell_.row, lastDragOverCell_.col);
    }
}

// The drop point is ignored: the target is the last cell OnDragOver accepted.
bool CGridCtrl::OnDrop(IDataObject* data, DWORD, POINT) {
    mouseMode_ = kMouseNothing;
    if (draggedColumn_ < 0 &&
        (!allowDragAndDrop_ || (!IsCellEditable(lastDragOverCell_) && !dropMovesRows_))) {
        return false;
    }
    OnDragLeave();
    if (draggedColumn_ < 0) {
        // Rows keep their place in this grid (it keeps no row order): a drop pastes the text.
        return PasteTextToGrid(lastDragOverCell_, data, false);
    }
    const CCellID drop = lastDragOverCell_;
    if (drop.col == draggedColumn_ || drop.row >= fixedRows_ || drop.col < fixedCols_) {
        return false;
    }
    // columnOrder_ maps a shown column to its stored column. The index for the insert is taken
    // after the erase. Example: order [0,1,2,3] with column 1 dropped on 3 becomes [0,2,3,1]; with
    // column 3 dropped on 1 it becomes [0,3,1,2].
    const int moved = columnOrder_[static_cast<size_t>(draggedColumn_)];
    columnOrder_.erase(columnOrder_.begin() + draggedColumn_);
    columnOrder_.insert(columnOrder_.begin() + drop.col, moved);
    draggedColumn_ = -1;
    Refresh();
    return true;
}
