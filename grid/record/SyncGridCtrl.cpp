// The record grid's layout, its cells by field definition, value conversion and the rules that
// typed and pasted texts pass. Row operations on records are in SyncGridRows.cpp.
#include "SyncGridCtrl.h"

#include "SpecialCells.h"
#include "StringUtil.h"
#include "TextMapping.h"
#include "ui/Gdi.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(SyncGridCtrl, CGridCtrl)

namespace {

constexpr int kRowNumberColumnWidth = 20;
constexpr DWORD kRowNumberFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr DWORD kComboDropDownList = CBS_DROPDOWNLIST;
// Dates are picked with spin buttons: a drop-down calendar would be a second window to edit in.
constexpr DWORD kDateCellKind = DTS_UPDOWN;
constexpr DWORD kTimeCellKind = DTS_TIMEFORMAT;
constexpr wchar_t kRowHeightSample[] = L"Bq";
// How many rows a fill in steps makes at a time.
constexpr int kRowsMadeTogether = 8;

// Text of a number bound: none when empty.
int NumberBound(const std::wstring& text) {
    return text.empty() ? INT_MIN : ParseDecimal(text);
}

bool AllDigits(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool InsideRange(const FieldControl_s& control, const CDateTimeValue& value) {
    const std::optional<DateRange_s> range = FieldDateRange(control);
    return !range || (value.GetTime() >= range->minimum.GetTime() &&
                      value.GetTime() <= range->maximum.GetTime());
}

} // namespace

SyncGridCtrl::SyncGridCtrl() {
    SetRowSelectionIncludesFixedColumns(true);
    SetColumnSelectionIncludesFixedRows(true);
}

// --- layout -------------------------------------------------------------------------------------

void SyncGridCtrl::SetFieldColumns(RecFieldList& list) {
    DropFill();
    DeleteAllItems();
    // Drawn once at the end: every column's width would otherwise reset the scroll bars.
    SetRedraw(false);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    SetRowCount(1);
    SetColumnCount(list.GetVisibleCount() + 1);
    SetColumnWidth(0, kRowNumberColumnWidth);
    lineToField_.assign(static_cast<size_t>(GetColumnCount()), -1);
    int col = 1;
    for (int position = 0; position < list.GetCount(); ++position) {
        if (!list.IsFieldVisible(position)) {
            continue;
        }
        const RecField_s& field = list[position];
        SetItemText(0, col, TextById(GetTextLookup(), field.NameID));
        SetColumnWidth(col, field.FieldWidth);
        list.SetGridColumn(position, col);
        lineToField_[static_cast<size_t>(col)] = position;
        ++col;
    }
    AutoSizeRow(0);
    if (CGridCellBase* titleCell = GetCell(0, 0); titleCell && GetSafeHwnd()) {
        const std::wstring sample = kRowHeightSample;
        CClientDC dc(GetSafeHwnd());
        const int height = titleCell->GetTextExtent(&sample, dc.GetSafeHdc()).cy;
        for (bool fixedRow : {false, true}) {
            for (bool fixedCol : {false, true}) {
                GetDefaultCell(fixedRow, fixedCol)->SetHeight(height);
            }
        }
    }
    fields_ = list;
    layoutBuilt_ = 1;
    transposed_ = 0;
    if (fillInSteps_) {
        // The fill that follows draws the grid, and sets its scroll bars, once it has ended:
        // drawn now, the bars would be set for the empty grid and then again for the filled one,
        // each change of a bar a new frame.
        drawAfterFill_ = true;
        return;
    }
    SetRedraw(true, true);
}

void SyncGridCtrl::SetFieldRows(RecFieldList& list) {
    DropFill();
    const int visible = list.GetVisibleCount();
    SetRowCount(visible + GetFixedRowCount());
    lineToField_.assign(static_cast<size_t>(GetRowCount()), -1);
    for (int position = 0; position < list.GetCount(); ++position) {
        if (!list.IsFieldVisible(position)) {
            continue;
        }
        const int row = list.FieldToVisible(position) + GetFixedRowCount();
        lineToField_[static_cast<size_t>(row)] = position;
        SetItemText(row, 0, TextById(GetTextLookup(), list[position].NameID));
    }
    AutoSizeColumn(0);
    fields_ = list;
    layoutBuilt_ = 1;
    transposed_ = 1;
    Refresh();
}

int SyncGridCtrl::FieldOfCell(int row, int col) const {
    if (!layoutBuilt_ || !IsValid(row, col) || row < GetFixedRowCount() ||
        col < GetFixedColumnCount()) {
        return -1;
    }
    const int line = transposed_ ? row : col;
    if (line < 0 || line >= static_cast<int>(lineToField_.size())) {
        return -1;
    }
    return lineToField_[static_cast<size_t>(line)];
}

const RecField_s* SyncGridCtrl::FieldAt(int row, int col) const {
    const int position = FieldOfCell(row, col);
    if (position < 0 || position >= fields_.GetCount()) {
        return nullptr;
    }
    return &fields_[position];
}

// --- cells by field -----------------------------------------------------------------------------

void SyncGridCtrl::SetFieldCell(int row, int col, const RecField_s& field) {
    const FieldControl_s& control = field.Control;
    if (IsControlType(control, kControlComboBox)) {
        SetCellType(row, col, CGridCellCombo::ThisClass());
        SetComboOptions(row, col, control);
    } else if (IsControlType(control, kControlEdit) && control.LimitText > 0) {
        SetCellType(row, col, CGridCellTavikEdit::ThisClass());
        auto* cell = dynamic_cast<CGridCellTavikEdit*>(GetCell(row, col));
        if (!cell) {
            return;
        }
        cell->SetLimitText(control.LimitText);
        cell->SetLimitTextUcs2(control.LimitTextUcs2);
        if (control.TextPhone == 1) {
            cell->SetPhoneText(true);
        } else if (control.TextNumber == 1) {
            cell->SetNumberOnly(true);
            cell->SetNumberMin(NumberBound(control.TextNumberMin));
            cell->SetNumberMax(NumberBound(control.TextNumberMax));
        }
    } else if (IsControlType(control, kControlDate) || IsControlType(control, kControlTime)) {
        const bool date = IsControlType(control, kControlDate);
        SetCellType(row, col, CGridCellTavikDateTime::ThisClass());
        auto* cell = dynamic_cast<CGridCellTavikDateTime*>(GetCell(row, col));
        if (!cell) {
            return;
        }
        cell->SetKind(date ? kDateCellKind : kTimeCellKind);
        if (date) {
            cell->SetDateOrder(dateOrder_);
            if (const std::optional<DateRange_s> range = FieldDateRange(control)) {
                cell->SetDateRange(range->minimum, range->maximum);
            }
        } else {
            cell->SetTimeFormat(timeFormat_);
        }
    } else {
        SetCellType(row, col, CGridCell::ThisClass());
    }
}

void SyncGridCtrl::SetFieldReadOnly(int row, int col, const RecField_s& field,
                                    const RecValue& record) {
    const bool readOnly = field.CanModify == 0 || record.GetValueFlag(FieldOfCell(row, col)) == 1;
    if (readOnly) {
        SetCellStateBits(row, col, GVIS_READONLY);
    } else {
        ClearCellStateBits(row, col, GVIS_READONLY);
    }
}

void SyncGridCtrl::SetRecordRow(const RecValue& record, int row) {
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col) {
        const int position = FieldOfCell(row, col);
        if (position < 0) {
            continue;
        }
        const RecField_s& field = fields_[position];
        SetFieldCell(row, col, field);
        SetCellValue(row, col, record.GetValue(position));
        SetFieldReadOnly(row, col, field, record);
    }
}

void SyncGridCtrl::RenumberRows(int from) {
    FinishFill();
    if (firstDataColumn_ < 1) {
        return;
    }
    for (int row = std::max(from, 1); row < GetRowCount(); ++row) {
        NumberRow(row);
    }
    FitRowNumbers();
}

void SyncGridCtrl::NumberRow(int row) {
    if (firstDataColumn_ >= 1) {
        SetItemText(row, 0, FormatString(L"%d", row));
        SetItemFormat(row, 0, kRowNumberFormat);
    }
}

void SyncGridCtrl::FitRowNumbers() {
    if (firstDataColumn_ >= 1) {
        AutoSizeColumn(0);
        Refresh();
    }
}

void SyncGridCtrl::FillRowsFromList(RecordList& list) {
    BeginFill(list, std::nullopt);
}

void SyncGridCtrl::FillRowsFromListByBox(RecordList& list, int box) {
    BeginFill(list, box);
}

// The records are taken in list order at once; a fill in steps makes the rows a few at a time
// (making thousands of cells is the slowest part of a fill), each bound to its record as its
// cells are filled. Meanwhile the grid is not drawn: drawing the rows anew after every step
// would cost more than the fill.
void SyncGridCtrl::BeginFill(RecordList& list, std::optional<int> box) {
    // Rows are filled on top of what they held: a fill left half way is finished first.
    FinishFill();
    for (RecValue& record : list) {
        if (!box || record.GetSmsBox() == *box) {
            fillRecords_.push_back(&record);
        }
    }
    const int rows = static_cast<int>(fillRecords_.size()) + 1;
    if (!fillInSteps_ || rows < GetRowCount()) {
        SetRowCount(rows);
    }
    if (rows == 1) {
        ClearFill();
        RestoreDrawing();
        FitRowNumbers();
        return;
    }
    fillNext_ = 1;
    fillEnd_ = rows;
    if (!fillInSteps_) {
        FinishFill();
        return;
    }
    drawAfterFill_ = drawAfterFill_ || IsDrawAllowed();
    SetRedraw(false);
}

bool SyncGridCtrl::FillSomeRows(std::chrono::milliseconds budget) {
    if (!IsFilling()) {
        return false;
    }
    CClientDC dc(GetSafeHwnd());
    // The end, which sets the scroll bars, is a step of its own.
    if (fillNext_ == fillEnd_) {
        EndFill(dc.GetSafeHdc());
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        FillNextRow(dc.GetSafeHdc());
    } while (fillNext_ < fillEnd_ && std::chrono::steady_clock::now() < until);
    return true;
}

void SyncGridCtrl::FinishFill() {
    if (!IsFilling()) {
        return;
    }
    CClientDC dc(GetSafeHwnd());
    while (fillNext_ < fillEnd_) {
        FillNextRow(dc.GetSafeHdc());
    }
    EndFill(dc.GetSafeHdc());
}

// Each row's number is measured as it is written, so that fitting the numbers' column to them
// at the end measures only the title row.
void SyncGridCtrl::FillNextRow(HDC dc) {
    const int row = fillNext_++;
    if (row >= GetRowCount()) {
        SetRowCount(std::min(row + kRowsMadeTogether, fillEnd_));
    }
    RecValue* record = fillRecords_[static_cast<size_t>(row - 1)];
    SetRecordRow(*record, row);
    BindRow(row, record);
    NumberRow(row);
    if (firstDataColumn_ >= 1 && GetColumnWidth(0) > 0 && IsRowAutoSized(row)) {
        fillWidest_ = std::max(fillWidest_, AutoSizeWidth(row, 0, dc));
    }
}

// As FitRowNumbers, with the rows of the fill measured already. The column is fitted before the
// grid is drawn again, so that the scroll bars, left alone while it was not drawn, are set once:
// showing them costs a new frame.
void SyncGridCtrl::EndFill(HDC dc) {
    const int filledWidest = fillWidest_;
    ClearFill();
    if (firstDataColumn_ >= 1 && GetColumnWidth(0) > 0) {
        const int title = IsRowAutoSized(0) ? AutoSizeWidth(0, 0, dc) : 0;
        FitColumnWidth(0, std::max(filledWidest, title));
    }
    RestoreDrawing();
    if (firstDataColumn_ >= 1) {
        Refresh();
    }
}

void SyncGridCtrl::DropFill() {
    ClearFill();
    RestoreDrawing();
}

void SyncGridCtrl::ClearFill() {
    fillNext_ = fillEnd_ = 0;
    fillWidest_ = 0;
    fillRecords_.clear();
}

void SyncGridCtrl::RestoreDrawing() {
    if (drawAfterFill_) {
        drawAfterFill_ = false;
        SetRedraw(true, true);
    }
}

// --- values -------------------------------------------------------------------------------------

void SyncGridCtrl::SetCellValue(int row, int col, const std::wstring& value) {
    if (!IsValid(row, col)) {
        return;
    }
    const RecField_s* field = FieldAt(row, col);
    if (!field) {
        SetItemText(row, col, value);
        return;
    }
    SetItemText(row, col,
                StoredToShown(field->Control, value, dateOrder_, timeFormat_, GetTextLookup()));
}

std::wstring SyncGridCtrl::GetCellValue(int row, int col) const {
    if (!IsValid(row, col)) {
        return {};
    }
    const RecField_s* field = FieldAt(row, col);
    const std::wstring text = GetItemText(row, col);
    if (!field) {
        return text;
    }
    return ShownToStored(field->Control, text, dateOrder_, timeFormat_, GetTextLookup());
}

void SyncGridCtrl::SetComboOptions(int row, int col, const FieldControl_s& control) {
    auto* cell = dynamic_cast<CGridCellCombo*>(GetCell(row, col));
    if (!cell) {
        return;
    }
    cell->SetOptions(DistinctOptionTexts(control, GetTextLookup()));
    cell->SetStyle(kComboDropDownList);
}

std::wstring SyncGridCtrl::GetCellClassName(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetRuntimeClass()->className : std::wstring();
}

void SyncGridCtrl::SetCellStateBits(int row, int col, DWORD bits) {
    if (GetCell(row, col)) {
        SetItemState(row, col, GetItemState(row, col) | bits);
    }
}

void SyncGridCtrl::ClearCellStateBits(int row, int col, DWORD bits) {
    if (GetCell(row, col)) {
        SetItemState(row, col, GetItemState(row, col) & ~bits);
    }
}

// --- what an entered text may be ----------------------------------------------------------------

bool SyncGridCtrl::KeepEnteredText(int row, int col, const RecField_s& field,
                                   std::wstring& text) const {
    const FieldControl_s& control = field.Control;
    if (IsControlType(control, kControlComboBox)) {
        const std::vector<std::wstring> options = DistinctOptionTexts(control, GetTextLookup());
        return std::find(options.begin(), options.end(), text) != options.end();
    }
    if (IsControlType(control, kControlDate)) {
        const std::optional<CDateTimeValue> date = ParseEnteredDate(text, dateOrder_);
        if (!date || !InsideRange(control, *date)) {
            return false;
        }
        text = date->FormatDate(dateOrder_);
        return true;
    }
    if (IsControlType(control, kControlTime)) {
        const std::optional<CDateTimeValue> time = ParseEnteredTime(text);
        if (!time) {
            return false;
        }
        text = time->FormatTime(timeFormat_);
        return true;
    }
    if (const auto* cell = dynamic_cast<const CGridCellTavikEdit*>(GetCell(row, col))) {
        // The editor of a number cell takes digits only.
        if (control.TextPhone != 1 && control.TextNumber == 1 && !AllDigits(text)) {
            return false;
        }
        cell->CorrectText(text);
    }
    return true;
}

bool SyncGridCtrl::ValidateEdit(int row, int col, const std::wstring& text) {
    FinishFill();
    if (!CGridCtrl::ValidateEdit(row, col, text)) {
        return false;
    }
    const RecField_s* field = FieldAt(row, col);
    if (!field) {
        return true;
    }
    std::wstring kept = text;
    if (!KeepEnteredText(row, col, *field, kept)) {
        return false;
    }
    if (kept != text) {
        SetItemText(row, col, kept);
    }
    return true;
}

// --- modes and formats --------------------------------------------------------------------------

// A page sets the mode at every notice of the program's state, several times at the end of each
// operation: a grid whose cells keep their states is not drawn again, since drawing a long grid
// anew each time held the page's window.
void SyncGridCtrl::SetEditMode(int mode) {
    FinishFill();
    bool changed = false;
    for (int position = 0; position < fields_.GetCount(); ++position) {
        if (!fields_.IsFieldVisible(position)) {
            continue;
        }
        const int col = fields_.FieldToVisible(position) + 1;
        if (col < firstDataColumn_ || col >= GetColumnCount()) {
            continue;
        }
        const bool editable = mode == 1 && fields_[position].CanModify != 0;
        for (int row = firstDataRow_; row < GetRowCount(); ++row) {
            // A value its record locks (an all-day entry's times) stays read-only.
            const RecValue* record = GetRowRecord(row);
            const DWORD before = GetItemState(row, col);
            if (editable && !(record && record->GetValueFlag(position) == 1)) {
                ClearCellStateBits(row, col, GVIS_READONLY);
            } else {
                SetCellStateBits(row, col, GVIS_READONLY);
            }
            changed = changed || GetItemState(row, col) != before;
        }
    }
    if (changed) {
        Refresh();
    }
}

void SyncGridCtrl::SetDateTimeFormat(int dateOrder, int timeFormat) {
    FinishFill();
    dateOrder_ = dateOrder;
    timeFormat_ = timeFormat;
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
        for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col) {
            if (auto* cell = dynamic_cast<CGridCellTavikDateTime*>(GetCell(row, col))) {
                cell->SetDateOrder(dateOrder);
                cell->SetTimeFormat(timeFormat);
            }
        }
    }
    Refresh();
}

void SyncGridCtrl::ConvertSelectedTexts(std::wstring (*convert)(const std::wstring&)) {
    FinishFill();
    const CCellRange range = GetSelectedCellRange();
    for (int row = std::max(range.GetMinRow(), GetFixedRowCount()); row <= range.GetMaxRow();
         ++row) {
        for (int col = std::max(range.GetMinCol(), GetFixedColumnCount());
             col <= range.GetMaxCol(); ++col) {
            if (GetRowHeight(row) > 0 && GetColumnWidth(col) > 0 && IsCellSelected(row, col) &&
                GetCellClassName(row, col) != CGridCellCombo::ThisClass()->className) {
                SetItemText(row, col, convert(GetItemText(row, col)));
            }
        }
    }
    Refresh();
}

void SyncGridCtrl::ConvertToSimplifiedChinese() {
    ConvertSelectedTexts(ToSimplifiedChinese);
}

void SyncGridCtrl::ConvertToTraditionalChinese() {
    ConvertSelectedTexts(ToTraditionalChinese);
}

// --- keys and the user's input ------------------------------------------------------------------

namespace {

// What the user does to the grid (clicks, keys, commands such as copy): it acts on whole rows.
bool IsUserInput(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_COMMAND:
        return true;
    default:
        return false;
    }
}

} // namespace

LRESULT SyncGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsUserInput(message)) {
        FinishFill();
    } else if (message == WM_DESTROY) {
        DropFill();
    }
    if (message == WM_KEYDOWN) {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (wParam == VK_DELETE || (ctrl && wParam == 'X')) {
            return 0;
        }
    }
    return CGridCtrl::WindowProc(message, wParam, lParam);
}
