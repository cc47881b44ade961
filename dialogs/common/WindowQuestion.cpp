#include "WindowQuestion.h"

#include "DlgYesNoPrompt.h"
#include "PromptRecords.h"

int AskWindowQuestion(CTavikApp& app, CPelvarostClient& texts, HWND owner,
                      const std::wstring& question) {
    app.NotifyPromptState(0);
    DlgYesNoPrompt prompt(texts);
    prompt.SetText(question);
    const INT_PTR answer = prompt.DoModal(owner);
    app.NotifyPromptState(1);
    return answer == kAnswerYes ? kAnswerYes : kAnswerNo;
}
