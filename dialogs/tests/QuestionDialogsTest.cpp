/*
 * Tests the yes/no question dialog and the write-rule dialog from outside. Each one is run modally
 * while RunModalWithUser acts on the window with the given caption: it clicks a button, presses
 * Escape or closes the window. The test then checks the returned answer and what the dialog object
 * kept. Texts come from a CPelvarostClient that SetUp sets to English. The last test builds every
 * question the program asks, in English and German, as a shown modeless window, and checks that
 * the text needs no scrolling and that the other controls sit below it.
 */
#include "DlgWritePrompt.h"
#include "DlgYesNoPrompt.h"
#include "PromptRecords.h"
#include "EnglishTexts.h"
#include "Resource.h"
#include "TextIds.h"
#include "WindowTextIds.h"
#include "ui/RichEdit.h"

#include "ModalWithUser.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// How the user ends the question.
enum class Action { kClickFirst, kClickSecond, kEscape, kCloseWindow };

// Runs the dialog modally while another thread does what a user would, once it is shown.
INT_PTR RunAnswered(CDialog& dialog, const wchar_t* caption, int firstButton, int secondButton,
                    Action action, const std::function<void(HWND)>& before = {}) {
    // The before step runs first, on the shown window. Anything it posts is queued ahead of the
    // answer posted after it, so the dialog handles it before it ends. The value of DoModal is
    // returned as it is.
    return RunModalWithUser([&] { return dialog.DoModal(nullptr); }, caption, [&](HWND window) {
        if (before) {
            before(window);
        }
        // Both clicks take one path; only the button's control id differs.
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
            // The tests expect the close box to end each dialog as Escape does, with the
            // cancelling answer.
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
    });
}

// Every test gets a fresh fixture, so English is selected again even after a test that switched
// the language.
class QuestionDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The prompt's text control is a rich edit (EM_POSFROMCHAR below is used in its form with
        // a POINTL), so its library is loaded before any dialog is made.
        ASSERT_TRUE(LoadRichEditLibrary());
        SelectEnglishTexts(texts_);
    }
    CPelvarostClient texts_;
};

// A fresh prompt for each case. The value DoModal returns and GetAnswer must agree, and both
// Escape and the close box count as No.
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
                // The 128-character buffer holds these short texts; a longer one would be cut and
                // fail the comparison.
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

// Append is the first button and Overwrite the second. The remember value stays 0 when the box was
// never offered.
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

// The posted check and the BN_CLICKED notice arrive before the Overwrite click that RunAnswered
// posts after them. So the dialog has seen the box ticked before it ends, and GetRemember returns
// 1.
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

    // The shown flag is reused; the before step sets it again for this dialog.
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

// ---- Every question shows whole -------------------------------------------------------------

struct QuestionLanguage_s {
    // A Windows language id: 1033 is English (United States), 1031 German.
    DWORD id;
    const wchar_t* name;
    // Put in front of a question's picture name, so each language gets its own file.
    const wchar_t* picturePrefix;
};
const QuestionLanguage_s kQuestionLanguages[] = {{1033, L"English", L"english-"},
                                                 {1031, L"Deutsch", L"german-"}};

// A question as the program puts it together: its texts on lines of their own.
struct Question_s {
    // Text ids, joined by Lines with a line break between them.
    const char* name;
    std::vector<int> lines;
    bool writeRule; // the write rule's dialog with its check box, else the yes/no dialog
    // Null means the question is checked without a picture.
    const wchar_t* picture;
};
// A two-line entry puts what is missing on the first line and the clearing warning on the second,
// as the program does.
const Question_s kQuestions[] = {
    {"load all contacts", {kStrLoadAllContacts}, false, nullptr},
    {"load all SMS", {kStrLoadAllSms}, false, nullptr},
    {"synchronisation empties the editors", {kStrSynchronyClearsEditors}, false,
     L"question-sync.png"},
    {"backup empties the editors", {kStrBackupClearsEditors}, false, L"question-backup.png"},
    {"restore of an incomplete backup", {kStrRestoreIncompleteFile}, false, nullptr},
    {"send an empty SMS", {kStrSendEmptySms}, false, nullptr},
    {"discard the SMS draft", {kStrDiscardDraft}, false, nullptr},
    {"write an empty phone book", {kStrNoPbMeData, kStrClearDataInMobile}, false,
     L"question-empty-list.png"},
    {"write an empty SMS storage", {kStrNoSmsSim2Data, kStrClearDataInMobile}, false, nullptr},
    {"write an empty calendar", {kStrNoCalendarData, kStrClearDataInMobile}, false, nullptr},
    {"write rule", {kStrWriteRuleQuestion, kStrWritePbSim2}, true, L"question-write-rule.png"},
};

// MapWindowPoints with a count of 2 maps both corners of the RECT from screen to the dialog's
// client coordinates.
RECT RectInDialog(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The question's text from its first line to its last, with no scroll bar to reach any of it;
// the dialog's other controls below the text and inside the dialog.
void ExpectShownWhole(HWND dialog, const std::string& question) {
    HWND text = GetDlgItem(dialog, IDC_PROMPT_TEXT);
    // A first visible line of 0 means the text has not been scrolled down to show its end.
    EXPECT_EQ(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << question;
    EXPECT_EQ(GetWindowLongW(text, GWL_STYLE) & WS_VSCROLL, 0)
        << question << ": the text needs its scroll bar";
    const LRESULT length = SendMessageW(text, WM_GETTEXTLENGTH, 0, 0);
    POINTL lastCharacter{};
    // This gives the top-left corner of the last character. For a 40-character text it asks for
    // character 39, whose top must lie above the client area's bottom.
    SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&lastCharacter), length - 1);
    RECT textClient{};
    GetClientRect(text, &textClient);
    EXPECT_LT(lastCharacter.y, textClient.bottom) << question << ": the last line is not in sight";
    const RECT textRect = RectInDialog(dialog, text);
    RECT client{};
    GetClientRect(dialog, &client);
    // Walks all child windows. Hidden ones, such as an unoffered remember box, are skipped: they
    // take no room.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == text || !IsWindowVisible(child)) {
            continue;
        }
        const RECT rect = RectInDialog(dialog, child);
        EXPECT_GE(rect.top, textRect.bottom) << question << ": control " << GetDlgCtrlID(child);
        EXPECT_LE(rect.bottom, client.bottom) << question << ": control " << GetDlgCtrlID(child);
    }
}

// Joins with no leading break: ids {a, b} give "a\nb", one id gives its text alone, and no ids
// give an empty string.
std::wstring Lines(CPelvarostClient& texts, const std::vector<int>& ids) {
    std::wstring joined;
    for (int id : ids) {
        joined += (joined.empty() ? L"" : L"\n") + texts.GetText(id);
    }
    return joined;
}

// Returned as CDialog so the test creates and destroys both kinds alike. The write-rule dialog is
// left with its remember box at its default.
std::unique_ptr<CDialog> QuestionDialog(CPelvarostClient& texts, const Question_s& question) {
    const std::wstring text = Lines(texts, question.lines);
    if (question.writeRule) {
        auto writeRule = std::make_unique<DlgWritePrompt>(texts);
        writeRule->SetText(text);
        return writeRule;
    }
    auto yesNo = std::make_unique<DlgYesNoPrompt>(texts);
    yesNo->SetText(text);
    return yesNo;
}

// The program's questions in each language, the longest among them included: the box grows to
// its text, so no question needs scrolling.
TEST_F(QuestionDialogTest, EveryQuestionShowsWholeInEachLanguage) {
    for (const QuestionLanguage_s& language : kQuestionLanguages) {
        // This switches the texts for both Lines and the dialogs, so each question is built wholly
        // in that language.
        texts_.SelectLanguage(language.id, language.name);
        for (const Question_s& question : kQuestions) {
            const std::unique_ptr<CDialog> dialog = QuestionDialog(texts_, question);
            const std::string name =
                question.name + std::string(" in ") + std::to_string(language.id);
            // Modeless and without a parent, so the test can measure the window while it stays
            // open.
            ASSERT_TRUE(dialog->Create(nullptr)) << name;
            HWND window = dialog->GetSafeHwnd();
            // Needed because IsWindowVisible is false for children of a hidden dialog; without
            // this step the control checks would skip every control.
            ShowWindow(window, SW_SHOW);
            ExpectShownWhole(window, name);
            if (question.picture != nullptr) {
                // For example "german-question-sync.png" in the screenshot folder.
                uidriver::SaveScreenshot(window, std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" +
                                                     language.picturePrefix + question.picture);
            }
            // Destroyed before the next question is built; the unique_ptr then frees the object.
            dialog->DestroyWindow();
        }
    }
}

} // namespace
