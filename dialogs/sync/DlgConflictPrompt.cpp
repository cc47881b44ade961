/*
 * Shows a synchronisation conflict between two records and returns the user's answer as the
 * dialog's result. SetData copies the two records, the field list and the setting before DoModal.
 * OnInitDialog then lays out the controls, sets the texts and builds the grid from those copies.
 * Each of the three buttons ends the dialog with its own answer code, and Escape goes through
 * OnCancel to the Cancel answer. The "Apply all" box is copied into applyAll_ each time it is
 * clicked, so GetApplyAll reads its state at the moment the dialog ended.
 */
#include "DlgConflictPrompt.h"

#include "DialogLook.h"
#include "PromptRecords.h"
#include "SyncMerge.h"
#include "SyncResources.h"
#include "ThemeDatabase.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"

namespace {

// The grid shares the record edit dialog's look.
constexpr wchar_t kGridStyle[] = L"General/GridData";
// Column 0 is the grid's fixed column. Row 0 holds the side titles, and the two records' values go
// in columns 1 and 2.
constexpr int kFirstColumn = 1;
constexpr int kSecondColumn = 2;
constexpr int kValueColumnWidth = 180;
// Colours of a content field that differs (as Windows colour values: 0x00BBGGRR).
constexpr COLORREF kFirstDiffers = RGB(0, 0, 255);
constexpr COLORREF kSecondDiffers = RGB(255, 0, 0);
// Format for the two title cells of row 0.
constexpr DWORD kCentredTitle = DT_CENTER | DT_VCENTER;
// The direction in which the phone's record is the first one.
constexpr int kPhoneToOutlook = 1;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgConflictPrompt, CDialog)
    on::Command(IDC_CONFLICT_REPLACE, &DlgConflictPrompt::OnReplace),
    on::Command(IDC_CONFLICT_BYPASS, &DlgConflictPrompt::OnBypass),
    on::Command(IDC_CONFLICT_CANCEL, &DlgConflictPrompt::OnCancelButton),
    on::Command(IDC_CONFLICT_APPLY_ALL, &DlgConflictPrompt::OnApplyAll),
    on::Size(&DlgConflictPrompt::OnSize),
END_MESSAGE_MAP()
// clang-format on

DlgConflictPrompt::DlgConflictPrompt(CPelvarostClient& texts, const FormatSetting_s& formats)
    : CDialog(IDD_CONFLICT_PROMPT), texts_(texts), formats_(formats) {
    // Registered in the constructor, so the grid's window class exists before DoModal creates the
    // template's controls.
    CGridCtrl::RegisterWindowClass();
}

// Must run before DoModal, because OnInitDialog builds the grid only from these copies and never
// from the caller's objects.
void DlgConflictPrompt::SetData(const RecValue& first, const RecValue& second,
                                const RecFieldList& fields, const SyncSetting_s& setting) {
    first_ = first;
    second_ = second;
    fields_ = fields;
    setting_ = setting;
}

BOOL DlgConflictPrompt::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND dialog = GetSafeHwnd();
    // Reset on every showing, together with the unchecked box below, so a reused prompt never
    // carries an earlier "Apply all" over.
    applyAll_ = 0;
    SetProgramSmallIcon(dialog);
    // Without the close item, the dialog can only end through the three buttons or Escape, and
    // each of these gives a defined answer.
    if (HMENU systemMenu = GetSystemMenu(dialog, FALSE)) {
        DeleteMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND);
    }
    layout_.Attach(dialog);
    layout_.SetAnchorById(IDC_CONFLICT_GRID, kAnchorNear | kAnchorFar, kAnchorNear | kAnchorFar);
    for (const int button :
         {IDC_CONFLICT_REPLACE, IDC_CONFLICT_BYPASS, IDC_CONFLICT_CANCEL, IDC_CONFLICT_APPLY_ALL}) {
        layout_.SetAnchorById(button, kAnchorFar | kAnchorSize, kAnchorFar | kAnchorSize);
    }
    ApplyTexts();
    CheckDlgButton(dialog, IDC_CONFLICT_APPLY_ALL, BST_UNCHECKED);
    BringWindowToFront(dialog);
    BuildGrid();
    SetFocus(GetDlgItem(dialog, IDC_CONFLICT_REPLACE));
    // FALSE because the focus was just placed on Replace; TRUE would let the dialog move it to its
    // first control.
    return FALSE;
}

void DlgConflictPrompt::ApplyTexts() {
    HWND dialog = GetSafeHwnd();
    SetDlgItemTextW(dialog, IDC_CONFLICT_REPLACE,
                    texts_.GetText(kStrConflictReplaceButton).c_str());
    SetDlgItemTextW(dialog, IDC_CONFLICT_BYPASS, texts_.GetText(kStrConflictBypassButton).c_str());
    SetDlgItemTextW(dialog, IDC_CONFLICT_CANCEL, texts_.GetText(kStrConflictCancelButton).c_str());
    SetDlgItemTextW(dialog, IDC_CONFLICT_APPLY_ALL, texts_.GetText(kStrApplyAll).c_str());
    SetWindowTextW(dialog, texts_.GetText(kStrConflictCaption).c_str());
}

void DlgConflictPrompt::BuildGrid() {
    HWND dialog = GetSafeHwnd();
    grid_.SubclassGrid(GetDlgItem(dialog, IDC_CONFLICT_GRID));
    grid_.SetTextLookup([this](int id) { return texts_.GetText(id); });
    grid_.SetDateTimeFormat(formats_.DateFormat, formats_.TimeFormat);
    std::wstring fragment;
    S_XmlNodeTag position;
    if (TheThemeDatabase().GetControlStyle(kGridStyle, fragment, position)) {
        grid_.LoadTheme(fragment);
    }
    // The grid takes the dialog's font without redrawing, since Refresh at the end draws
    // everything once.
    SendMessageW(grid_.GetSafeHwnd(), WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    grid_.SetGridBkColor(GetSysColor(COLOR_BTNFACE));
    grid_.DeleteAllItems();
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(1);
    grid_.SetFieldRows(fields_);
    grid_.SetColumnCount(3);

    // With direction 1, the phone's title heads column 1 and Outlook's heads column 2. Any other
    // direction puts them the other way round, matching the order in which SetData received the
    // records.
    const bool phoneFirst = setting_.Direction == kPhoneToOutlook;
    const std::wstring phone = texts_.GetText(kStrPhoneSide);
    const std::wstring outlook = texts_.GetText(kStrOutlookSide);
    grid_.SetItemText(0, kFirstColumn, phoneFirst ? phone : outlook);
    grid_.SetItemText(0, kSecondColumn, phoneFirst ? outlook : phone);
    grid_.SetItemFormat(0, kFirstColumn, kCentredTitle);
    grid_.SetItemFormat(0, kSecondColumn, kCentredTitle);

    const COLORREF plainText = GetSysColor(COLOR_WINDOWTEXT);
    // Hidden fields get no row. Visible fields fill rows from 1 in their visible order, because
    // row 0 is the title row.
    for (int position = 0; position < fields_.GetCount(); ++position) {
        if (!fields_.IsFieldVisible(position)) {
            continue;
        }
        const RecField_s& field = fields_[position];
        // For example, a field whose visible index is 2 goes to row 3.
        const int row = fields_.FieldToVisible(position) + 1;
        const std::wstring first = first_.GetValue(field.FieldID);
        const std::wstring second = second_.GetValue(field.FieldID);
        grid_.SetFieldCell(row, kFirstColumn, field);
        grid_.SetFieldCell(row, kSecondColumn, field);
        grid_.SetCellValue(row, kFirstColumn, first);
        grid_.SetCellValue(row, kSecondColumn, second);
        // Every value is read-only, yet reads as plain text rather than greyed out. Coloured are
        // the values a Replace changes, as the merge compares them: a field that takes no part
        // in the comparison is not, nor a text the phone holds cut.
        const bool differs = ReplacementChanges(first_, second_, field);
        grid_.SetItemFgColour(row, kFirstColumn, differs ? kFirstDiffers : plainText);
        grid_.SetItemFgColour(row, kSecondColumn, differs ? kSecondDiffers : plainText);
    }
    grid_.SetEditMode(0);
    // The name column fits its text, the value columns get a fixed 180 each, and rows are sized
    // last, once every cell and width is set.
    grid_.AutoSizeColumn(0);
    grid_.SetColumnWidth(kFirstColumn, kValueColumnWidth);
    grid_.SetColumnWidth(kSecondColumn, kValueColumnWidth);
    grid_.AutoSizeRows();
    grid_.Refresh();
}

void DlgConflictPrompt::OnCancel() {
    OnCancelButton();
}

void DlgConflictPrompt::OnReplace() {
    EndDialog(kAnswerConflictReplace);
}

void DlgConflictPrompt::OnBypass() {
    EndDialog(kAnswerConflictDoNothing);
}

void DlgConflictPrompt::OnCancelButton() {
    EndDialog(kAnswerConflictCancel);
}

void DlgConflictPrompt::OnApplyAll() {
    // Stored as 1 or 0 on every click of the box, so the value at the moment the dialog ends is
    // the one reported.
    applyAll_ = IsDlgButtonChecked(GetSafeHwnd(), IDC_CONFLICT_APPLY_ALL) == BST_CHECKED ? 1 : 0;
}

// The layout keeps the grid stretched with the dialog and the buttons at its far edges, as
// anchored in OnInitDialog.
void DlgConflictPrompt::OnSize(UINT, int, int) {
    layout_.OnSize();
}
