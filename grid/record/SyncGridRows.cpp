// The record grid's row operations: each changes the caller's record list first, then the grid
// rows, then the row numbers from the first changed row, and redraws once. A row finds its record
// only through the address in its column-0 data word, so sorted or moved rows stay bound.
#include "SyncGridCtrl.h"

#include "DlgEditData.h"
#include "StringUtil.h"

#include <algorithm>

namespace {

template <class List> auto FindRecord(List& list, const RecValue* record) {
    return std::find_if(list.begin(), list.end(),
                        [record](const RecValue& item) { return &item == record; });
}

} // namespace

void SyncGridCtrl::BindRow(int row, RecValue* record) {
    SetItemData(row, 0, reinterpret_cast<LPARAM>(record));
}

RecValue* SyncGridCtrl::GetRowRecord(int row) const {
    if (row < firstDataRow_ || row >= GetRowCount()) {
        return nullptr;
    }
    return reinterpret_cast<RecValue*>(GetItemData(row, 0));
}

int SyncGridCtrl::GetSelectedRows(std::vector<int>& rows) const {
    const CCellRange range = GetSelectedCellRange();
    int dataRows = 0;
    for (int row = range.GetMinRow(); row >= 0 && row <= range.GetMaxRow(); ++row) {
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (GetItemState(row, col) & GVIS_SELECTED) {
                rows.push_back(row);
                dataRows += row >= firstDataRow_ ? 1 : 0;
                break;
            }
        }
    }
    return dataRows;
}

int SyncGridCtrl::GetSelectedRecords(const RecordList& list, int kind,
                                     RecValueClipboard_s& clipboard) const {
    clipboard.Records.clear();
    std::vector<int> rows;
    GetSelectedRows(rows);
    for (int row : rows) {
        // A row whose record has left the list (and perhaps memory) copies nothing.
        const RecValue* record = GetRowRecord(row);
        if (record && FindRecord(list, record) != list.end()) {
            clipboard.Records.push_back(*record);
        }
    }
    clipboard.SourceList = clipboard.Records.empty() ? -1 : kind;
    return static_cast<int>(clipboard.Records.size());
}

RecValue* SyncGridCtrl::InsertRecordAt(RecordList& list, const RecValue& record, int row) {
    FinishFill();
    const bool append = row < firstDataRow_ || row < GetFixedRowCount() || row >= GetRowCount();
    RecValue* before = append ? nullptr : GetRowRecord(row);
    // Before the record the screen shows at row, so that list order and row order agree.
    const RecordList::iterator place = before ? FindRecord(list, before) : list.end();
    const RecordList::iterator inserted = list.insert(place, record);
    const int newRow = InsertRow(L"", append ? -1 : row);
    if (newRow < 0) {
        // No row for it: the list stays as the rows show it.
        list.erase(inserted);
        return nullptr;
    }
    RecValue* added = &*inserted;
    SetItemText(newRow, 0, FormatString(L"%d", newRow));
    SetRecordRow(*added, newRow);
    BindRow(newRow, added);
    return added;
}

bool SyncGridCtrl::InsertRecords(RecordList& list, const std::vector<RecValue>& records) {
    FinishFill();
    const CCellRange selected = GetSelectedCellRange();
    int row = selected.GetMinRow();
    // A selection that starts in the titles inserts at the end, as nothing selected does.
    if (!IsValid(selected) || row < firstDataRow_) {
        row = GetRowCount();
    }
    const int firstRow = row;
    bool inserted = true;
    for (auto record = records.begin(); inserted && record != records.end(); ++record) {
        inserted = InsertRecordAt(list, *record, row) != nullptr;
        ++row;
    }
    RenumberRows(firstRow);
    return inserted;
}

void SyncGridCtrl::DeleteSelectedRecords(RecordList& list) {
    FinishFill();
    std::vector<int> rows;
    GetSelectedRows(rows);
    const auto firstData = std::find_if(rows.begin(), rows.end(),
                                        [this](int row) { return row >= firstDataRow_; });
    if (firstData == rows.end()) {
        return;
    }
    for (auto it = rows.rbegin(); it != rows.rend() && *it >= firstDataRow_; ++it) {
        if (RecValue* record = GetRowRecord(*it)) {
            const RecordList::iterator found = FindRecord(list, record);
            if (found != list.end()) {
                list.erase(found);
            }
        }
        DeleteRow(*it);
    }
    ResetSelectedRange();
    RenumberRows(*firstData);
}

void SyncGridCtrl::DeleteRecordRow(RecordList& list, int row) {
    FinishFill();
    if (row < firstDataRow_ || row >= GetRowCount()) {
        return;
    }
    if (RecValue* record = GetRowRecord(row)) {
        const RecordList::iterator found = FindRecord(list, record);
        if (found != list.end()) {
            list.erase(found);
        }
    }
    DeleteRow(row);
    RenumberRows(row);
}

void SyncGridCtrl::SwapRecordRows(RecordList& list, int rowA, int rowB) {
    FinishFill();
    RecValue* recordA = GetRowRecord(rowA);
    RecValue* recordB = GetRowRecord(rowB);
    if (!recordA || !recordB || FindRecord(list, recordA) == list.end() ||
        FindRecord(list, recordB) == list.end()) {
        return;
    }
    // Each place in the list now holds the other record; each row shows the record at its place.
    std::swap(*recordA, *recordB);
    SetRecordRow(*recordA, rowA);
    SetRecordRow(*recordB, rowB);
    RenumberRows(std::min(rowA, rowB));
}

RecValue* SyncGridCtrl::EditRecord(RecordList& list, int row) {
    FinishFill();
    RecValue* record = GetRowRecord(row);
    if (!record || FindRecord(list, record) == list.end()) {
        return nullptr;
    }
    RecValue edited = *record;
    if (!RunEditDialog(edited, false)) {
        return nullptr;
    }
    *record = edited;
    SetRecordRow(*record, row);
    Refresh();
    return record;
}

RecValue* SyncGridCtrl::AddRecord(RecordList& list, int row) {
    FinishFill();
    if (row < firstDataRow_) {
        row = -1;
    }
    RecValue record;
    if (!RunEditDialog(record, true)) {
        return nullptr;
    }
    RecValue* added = InsertRecordAt(list, record, row);
    RenumberRows(row < 0 ? GetRowCount() - 1 : row);
    return added;
}

bool SyncGridCtrl::RunEditDialog(RecValue& record, bool addMode) {
    HWND owner = GetSafeHwnd() ? GetAncestor(GetSafeHwnd(), GA_ROOT) : nullptr;
    DlgEditData dialog(owner);
    dialog.SetTextLookup(texts_);
    dialog.SetDateTimeFormat(dateOrder_, timeFormat_);
    dialog.SetRecord(record, fields_, addMode ? 1 : 0);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    record = dialog.GetRecord();
    return true;
}
