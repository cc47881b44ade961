#include "DlgWritePrompt.h"
#include "DlgYesNoPrompt.h"
#include "PromptRecords.h"
#include "EnglishTexts.h"
#include "Resource.h"
#include "ui/RichEdit.h"

#include "ModalWithUser.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// How the user ends the question.
enum class Action { kClickFirst, kClickSecond, kEscape, kCloseWindow };

// Runs the dialog modally while another thread does what a user would, once it is shown.
INT_PTR RunAnswered(CDialog& dialog, const wchar_t* caption, int firstButton, int secondButton,
                    Action action, const std::function<void(HWND)>& before = {}) {
    return RunModalWithUser([&] { return dialog.DoModal(nullptr); }, caption, [&](HWND window) {
        if (before) {
            before(window);
        }
        switch (action) {
        case Action::kClickFirst:
        case Action::kClickSecond:
            uidriver::PostButtonClick(
                GetDlgItem(window, action == Action::kClickFirst ? firstButton : secondButton));
            break;
        case Action::kEscape:
            // To the focused button, as the keyboard delivers it.
            PostMessageW(GetDlgItem(window, firstButton), WM_KEYDOWN, VK_ESCAPE, 0);
            break;
        case Action::kCloseWindow:
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
    });
}

class QuestionDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadRichEditLibrary());
        SelectEnglishTexts(texts_);
    }
    CPelvarostClient texts_;
};

TEST_F(QuestionDialogTest, YesNoAnswersAndEscapeIsNo) {
    const std::pair<Action, int> cases[] = {{Action::kClickFirst, kAnswerYes},
                                            {Action::kClickSecond, kAnswerNo},
                                            {Action::kEscape, kAnswerNo},
                                            {Action::kCloseWindow, kAnswerNo}};
    for (const auto& [action, answer] : cases) {
        DlgYesNoPrompt prompt(texts_);
        prompt.SetText(L"Load all contacts from mobile?");
        std::wstring shown;
        std::wstring yes;
        const INT_PTR result =
            RunAnswered(prompt, L"Question", IDC_PROMPT_YES, IDC_PROMPT_NO, action, [&](HWND w) {
                wchar_t text[128] = {};
                GetDlgItemTextW(w, IDC_PROMPT_TEXT, text, 128);
                shown = text;
                GetDlgItemTextW(w, IDC_PROMPT_YES, text, 128);
                yes = text;
            });
        EXPECT_EQ(result, answer);
        EXPECT_EQ(prompt.GetAnswer(), answer);
        EXPECT_EQ(shown, L"Load all contacts from mobile?");
        EXPECT_EQ(yes, L"Yes");
    }
}

TEST_F(QuestionDialogTest, WriteRuleAnswersAndClosingCancels) {
    const std::pair<Action, int> cases[] = {{Action::kClickFirst, kAnswerAppend},
                                            {Action::kClickSecond, kAnswerOverwrite},
                                            {Action::kEscape, kAnswerWriteCancel},
                                            {Action::kCloseWindow, kAnswerWriteCancel}};
    for (const auto& [action, answer] : cases) {
        DlgWritePrompt prompt(texts_);
        prompt.SetText(L"Please select\nPhone Book (Mobile)");
        EXPECT_EQ(RunAnswered(prompt, L"Write data to Mobile", IDC_PROMPT_APPEND,
                              IDC_PROMPT_OVERWRITE, action),
                  answer);
        EXPECT_EQ(prompt.GetRemember(), 0);
    }
}

TEST_F(QuestionDialogTest, RememberIsOfferedOnlyWhenAsked) {
    DlgWritePrompt offered(texts_);
    offered.SetOfferRemember(1);
    bool shown = false;
    EXPECT_EQ(RunAnswered(offered, L"Write data to Mobile", IDC_PROMPT_APPEND,
                          IDC_PROMPT_OVERWRITE, Action::kClickSecond,
                          [&](HWND w) {
                              HWND check = GetDlgItem(w, IDC_PROMPT_REMEMBER);
                              shown = IsWindowVisible(check) != FALSE;
                              // What a click on the box delivers, in its order.
                              PostMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
                              PostMessageW(w, WM_COMMAND,
                                           MAKEWPARAM(IDC_PROMPT_REMEMBER, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(check));
                          }),
              kAnswerOverwrite);
    EXPECT_TRUE(shown);
    EXPECT_EQ(offered.GetRemember(), 1);

    DlgWritePrompt hidden(texts_);
    hidden.SetOfferRemember(0);
    EXPECT_EQ(RunAnswered(hidden, L"Write data to Mobile", IDC_PROMPT_APPEND,
                          IDC_PROMPT_OVERWRITE, Action::kClickFirst,
                          [&](HWND w) {
                              shown = IsWindowVisible(GetDlgItem(w, IDC_PROMPT_REMEMBER)) != FALSE;
                          }),
              kAnswerAppend);
    EXPECT_FALSE(shown);
    EXPECT_EQ(hidden.GetRemember(), 0);
}

} // namespace
