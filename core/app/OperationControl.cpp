// Operation control of CTavikApp: the progress window, the progress and state messages, the
// worker's questions to the user, the end of an operation and the loss of the phone.
#include "TavikApp.h"

void CTavikApp::CreateProgressDialog(HWND parent) {
    progressWindow_.reset();
    if (progressFactory_) {
        progressWindow_ = progressFactory_(parent);
    }
}

// The progress window is brought up by its own thread while the worker goes on with the
// operation: shown from the worker, its coming up and first drawing were a wait of the operation
// for that thread.
void CTavikApp::ShowProgressDialog() {
    EnableUi(0);
    writePrompt_.Remember = 0;
    if (HWND window = GetProgressHwnd()) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
        ShowWindowAsync(window, SW_SHOW);
    }
}

void CTavikApp::BeginProgressOperation(int titleId) {
    SendToProgress(kWmProgressBegin, titleId, 0);
    // The windows read the state when told. Told once that an operation runs, they need not hear
    // it again at each of its parts: every telling is a wait of the worker for the windows' thread
    // and a round of their updates there.
    if (uiEnabled_ != 0) {
        SendToMainWindow(kWmUiDisabled);
    }
}

void CTavikApp::EndProgressOperation(int titleId, int result) {
    SendToProgress(kWmProgressEnd, titleId, result);
}

void CTavikApp::SetProgressStep(int stepId) {
    SendToProgress(kWmProgressStep, stepId, 0);
}

void CTavikApp::SetProgress(int total, int done) {
    SendToProgress(kWmProgressPosition, total, done);
    if (done == total) {
        Sleep(lastStepPauseMs_);
    }
}

void CTavikApp::ShowProgressMessage(int textId) {
    SendToProgress(kWmProgressMessage, textId, 0);
}

void CTavikApp::ShowProgressLine(const std::wstring& text) {
    SendToProgress(kWmProgressLine, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CTavikApp::ReportWrittenCount(int count) {
    SendToProgress(kWmProgressWritten, count, 0);
}

void CTavikApp::ReportUpdatedCount(int count) {
    SendToProgress(kWmProgressUpdated, count, 0);
}

void CTavikApp::SetProgressWait(int mode, WPARAM w, LPARAM l) {
    if (mode == 1) {
        SendToProgress(kWmProgressWaitOn, w, l);
    } else if (mode == 0) {
        SendToProgress(kWmProgressWaitOff, 0, 0);
        Sleep(lastStepPauseMs_);
    }
}

void CTavikApp::SetProgressTitle(const std::wstring& text) {
    if (progressWindow_) {
        progressWindow_->ShowMessageText(text);
    }
}

void CTavikApp::FinishOperation(int result, int report) {
    ClosePhonePort();
    uiEnabled_ = 1;
    SendToProgress(kWmProgressFinish, report, result);
    SendToMainWindow(kWmUiEnabled);
}

void CTavikApp::EnableUi(int state) {
    uiEnabled_ = state;
    if (state == 1) {
        SendToMainWindow(kWmUiEnabled);
    } else if (state == 0) {
        SendToMainWindow(kWmUiDisabled);
    }
}

void CTavikApp::SetBusy(int state) {
    busy_ = state;
    if (state == 1) {
        EnableUi(0);
    } else if (state == 0) {
        EnableUi(1);
    }
}

void CTavikApp::NotifyPromptState(int state) {
    SendToMainWindow(kWmPromptState, state);
}

int CTavikApp::AskYesNo(const std::wstring& question) {
    yesNoPrompt_.Question = question;
    AskMainWindow(kWmAskYesNo, yesNoPrompt_.Answer, kAnswerNo);
    return yesNoPrompt_.Answer;
}

int CTavikApp::AskWriteRule(const std::wstring& storageText) {
    if (settings_.Backup.WriteOption == kBackupWriteAppend) {
        return kAnswerAppend;
    }
    if (settings_.Backup.WriteOption == kBackupWriteOverwrite) {
        return kAnswerOverwrite;
    }
    if (writePrompt_.Remember == 1) {
        return writePrompt_.Answer;
    }
    writePrompt_.Prompt.Question = GetText(kStrWriteRuleQuestion);
    writePrompt_.Prompt.StorageText = storageText;
    AskMainWindow(kWmAskWriteRule, writePrompt_.Answer, kAnswerWriteCancel);
    return writePrompt_.Answer;
}

int CTavikApp::AskSyncConflict(const RecValue& source, const RecValue& target,
                               const RecFieldList& fields, const SyncSetting_s& setting) {
    if (conflictPrompt_.ApplyToAll == 0) {
        conflictPrompt_.SourceRecord = source;
        conflictPrompt_.TargetRecord = target;
        conflictPrompt_.Fields = fields;
        conflictPrompt_.Setting = setting;
        AskMainWindow(kWmAskConflict, conflictPrompt_.Answer, kAnswerConflictCancel);
    }
    return conflictPrompt_.Answer;
}

void CTavikApp::ClosePhonePort() {
    portLink_.ClosePort();
}

void CTavikApp::OnPhoneDisconnected() {
    identify_ = 1;
    connected_ = 0;
    phoneBookReadPending_ = 1;
    smsReadPending_ = 1;
    if (uiEnabled_ == 1) {
        ClosePhonePort();
        return;
    }
    // The worker owns the port while its operation runs: closing it under the worker's feet
    // would race its command. The abort ends the operation, and its finish closes the port.
    ShowProgressMessage(kStrUsbConnectionLost);
    AbortOperation();
}

void CTavikApp::WriteProcessLog(const std::wstring& text) {
    if (settings_.LogToFile == 1) {
        processLog_.Write(text);
    }
}

std::wstring CTavikApp::GetText(int textId) const {
    return textLookup_ ? textLookup_(textId) : std::wstring();
}

HWND CTavikApp::GetProgressHwnd() const {
    return progressWindow_ ? progressWindow_->GetProgressHwnd() : nullptr;
}

void CTavikApp::SendToProgress(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (progressWindow_) {
        progressWindow_->Deliver(message, wParam, lParam);
    }
}

void CTavikApp::SendToMainWindow(UINT message, WPARAM wParam) const {
    if (HWND window = mainWindow_) {
        SendMessageW(window, message, wParam, 0);
    }
}

void CTavikApp::AskMainWindow(UINT message, int32_t& answer, int32_t cancelAnswer) {
    // The cancel answer is in place before anyone can answer, so a wait ended by an abort
    // returns it instead of the answer to an earlier question.
    answer = cancelAnswer;
    const uint32_t question = events_.OpenQuestion();
    HWND window = mainWindow_;
    // With no main window to ask, waiting would never end.
    if (!window || !PostMessageW(window, message, question, 0)) {
        events_.CloseQuestion(question);
        return;
    }
    events_.WaitForAnswerOrAbort();
    if (events_.CloseQuestion(question)) {
        PostMessageW(window, kWmQuestionWithdrawn, question, 0);
    }
}
