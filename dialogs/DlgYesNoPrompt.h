// DlgYesNoPrompt: a yes/no question, asked for a worker thread by the main window or by an
// editor for its own questions. DoModal returns kAnswerYes or kAnswerNo; Escape answers No, so
// a question pushed away never reads as an answer the user did not give.
#pragma once

#include "PelvarostClient.h"
#include "QuestionText.h"
#include "ui/Dialog.h"

#include <string>

class DlgYesNoPrompt : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit DlgYesNoPrompt(CPelvarostClient& texts);

    void SetText(const std::wstring& question) { question_ = question; }
    int GetAnswer() const { return answer_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OnYes();
    void OnNo();

    CPelvarostClient& texts_;
    CQuestionText questionText_;
    std::wstring question_;
    int answer_;
};
