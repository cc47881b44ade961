/*
 * Lets the user pick phone-book contacts into a recipients text. OnInitDialog lists the phone-book
 * storages the app supports and shows the first of them. Choosing a storage sets position_ and
 * rebuilds the grid from that storage's records. Add appends the selected rows to the recipients
 * edit box and to result_, and every change to that box is copied into result_ as well, so
 * Result() follows what the box last held.
 */
#include "DlgSelContact.h"

#include "RecipientsText.h"
#include "SmsIds.h"
#include "Storages.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"
#include "ui/MessageBox.h"

namespace {

// Phone-book fields: the name and the number.
constexpr int kNameField = 1;
// These ids name both the field looked up in the storage's field list for a column title and the
// value read from each record.
constexpr int kNumberField = 2;

// Indexed by storage position: 0 ME, 1 SIM1, 2 SIM2.
constexpr int kStorageNames[] = {kStrStorageMe, kStrStorageSim1, kStrStorageSim2};

constexpr int kStretch = kAnchorNear | kAnchorFar;
constexpr int kFixed = kAnchorNear | kAnchorSize;
constexpr int kFar = kAnchorFar | kAnchorSize;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgSelContact, CDialog)
    on::Command(IDC_PICKER_STORAGES, &DlgSelContact::OnStorageChanged, LBN_SELCHANGE),
    on::Command(IDC_PICKER_ADD, &DlgSelContact::OnAdd),
    on::Command(IDC_PICKER_RECIPIENTS, &DlgSelContact::OnRecipientsChanged, EN_CHANGE),
    on::Message(WM_SIZE, &DlgSelContact::OnSize),
END_MESSAGE_MAP()
// clang-format on

DlgSelContact::DlgSelContact(CTavikApp& app, CPelvarostClient& texts)
    : CDialog(IDD_SEL_CONTACT), app_(app), texts_(texts) {
    // Registered here so the grid's window class exists before the dialog creates its controls in
    // DoModal.
    CGridCtrl::RegisterWindowClass();
}

BOOL DlgSelContact::OnInitDialog() {
    HWND window = GetSafeHwnd();
    // Reset on every opening, so a storage or a result from an earlier run of the same object does
    // not carry over.
    position_ = -1;
    result_.clear();
    storages_.SubclassDlgItem(IDC_PICKER_STORAGES, window);
    grid_.SubclassGrid(GetDlgItem(window, IDC_PICKER_GRID));
    grid_.SetTextLookup([this](int id) { return texts_.GetText(id); });
    grid_.SetGridBkColor(GetSysColor(COLOR_WINDOW));
    AnchorChildren();
    storages_.ResetContent();
    const int storageCount = kDataKinds[kDataKindPb].StorageCount;
    // Only storages the app reports as supported (exactly 1) get a row. The row keeps its storage
    // position as item data because a skipped storage shifts the indices: with ME unsupported,
    // SIM1 is item 0 but position 1.
    for (int position = 0; position < storageCount; ++position) {
        if (app_.IsListSupported(*StorageOfKind(kDataKindPb, position)) == 1) {
            const int item = storages_.AddString(texts_.GetText(kStorageNames[position]));
            SendMessageW(storages_.GetSafeHwnd(), LB_SETITEMDATA, item, position);
        }
    }
    // SetCurSel does not raise LBN_SELCHANGE, so the first storage is shown by calling the handler
    // directly. With no storage listed, position_ stays -1 and the grid stays empty.
    if (storages_.GetCount() > 0) {
        storages_.SetCurSel(0);
        OnStorageChanged();
    }
    SetTexts();
    return TRUE;
}

void DlgSelContact::SetTexts() {
    HWND window = GetSafeHwnd();
    SetWindowTextW(window, texts_.GetText(kStrSelectContactTitle).c_str());
    // The white squares frame the command, as the window has always shown it.
    const std::wstring add = L"\u25A1 " + texts_.GetText(kStrAddContact) + L" \u25A1";
    SetDlgItemTextW(window, IDC_PICKER_ADD, add.c_str());
    SetDlgItemTextW(window, IDOK, texts_.GetText(kStrPickerOk).c_str());
    SetDlgItemTextW(window, IDCANCEL, texts_.GetText(kStrPickerCancel).c_str());
    SetDlgItemTextW(window, IDC_PICKER_STORAGE_LABEL, texts_.GetText(kStrStorageLabel).c_str());
}

void DlgSelContact::AnchorChildren() {
    layout_.Attach(GetSafeHwnd());
    layout_.SetAnchorById(IDC_PICKER_STORAGE_LABEL, kFixed, kFixed);
    layout_.SetAnchorById(IDC_PICKER_STORAGES, kFixed, kStretch);
    layout_.SetAnchorById(IDC_PICKER_GRID, kStretch, kStretch);
    layout_.SetAnchorById(IDC_PICKER_ADD, kFar, kFar);
    layout_.SetAnchorById(IDC_PICKER_RECIPIENTS, kStretch, kFar);
    layout_.SetAnchorById(IDOK, kFar, kFar);
    layout_.SetAnchorById(IDCANCEL, kFar, kFar);
}

LRESULT DlgSelContact::OnSize(WPARAM wParam, LPARAM lParam) {
    // The dialog takes its new size first, so that the layout then moves the children within it.
    const LRESULT result = Default(WM_SIZE, wParam, lParam);
    layout_.OnSize();
    return result;
}

void DlgSelContact::OnStorageChanged() {
    const int item = storages_.GetCurSel();
    // GetCurSel gives -1 when nothing is selected, and then the shown storage is left as it was.
    if (item >= 0) {
        position_ = static_cast<int>(
            SendMessageW(storages_.GetSafeHwnd(), LB_GETITEMDATA, item, 0));
        ShowStorage();
    }
}

// A field the storage does not hold leaves its column without title and width.
void DlgSelContact::SetColumn(int column, const RecFieldList& fields, int fieldId) {
    const int position = fields.FindField(fieldId);
    if (position < 0) {
        return;
    }
    grid_.SetItemText(0, column, texts_.GetText(fields[position].NameID));
    grid_.SetColumnWidth(column, fields[position].FieldWidth);
}

// The storage's contacts with a name and a number, in list order; each row keeps its record.
void DlgSelContact::ShowStorage() {
    if (position_ < 0) {
        return;
    }
    const StorageIndex storage = *StorageOfKind(kDataKindPb, position_);
    SendMessageW(grid_.GetSafeHwnd(), WM_SETFONT,
                 SendMessageW(GetSafeHwnd(), WM_GETFONT, 0, 0), FALSE);
    grid_.SetEditMode(0);
    grid_.SetEditable(false);
    // The grid is rebuilt from nothing on every change of storage: one fixed header row and two
    // columns, name then number.
    grid_.DeleteAllItems();
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(0);
    grid_.SetColumnCount(2);
    grid_.SetRowCount(1);
    const RecFieldList& fields = app_.GetFieldList(storage);
    SetColumn(0, fields, kNameField);
    SetColumn(1, fields, kNumberField);
    grid_.AutoSizeRow(0);
    // This counts every record, skipped ones included, so each row's data is its index in the
    // record list. With [Ann without a number, Bob], Bob's row keeps 1.
    int listPosition = 0;
    for (const RecValue& record : app_.GetRecordList(storage)) {
        const std::wstring name = record.GetValue(kNameField);
        const std::wstring number = record.GetValue(kNumberField);
        if (!name.empty() && !number.empty()) {
            const int row = grid_.InsertRow(name);
            grid_.SetItemText(row, 1, number);
            grid_.SetItemData(row, 0, listPosition);
        }
        ++listPosition;
    }
    grid_.Refresh();
}

// Without a storage shown there is no contact to add, and the user is told so as when none is
// selected.
void DlgSelContact::OnAdd() {
    HWND window = GetSafeHwnd();
    std::vector<int> rows;
    if (position_ >= 0) {
        grid_.GetSelectedRows(rows);
    }
    std::wstring text = GetWindowTextString(GetDlgItem(window, IDC_PICKER_RECIPIENTS));
    bool added = false;
    for (int row : rows) {
        // A selected header row is not a contact.
        if (row < grid_.GetFixedRowCount()) {
            continue;
        }
        // Each entry is made from the number (column 1) and the name (column 0) and is added after
        // what the box already holds.
        AppendRecipientEntry(text, RecipientEntry(grid_.GetItemText(row, 1),
                                                  grid_.GetItemText(row, 0)));
        added = true;
    }
    if (!added) {
        ShowMessageBox(texts_.GetText(kStrSelectContactFirst), MB_OK, window);
        return;
    }
    // Setting the text raises EN_CHANGE, which also copies the box into result_ through
    // OnRecipientsChanged.
    SetDlgItemTextW(window, IDC_PICKER_RECIPIENTS, text.c_str());
    result_ = text;
}

void DlgSelContact::OnRecipientsChanged() {
    // Copying on every change keeps text the user typed by hand in Result() after the window ends.
    result_ = GetWindowTextString(GetDlgItem(GetSafeHwnd(), IDC_PICKER_RECIPIENTS));
}
