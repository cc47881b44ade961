// CRecordPage: the record menu and its row commands on the shown grid and its record list, and
// cells edited in place. The grid changes list and rows together (SyncGridCtrl); the page asks
// its questions, keeps the records consistent (PrepareRecord) and shows the new counts.
#include "RecordPage.h"

#include "WindowTextIds.h"
#include "RecordMenu.h"
#include "StringUtil.h"
#include "ui/MessageBox.h"
#include "ui/MessagePoint.h"

#include <algorithm>

LRESULT CRecordPage::OnContextMenu(WPARAM window, LPARAM point) {
    CThemeGridCtrl& grid = grids_[shown_];
    if (!recordMenuAllowed_ || reinterpret_cast<HWND>(window) != grid.GetSafeHwnd()) {
        return 0;
    }
    POINT at = PointFromLParam(point);
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the pointer.
        GetCursorPos(&at);
    }
    const CCellRange selected = grid.GetSelectedCellRange();
    const RecValueClipboard_s& clipboard = app_.GetClipboard();
    RecordMenuInput input;
    input.uiEnabled = app_.IsUiEnabled() == 1;
    input.pageWorkerRunning = worker_.IsRunning();
    input.topRow = selected.GetMinRow();
    input.rowSpan = grid.IsValid(selected) ? selected.GetMaxRow() - selected.GetMinRow() + 1 : 0;
    input.rowCount = grid.GetRowCount();
    input.fixedRows = grid.GetFixedRowCount();
    input.pageKind = spec_.kind;
    input.clipboardKind = clipboard.SourceList;
    input.clipboardCount = static_cast<int>(clipboard.Records.size());
    ShowRecordMenu(RecordMenuStates(input), texts_, at.x, at.y, GetSafeHwnd());
    return 0;
}

int CRecordPage::SingleSelectedRow() {
    CThemeGridCtrl& grid = grids_[shown_];
    const CCellRange selected = grid.GetSelectedCellRange();
    if (!grid.IsValid(selected)) {
        return -1;
    }
    const int top = std::max(selected.GetMinRow(), grid.GetFixedRowCount());
    return selected.GetMaxRow() == top ? top : -1;
}

void CRecordPage::AfterCountChange() {
    OnListsChanged();
    UpdateCommands();
}

void CRecordPage::OnAdd() {
    CThemeGridCtrl& grid = grids_[shown_];
    const CCellRange selected = grid.GetSelectedCellRange();
    const int row = grid.IsValid(selected) ? selected.GetMaxRow() : -1;
    if (RecValue* added = grid.AddRecord(List(shown_), row)) {
        PrepareRecord(*added, RecordChange::kAdded);
    }
    AfterCountChange();
}

void CRecordPage::OnEdit() {
    const int row = SingleSelectedRow();
    if (row < 0) {
        return;
    }
    if (RecValue* edited = grids_[shown_].EditRecord(List(shown_), row)) {
        PrepareRecord(*edited, RecordChange::kEdited);
    }
    OnRecordChanged(-1);
}

// "Confirm delete 3:"Ángel Muñoz"?": the row number and the value of its first data column.
void CRecordPage::OnDeleteRow() {
    const int row = SingleSelectedRow();
    if (row >= 0) {
        CThemeGridCtrl& grid = grids_[shown_];
        const std::wstring question =
            WithValues(Text(kStrConfirmDelete),
                       {std::to_wstring(row), grid.GetCellValue(row, grid.GetFirstDataColumn())});
        if (ShowMessageBox(question, MB_YESNO, GetSafeHwnd()) == IDYES) {
            grid.DeleteRecordRow(List(shown_), row);
        }
    }
    AfterCountChange();
}

void CRecordPage::OnDeleteSelection() {
    CThemeGridCtrl& grid = grids_[shown_];
    std::vector<int> rows;
    const int count = grid.GetSelectedRows(rows);
    const std::wstring question = WithNumber(Text(kStrConfirmDeleteCount), count);
    if (ShowMessageBox(question, MB_YESNO, GetSafeHwnd()) == IDYES) {
        grid.DeleteSelectedRecords(List(shown_));
    }
    AfterCountChange();
}

// The selected cells go to the system's clipboard as text, the selected rows' records to the
// editors' clipboard, tagged with the page's data kind.
void CRecordPage::OnCopy() {
    if (worker_.IsRunning()) {
        return;
    }
    CThemeGridCtrl& grid = grids_[shown_];
    grid.OnEditCopy();
    grid.GetSelectedRecords(List(shown_), spec_.kind, app_.GetClipboard());
}

void CRecordPage::OnPaste() {
    RecValueClipboard_s& clipboard = app_.GetClipboard();
    for (RecValue& record : clipboard.Records) {
        PrepareRecord(record, RecordChange::kPasted);
    }
    grids_[shown_].InsertRecords(List(shown_), clipboard.Records);
    AfterCountChange();
}

void CRecordPage::OnMoveUp() {
    MoveShownRow(-1);
}

void CRecordPage::OnMoveDown() {
    MoveShownRow(+1);
}

// The record changes places with its neighbour, and the selection goes with it, so that it can
// be moved again.
void CRecordPage::MoveShownRow(int step) {
    const int row = SingleSelectedRow();
    CThemeGridCtrl& grid = grids_[shown_];
    const int target = row + step;
    if (row < 0 || target < grid.GetFixedRowCount() || target >= grid.GetRowCount()) {
        return;
    }
    grid.SwapRecordRows(List(shown_), row, target);
    grid.SetSelectedRange(target, grid.GetFixedColumnCount(), target, grid.GetColumnCount() - 1,
                          true);
    grid.SetFocusCell(target, grid.GetFixedColumnCount());
}

// A cell edited in place: its stored value goes into the row's record at once.
LRESULT CRecordPage::OnGridEndEdit(NMHDR& header) {
    const auto& notify = reinterpret_cast<const GridNotify_s&>(header);
    const int position = static_cast<int>(
        std::find(spec_.gridIds.begin(), spec_.gridIds.begin() + spec_.storageCount,
                  static_cast<int>(header.idFrom)) -
        spec_.gridIds.begin());
    if (position >= spec_.storageCount) {
        return 0;
    }
    CThemeGridCtrl& grid = grids_[position];
    const int field = grid.FieldOfCell(notify.iRow, notify.iColumn);
    RecValue* record = grid.GetRowRecord(notify.iRow);
    if (record == nullptr || field < 0) {
        return 0;
    }
    RecValue edited = *record;
    edited.SetValue(field, grid.GetCellValue(notify.iRow, notify.iColumn));
    PrepareRecord(edited, RecordChange::kEditedInPlace);
    *record = edited;
    OnRecordChanged(field);
    return 0;
}
