// DlgWritePrompt: how to write records into a storage of the phone that already holds some.
// DoModal returns kAnswerAppend, kAnswerOverwrite, or kAnswerWriteCancel when the window is
// closed or Escape is pressed. With the offer to remember, "Do not ask again this time." keeps
// the answer for the rest of the operation.
#pragma once

#include "PelvarostClient.h"
#include "QuestionText.h"
#include "ui/Dialog.h"

#include <string>

class DlgWritePrompt : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit DlgWritePrompt(CPelvarostClient& texts);

    void SetText(const std::wstring& question) { question_ = question; }
    void SetOfferRemember(int offer) { offerRemember_ = offer; }
    int GetRemember() const { return remember_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OnRememberClicked();
    void OnAppend();
    void OnOverwrite();

    CPelvarostClient& texts_;
    CQuestionText questionText_;
    std::wstring question_;
    int remember_ = 0;
    int offerRemember_ = 1;
};
