#include "DlgEditData.h"

#include "RecordDates.h"
#include "ThemeDatabase.h"

#include <algorithm>

namespace {

constexpr wchar_t kGridStyle[] = L"General/GridData";
constexpr wchar_t kCalendarListName[] = L"CLD";
constexpr int kValueColumn = 1;
constexpr int kMinimumValueWidth = 100;
// The grid keeps its left edge and its distance to the right edge, and scales in height.
constexpr int kGridHorizontalAnchor = kAnchorNear | kAnchorFar;
constexpr int kGridVerticalAnchor = 0;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgEditData, CDialog)
    on::Notify(IDC_EDIT_DATA_GRID, LVN_ENDLABELEDITW, &DlgEditData::OnGridEndEdit),
    on::Size(&DlgEditData::OnSize),
END_MESSAGE_MAP()
// clang-format on

DlgEditData::DlgEditData(HWND parent) : CDialog(IDD_EDIT_DATA), parent_(parent) {
    CGridCtrl::RegisterWindowClass();
}

INT_PTR DlgEditData::DoModal() {
    return CDialog::DoModal(parent_);
}

void DlgEditData::SetRecord(const RecValue& record, const RecFieldList& fields, int addMode) {
    record_ = record;
    fields_ = fields;
    addMode_ = addMode;
}

BOOL DlgEditData::OnInitDialog() {
    HWND dialog = GetSafeHwnd();
    layout_.Attach(dialog);
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconId))) {
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    ApplyTexts();
    layout_.SetAnchorById(IDC_EDIT_DATA_GRID, kGridHorizontalAnchor, kGridVerticalAnchor);
    grid_.SubclassGrid(GetDlgItem(dialog, IDC_EDIT_DATA_GRID));
    grid_.SetTextLookup(texts_);
    grid_.SetDateTimeFormat(dateOrder_, timeFormat_);
    std::wstring fragment;
    S_XmlNodeTag position;
    if (TheThemeDatabase().GetControlStyle(kGridStyle, fragment, position)) {
        grid_.LoadTheme(fragment);
    }
    SendMessageW(grid_.GetSafeHwnd(), WM_SETFONT,
                 SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    BuildGrid();
    return TRUE;
}

std::wstring DlgEditData::Text(int textId) const {
    return TextById(texts_, textId);
}

void DlgEditData::ApplyTexts() {
    HWND dialog = GetSafeHwnd();
    SetWindowTextW(dialog, Text(kStrEditDataTitle).c_str());
    SetDlgItemTextW(dialog, IDOK, Text(kStrEditDataOk).c_str());
    SetDlgItemTextW(dialog, IDCANCEL, Text(kStrEditDataCancel).c_str());
}

void DlgEditData::BuildGrid() {
    grid_.DeleteAllItems();
    grid_.SetFixedRowCount(firstDataRow_);
    grid_.SetFixedColumnCount(1);
    grid_.SetFieldRows(fields_);
    grid_.SetColumnCount(2);
    grid_.SetItemText(0, 0, Text(kStrEditDataField));
    grid_.SetItemText(0, kValueColumn, Text(kStrEditDataValue));
    int width = kMinimumValueWidth;
    for (int position = 0; position < fields_.GetCount(); ++position) {
        if (fields_.IsFieldVisible(position)) {
            width = std::max(width, static_cast<int>(fields_[position].FieldWidth));
        }
    }
    FillGrid(true);
    grid_.AutoSizeColumn(0);
    // The values take the room the names leave, so that long values show whole.
    RECT client{};
    GetClientRect(grid_.GetSafeHwnd(), &client);
    const int room = client.right - grid_.GetColumnWidth(0) - GetSystemMetrics(SM_CXVSCROLL);
    grid_.SetColumnWidth(kValueColumn, std::max(width, room));
    grid_.AutoSizeRows();
    grid_.Refresh();
}

std::wstring DlgEditData::FirstValue(int position) const {
    const FieldControl_s& control = fields_[position].Control;
    if (addMode_ == 1 && control.DefaultTextId >= 1) {
        return Text(control.DefaultTextId);
    }
    if (addMode_ == 1 && !control.DefaultValue.empty()) {
        return control.DefaultValue;
    }
    return record_.GetValue(position);
}

void DlgEditData::FillGrid(bool makeCells) {
    for (int position = 0; position < fields_.GetCount(); ++position) {
        if (!fields_.IsFieldVisible(position)) {
            continue;
        }
        const int row = fields_.FieldToVisible(position) + firstDataRow_;
        const RecField_s& field = fields_[position];
        if (makeCells) {
            grid_.SetFieldCell(row, kValueColumn, field);
        }
        grid_.SetCellValue(row, kValueColumn, FirstValue(position));
        // Defaults take their stored form at once ("NOW" becomes the date). An existing value
        // is written back only when the user edits it, so that one the cell cannot show (a
        // combo value without its option) survives an edit of another field.
        if (addMode_ == 1) {
            record_.SetValue(position, grid_.GetCellValue(row, kValueColumn));
        }
        grid_.SetFieldReadOnly(row, kValueColumn, field, record_);
    }
}

LRESULT DlgEditData::OnGridEndEdit(NMHDR& header) {
    const auto& notify = reinterpret_cast<const GridNotify_s&>(header);
    const int position = fields_.VisibleToField(notify.iRow - firstDataRow_);
    if (position < 0) {
        return 0;
    }
    record_.SetValue(position, grid_.GetCellValue(notify.iRow, notify.iColumn));
    if (fields_.GetName() != kCalendarListName) {
        return 0;
    }
    ValidateRecordDates(record_);
    // The check may also have moved the end up to the start: show what the record now holds.
    // The cells stay the same objects, as the one just edited is still ending its edit.
    addMode_ = 0;
    FillGrid(false);
    grid_.Refresh();
    return 0;
}

void DlgEditData::OnSize(UINT, int, int) {
    layout_.OnSize();
}
