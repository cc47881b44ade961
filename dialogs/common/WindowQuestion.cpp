/*
 * Asks a window's own yes/no question modally, and before the record lists are emptied asks only
 * when there is something to lose.
 */
#include "WindowQuestion.h"

#include "DlgYesNoPrompt.h"
#include "PromptRecords.h"
#include "Storages.h"

namespace {

bool AnyRecordListFilled(CTavikApp& app) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        if (!app.GetRecordList(static_cast<StorageIndex>(storage)).empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

int AskWindowQuestion(CTavikApp& app, CPelvarostClient& texts, HWND owner,
                      const std::wstring& question) {
    app.NotifyPromptState(0);
    DlgYesNoPrompt prompt(texts);
    prompt.SetText(question);
    const INT_PTR answer = prompt.DoModal(owner);
    app.NotifyPromptState(1);
    // Any result other than kAnswerYes, such as Escape, counts as No.
    return answer == kAnswerYes ? kAnswerYes : kAnswerNo;
}

bool ConfirmEmptyingRecordLists(CTavikApp& app, CPelvarostClient& texts, HWND owner,
                                const std::wstring& question) {
    // The question is asked only when some storage's list holds records.
    return !AnyRecordListFilled(app) ||
           AskWindowQuestion(app, texts, owner, question) == kAnswerYes;
}
