// CTavikDlg: the questions of worker threads, shown and answered on the window's thread.
#include "TavikDlg.h"

#include "DlgConflictPrompt.h"
#include "DlgWritePrompt.h"
#include "DlgYesNoPrompt.h"
#include "EngineMessages.h"
#include "PromptRecords.h"

// ---- Questions of worker threads ----------------------------------------------------------

LRESULT CTavikDlg::OnYesNoPrompt(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    YesNoPrompt_s& record = app_.GetYesNoPrompt();
    DlgYesNoPrompt prompt(texts_);
    prompt.SetText(record.Question);
    const INT_PTR answer = prompt.DoModal(GetSafeHwnd());
    record.Answer = answer == kAnswerYes ? kAnswerYes : kAnswerNo;
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}

LRESULT CTavikDlg::OnWritePrompt(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    WriteRulePrompt_s& record = app_.GetWritePrompt();
    DlgWritePrompt prompt(texts_);
    prompt.SetText(record.Prompt.Question + L"\n" + record.Prompt.StorageText);
    prompt.SetOfferRemember(record.Prompt.OfferRemember);
    const INT_PTR answer = prompt.DoModal(GetSafeHwnd());
    record.Answer = answer == kAnswerAppend || answer == kAnswerOverwrite
                        ? static_cast<int32_t>(answer)
                        : kAnswerWriteCancel;
    record.Remember = prompt.GetRemember();
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}

LRESULT CTavikDlg::OnSyncConflict(WPARAM, LPARAM) {
    app_.NotifyPromptState(0);
    ConflictPrompt_s& record = app_.GetConflictPrompt();
    AppSetting_s settings;
    app_.GetOptions(settings);
    DlgConflictPrompt prompt(texts_, settings.Formats);
    prompt.SetData(record.SourceRecord, record.TargetRecord, record.Fields, record.Setting);
    const INT_PTR answer = prompt.DoModal(GetSafeHwnd());
    record.Answer = answer == kAnswerConflictReplace || answer == kAnswerConflictDoNothing
                        ? static_cast<int32_t>(answer)
                        : kAnswerConflictCancel;
    record.ApplyToAll = prompt.GetApplyAll();
    app_.SignalAnswer();
    app_.NotifyPromptState(1);
    return 0;
}
