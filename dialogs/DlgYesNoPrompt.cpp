/*
 * Asks a yes/no question with the close entry taken out of the system menu, so only the two
 * buttons or Escape end it. Each answer is both stored in answer_ and returned by DoModal; answer_
 * starts as No.
 */
#include "DlgYesNoPrompt.h"

#include "DialogLook.h"
#include "PromptRecords.h"
#include "Resource.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"

DlgYesNoPrompt::DlgYesNoPrompt(CPelvarostClient& texts)
    : CDialog(IDD_YESNO_PROMPT), texts_(texts), answer_(kAnswerNo) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgYesNoPrompt, CDialog)
    on::Command(IDC_PROMPT_YES, &DlgYesNoPrompt::OnYes),
    on::Command(IDC_PROMPT_NO, &DlgYesNoPrompt::OnNo),
END_MESSAGE_MAP()
// clang-format on

BOOL DlgYesNoPrompt::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND window = GetSafeHwnd();
    SetProgramSmallIcon(window);
    if (HMENU systemMenu = GetSystemMenu(window, FALSE)) {
        DeleteMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND);
    }
    questionText_.SubclassDlgItem(IDC_PROMPT_TEXT, window);
    questionText_.Show(question_);
    SetDlgItemTextW(window, IDC_PROMPT_YES, texts_.GetText(kStrYes).c_str());
    SetDlgItemTextW(window, IDC_PROMPT_NO, texts_.GetText(kStrNo).c_str());
    SetWindowTextW(window, texts_.GetText(kStrQuestion).c_str());
    BringWindowToFront(window);
    SetFocus(GetDlgItem(window, IDC_PROMPT_YES));
    // FALSE keeps the focus just given to Yes.
    return FALSE;
}

void DlgYesNoPrompt::OnCancel() {
    // Escape takes the No button's path, so answer_ and DoModal's result agree.
    OnNo();
}

void DlgYesNoPrompt::OnYes() {
    answer_ = kAnswerYes;
    EndDialog(kAnswerYes);
}

void DlgYesNoPrompt::OnNo() {
    answer_ = kAnswerNo;
    EndDialog(kAnswerNo);
}
