/*
 * Asks how records go into a storage that already holds some, with Append, Overwrite and an
 * optional remember box. The caller sets the question and the offer before DoModal. OnInitDialog
 * fills and sizes the window, and each button ends it with its answer. The box's state is copied
 * into remember_ at every click, so GetRemember can read it after DoModal returns.
 */
#include "DlgWritePrompt.h"

#include "DialogLook.h"
#include "PromptRecords.h"
#include "Resource.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"

DlgWritePrompt::DlgWritePrompt(CPelvarostClient& texts)
    : CDialog(IDD_WRITE_PROMPT), texts_(texts) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgWritePrompt, CDialog)
    on::Command(IDC_PROMPT_REMEMBER, &DlgWritePrompt::OnRememberClicked),
    on::Command(IDC_PROMPT_APPEND, &DlgWritePrompt::OnAppend),
    on::Command(IDC_PROMPT_OVERWRITE, &DlgWritePrompt::OnOverwrite),
END_MESSAGE_MAP()
// clang-format on

BOOL DlgWritePrompt::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND window = GetSafeHwnd();
    SetProgramSmallIcon(window);
    questionText_.SubclassDlgItem(IDC_PROMPT_TEXT, window);
    questionText_.Show(question_);
    // Only an offer of exactly 1 shows the box; while it is hidden, remember_ keeps its 0.
    ShowWindow(GetDlgItem(window, IDC_PROMPT_REMEMBER), offerRemember_ == 1 ? SW_SHOW : SW_HIDE);
    SetDlgItemTextW(window, IDC_PROMPT_REMEMBER, texts_.GetText(kStrRemember).c_str());
    SetDlgItemTextW(window, IDC_PROMPT_APPEND, texts_.GetText(kStrAppend).c_str());
    SetDlgItemTextW(window, IDC_PROMPT_OVERWRITE, texts_.GetText(kStrOverwrite).c_str());
    SetWindowTextW(window, texts_.GetText(kStrWriteCaption).c_str());
    BringWindowToFront(window);
    SetFocus(GetDlgItem(window, IDC_PROMPT_APPEND));
    // FALSE keeps the focus just given to Append instead of the dialog's own choice.
    return FALSE;
}

// The close box and Escape: nothing is written.
void DlgWritePrompt::OnCancel() {
    EndDialog(kAnswerWriteCancel);
}

void DlgWritePrompt::OnRememberClicked() {
    remember_ = IsDlgButtonChecked(GetSafeHwnd(), IDC_PROMPT_REMEMBER) == BST_CHECKED ? 1 : 0;
}

void DlgWritePrompt::OnAppend() {
    EndDialog(kAnswerAppend);
}

void DlgWritePrompt::OnOverwrite() {
    EndDialog(kAnswerOverwrite);
}
