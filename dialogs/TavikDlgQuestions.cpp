// CTavikDlg: the questions of worker threads, shown and answered on the window's thread.
//
// Every question takes one way: it is shown only while its worker still waits for it, modal to
// the window the user works in; its answer is stored through the engine by the ticket the
// question came with, so that it reaches that question alone; and a question whose operation
// ends while it is on screen (aborted from the progress window, the phone pulled) is closed with
// its cancel answer, which then reaches nothing.
#include "TavikDlg.h"

#include "DlgConflictPrompt.h"
#include "DlgWritePrompt.h"
#include "DlgYesNoPrompt.h"
#include "EngineMessages.h"
#include "PromptRecords.h"

#include <algorithm>
#include <initializer_list>

namespace {

// What the prompt ended with, when it is one of the question's answers; else the question's
// cancel answer (Escape, the close box, the prompt closed for a withdrawn question).
int32_t AnswerOrCancel(INT_PTR ended, std::initializer_list<int> answers, int cancelAnswer) {
    const bool answered = std::find(answers.begin(), answers.end(), ended) != answers.end();
    return static_cast<int32_t>(answered ? ended : cancelAnswer);
}

} // namespace

LRESULT CTavikDlg::OnYesNoPrompt(WPARAM question, LPARAM) {
    DlgYesNoPrompt prompt(texts_);
    prompt.SetText(app_.GetYesNoPrompt().Question);
    AskForWorker(question, prompt, kAnswerNo, [this](INT_PTR answer) {
        app_.GetYesNoPrompt().Answer = AnswerOrCancel(answer, {kAnswerYes}, kAnswerNo);
    });
    return 0;
}

LRESULT CTavikDlg::OnWritePrompt(WPARAM question, LPARAM) {
    const WritePrompt_s& asked = app_.GetWritePrompt().Prompt;
    DlgWritePrompt prompt(texts_);
    prompt.SetText(asked.Question + L"\n" + asked.StorageText);
    prompt.SetOfferRemember(asked.OfferRemember);
    AskForWorker(question, prompt, kAnswerWriteCancel, [this, &prompt](INT_PTR answer) {
        WriteRulePrompt_s& record = app_.GetWritePrompt();
        record.Answer =
            AnswerOrCancel(answer, {kAnswerAppend, kAnswerOverwrite}, kAnswerWriteCancel);
        record.Remember = prompt.GetRemember();
    });
    return 0;
}

LRESULT CTavikDlg::OnSyncConflict(WPARAM question, LPARAM) {
    const ConflictPrompt_s& asked = app_.GetConflictPrompt();
    AppSetting_s settings;
    app_.GetOptions(settings);
    DlgConflictPrompt prompt(texts_, settings.Formats);
    prompt.SetData(asked.SourceRecord, asked.TargetRecord, asked.Fields, asked.Setting);
    AskForWorker(question, prompt, kAnswerConflictCancel, [this, &prompt](INT_PTR answer) {
        ConflictPrompt_s& record = app_.GetConflictPrompt();
        record.Answer = AnswerOrCancel(
            answer, {kAnswerConflictReplace, kAnswerConflictDoNothing}, kAnswerConflictCancel);
        record.ApplyToAll = prompt.GetApplyAll();
    });
    return 0;
}

void CTavikDlg::AskForWorker(WPARAM question, CDialog& prompt, int cancelAnswer,
                             const std::function<void(INT_PTR)>& storeAnswer) {
    const auto ticket = static_cast<uint32_t>(question);
    // Its operation may have ended before the question's turn came.
    if (!app_.IsQuestionOpen(ticket)) {
        return;
    }
    app_.NotifyPromptState(0);
    const OpenQuestion outer = openQuestion_;
    openQuestion_ = {ticket, &prompt, cancelAnswer};
    // Modal to the window in front (the editor, the backup page), not to the main window
    // hidden behind it, whose other windows would stay usable under the question.
    HWND owner = CDialog::GetInnermostModal();
    const INT_PTR answer = prompt.DoModal(owner ? owner : GetSafeHwnd());
    openQuestion_ = outer;
    app_.AnswerQuestion(ticket, [&] { storeAnswer(answer); });
    app_.NotifyPromptState(1);
}

LRESULT CTavikDlg::OnQuestionWithdrawn(WPARAM question, LPARAM) {
    if (openQuestion_.prompt != nullptr && openQuestion_.ticket == question) {
        openQuestion_.prompt->EndDialog(openQuestion_.cancelAnswer);
    }
    return 0;
}
