#include "DlgSmsSender.h"

#include "DlgSelContact.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "PageOperation.h"
#include "PageToolBar.h"
#include "PromptRecords.h"
#include "RecipientsText.h"
#include "SmsIds.h"
#include "Storages.h"
#include "ToolBars.h"
#include "WindowQuestion.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"
#include "ui/MessageBox.h"
#include "ui/RichEdit.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>

namespace {

constexpr wchar_t kToolBarTheme[] = L"SmsSendEditorDlg/ToolBar";
// The message is typed in bold blue, 10 points.
constexpr LONG kMessageHeightTwips = 200;
constexpr COLORREF kMessageColour = 0xFF0000;
constexpr DWORD kMessageFormat = CFM_BOLD | CFM_SIZE | CFM_COLOR;

// While the report of an operation is on screen, a waiting query of the SIMs looks this often
// whether the user has closed it.
constexpr UINT_PTR kWaitingQueryTimer = 1;
constexpr UINT kWaitingQueryTickMs = 200;

struct SimChoice {
    int sim;
    const wchar_t* text;
};
constexpr SimChoice kSimChoices[] = {{1, L"SIM 1"}, {2, L"SIM 2"}};

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgSmsSender, CDialog)
    on::Command(ID_SMSSENDER_SEND, &DlgSmsSender::OnSend),
    on::Command(IDC_SENDER_MESSAGE, &DlgSmsSender::UpdateCounter, EN_CHANGE),
    on::Command(IDC_SENDER_RECIPIENTS, &DlgSmsSender::OnRecipientsChanged, EN_CHANGE),
    on::Command(IDC_SENDER_PICK, &DlgSmsSender::OnPickContacts),
    on::NotifyRange(0, 0xFFFF, TTN_NEEDTEXTW, &DlgSmsSender::OnToolTipText),
    on::Message(WM_SIZE, &DlgSmsSender::OnSize),
    on::Message(WM_DESTROY, &DlgSmsSender::OnDestroy),
    on::Message(kWmPhoneConnected, &DlgSmsSender::OnConnected),
    on::Message(kWmPhoneLost, &DlgSmsSender::OnLost),
    on::Message(kWmUiEnabled, &DlgSmsSender::OnBusyNotice),
    on::Message(kWmUiDisabled, &DlgSmsSender::OnBusyNotice),
    on::Message(kWmWorkerEnded, &DlgSmsSender::OnWorkerEnded),
    on::Message(WM_TIMER, &DlgSmsSender::OnTimer),
END_MESSAGE_MAP()
// clang-format on

DlgSmsSender::DlgSmsSender(CTavikApp& app, CPelvarostClient& texts)
    : CDialog(IDD_SMS_SENDER), app_(app), texts_(texts) {
    LoadRichEditLibrary();
}

// Nothing carries over from an earlier opening.
void DlgSmsSender::ResetState() {
    running_ = Operation::kNone;
    sendWaiting_.reset();
    simQueryWaiting_ = false;
    simReady_ = false;
    hasRecipients_ = false;
    lastText_.clear();
    sentText_.clear();
    count_ = *CountSmsParts(L"");
    modified_ = false;
    recipients_.clear();
    second_.clear();
}

BOOL DlgSmsSender::OnInitDialog() {
    HWND window = GetSafeHwnd();
    ResetState();
    toolBar_ = CreatePageToolBar(window, IDC_SENDER_TOOLBAR, IDR_TOOLBAR_SMSSENDER, kToolBarTheme);
    MoveBelowBar(window, toolBar_->GetSafeHwnd(), {IDC_SENDER_MESSAGE});
    sims_.SubclassDlgItem(IDC_SENDER_SIM, window);
    message_.Attach(GetDlgItem(window, IDC_SENDER_MESSAGE));
    InitMessageEdit();
    AnchorChildren();
    SetTexts();
    UpdateCounter();
    UpdateSendCommand();
    if (app_.IsPhoneConnected() == 1) {
        StartSimQuery();
    }
    return TRUE;
}

void DlgSmsSender::InitMessageEdit() {
    HWND message = GetDlgItem(GetSafeHwnd(), IDC_SENDER_MESSAGE);
    const LRESULT mask = SendMessageW(message, EM_GETEVENTMASK, 0, 0);
    SendMessageW(message, EM_SETEVENTMASK, 0, mask | ENM_CHANGE);
    SetDefaultCharFormat(message, kMessageFormat, CFE_BOLD, kMessageHeightTwips, kMessageColour);
    SetWindowTextW(message, lastText_.c_str());
    SetAllCharFormat(message, kMessageFormat, CFE_BOLD, kMessageHeightTwips, kMessageColour);
}

void DlgSmsSender::SetTexts() {
    HWND window = GetSafeHwnd();
    SetWindowTextW(window, texts_.GetText(kStrCreateSms).c_str());
    SetDlgItemTextW(window, IDC_SENDER_MESSAGE_LABEL, texts_.GetText(kStrMessageLabel).c_str());
    SetDlgItemTextW(window, IDC_SENDER_PICK, texts_.GetText(kStrSelectContactButton).c_str());
}

void DlgSmsSender::AnchorChildren() {
    layout_.Attach(GetSafeHwnd());
    layout_.SetAnchor(toolBar_->GetSafeHwnd(), kAnchorStretch, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_SIM, kAnchorFixed, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_RECIPIENTS, kAnchorStretch, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_PICK, kAnchorFollowFar, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_MESSAGE_LABEL, kAnchorFixed, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_COUNTER, kAnchorFollowFar, kAnchorFixed);
    layout_.SetAnchorById(IDC_SENDER_MESSAGE, kAnchorStretch, kAnchorStretch);
}

LRESULT DlgSmsSender::OnSize(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_SIZE, wParam, lParam);
    layout_.OnSize();
    return result;
}

LRESULT DlgSmsSender::OnDestroy(WPARAM wParam, LPARAM lParam) {
    toolBar_.reset();
    return Default(WM_DESTROY, wParam, lParam);
}

// ---- The message and its counter ------------------------------------------------------------

// A text that needs more than the parts a message may have is taken back: the message keeps the
// last text that fitted.
void DlgSmsSender::UpdateCounter() {
    HWND message = GetDlgItem(GetSafeHwnd(), IDC_SENDER_MESSAGE);
    const std::wstring text = GetWindowTextString(message);
    const std::optional<SmsCount_s> count = CountSmsParts(text);
    if (!count) {
        SetWindowTextW(message, lastText_.c_str());
        SetAllCharFormat(message, kMessageFormat, CFE_BOLD, kMessageHeightTwips, kMessageColour);
        SendMessageW(message, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        return;
    }
    count_ = *count;
    SetDlgItemTextW(GetSafeHwnd(), IDC_SENDER_COUNTER, FormatSmsCounter(count_).c_str());
    modified_ = modified_ || text != lastText_;
    lastText_ = text;
}

// ---- Recipients -----------------------------------------------------------------------------

void DlgSmsSender::OnRecipientsChanged() {
    const std::wstring text = GetWindowTextString(GetDlgItem(GetSafeHwnd(), IDC_SENDER_RECIPIENTS));
    CTavikApp::ResolveRecipients(text, recipients_, second_);
    const bool hasRecipients = !recipients_.empty() || !second_.empty();
    if (hasRecipients != hasRecipients_) {
        hasRecipients_ = hasRecipients;
        UpdateSendCommand();
    }
}

// The picked contacts are added to those already there, each once.
void DlgSmsSender::OnPickContacts() {
    HWND window = GetSafeHwnd();
    bool anyContact = false;
    for (int position = 0; position < kDataKinds[kDataKindPb].StorageCount; ++position) {
        const auto storage = StorageOfKind(kDataKindPb, position);
        anyContact = anyContact || (storage && !app_.GetRecordList(*storage).empty());
    }
    if (!anyContact) {
        ShowMessageBox(texts_.GetText(kStrNoContactData), MB_OK, window);
        return;
    }
    DlgSelContact picker(app_, texts_);
    if (picker.DoModal(window) != IDOK) {
        return;
    }
    std::vector<PhoneName_s> picked;
    std::vector<PhoneName_s> ignored;
    CTavikApp::ResolveRecipients(picker.Result(), picked, ignored);
    for (const PhoneName_s& contact : picked) {
        const bool listed =
            std::any_of(recipients_.begin(), recipients_.end(), [&](const PhoneName_s& known) {
                return known.Name == contact.Name && known.Number == contact.Number;
            });
        if (!listed) {
            recipients_.push_back(contact);
        }
    }
    SetDlgItemTextW(window, IDC_SENDER_RECIPIENTS, FormatRecipients(recipients_).c_str());
    OnRecipientsChanged();
}

// ---- Sending and the SIMs -------------------------------------------------------------------

void DlgSmsSender::UpdateSendCommand() {
    if (!toolBar_) {
        return;
    }
    const bool enabled = app_.IsUiEnabled() == 1 && app_.IsPhoneConnected() == 1 &&
                         hasRecipients_ && simReady_ && !worker_.IsRunning();
    SendMessageW(toolBar_->GetSafeHwnd(), TB_ENABLEBUTTON, ID_SMSSENDER_SEND,
                 MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

int DlgSmsSender::ChosenSim() const {
    const int index = sims_.GetCurSel();
    if (index < 0) {
        return 1;
    }
    return static_cast<int>(SendMessageW(sims_.GetSafeHwnd(), CB_GETITEMDATA, index, 0));
}

// The message as the window shows it when Send is chosen goes to the worker.
void DlgSmsSender::OnSend() {
    if (worker_.IsRunning()) {
        return;
    }
    const SmsSend_s sms = MessageOnScreen();
    if (sms.Text.empty() && AskWindowQuestion(app_, texts_, GetSafeHwnd(),
                                              texts_.GetText(kStrSendEmptySms)) != kAnswerYes) {
        return;
    }
    if (worker_.IsRunning()) {
        sendWaiting_ = sms;
        return;
    }
    StartSend(sms);
}

SmsSend_s DlgSmsSender::MessageOnScreen() const {
    SmsSend_s sms;
    sms.SimChoice = ChosenSim();
    sms.Recipients = GetWindowTextString(GetDlgItem(GetSafeHwnd(), IDC_SENDER_RECIPIENTS));
    sms.Text = lastText_;
    CTavikApp::CountGsmText(sms.Text, sms.Coding);
    return sms;
}

void DlgSmsSender::StartSend(const SmsSend_s& sms) {
    auto result = std::make_shared<int>(-1);
    sendResult_ = result;
    sentText_ = sms.Text;
    CTavikApp& app = app_;
    Start(Operation::kSend, [&app, sms, result] {
        app.ShowProgressDialog();
        *result = app.SendSmsThroughMobile(sms);
        return *result;
    });
}

void DlgSmsSender::StartSimQuery() {
    simQueryWaiting_ = false;
    KillTimer(GetSafeHwnd(), kWaitingQueryTimer);
    simReady_ = false;
    sims_.ResetContent();
    auto query = std::make_shared<SimQuery>();
    simQuery_ = query;
    CTavikApp& app = app_;
    Start(Operation::kQuerySims, [&app, query] {
        int result = app.CheckPhoneAlive();
        for (const SimChoice& choice : kSimChoices) {
            if (result != 0) {
                break;
            }
            int present = 0;
            result = app.SmsExistsAt(choice.sim, present);
            if (result == 0 && present == 1) {
                query->sims.push_back(choice.sim);
            }
        }
        app.ClosePhonePort();
        return result;
    });
    UpdateSendCommand();
}

bool DlgSmsSender::Start(Operation operation, std::function<int()> work) {
    if (!StartPageOperation(app_, worker_, GetSafeHwnd(), std::move(work))) {
        return false;
    }
    running_ = operation;
    // Not closable from its frame while the worker runs.
    EnableMenuItem(GetSystemMenu(GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    UpdateSendCommand();
    return true;
}

void DlgSmsSender::FillSimList(const std::vector<int>& sims) {
    sims_.ResetContent();
    for (const SimChoice& choice : kSimChoices) {
        if (std::find(sims.begin(), sims.end(), choice.sim) != sims.end()) {
            const int index = sims_.AddString(choice.text);
            SendMessageW(sims_.GetSafeHwnd(), CB_SETITEMDATA, index, choice.sim);
        }
    }
    simReady_ = sims_.GetCount() > 0;
    if (simReady_) {
        sims_.SetCurSel(0);
    }
}

LRESULT DlgSmsSender::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    const Operation ended = running_;
    if (running_ == Operation::kQuerySims && simQuery_) {
        FillSimList(simQuery_->sims);
    } else if (running_ == Operation::kSend && sendResult_ && *sendResult_ == 0 &&
               lastText_ == sentText_) {
        // Text typed while the message went out is still unsent.
        modified_ = false;
    }
    running_ = Operation::kNone;
    EnableMenuItem(GetSystemMenu(GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    if (close_.TakePending()) {
        CDialog::OnCancel();
        return 0;
    }
    StartWaitingWork();
    UpdateSendCommand();
    if (ended == Operation::kSend) {
        RepaintAfterProgress();
    }
    return 0;
}

// A send shows the progress window over this one, so the window is drawn anew once it has ended.
// A query of the SIMs shows nothing over it: drawn anew then, the whole window would hold up the
// keys the user types while it ends, which is mostly just after the window opened.
void DlgSmsSender::RepaintAfterProgress() {
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(GetSafeHwnd());
    message_.RedrawScrollBar();
}

// The user's send first; the SIMs are asked for after it.
void DlgSmsSender::StartWaitingWork() {
    if (sendWaiting_) {
        const SmsSend_s sms = *sendWaiting_;
        sendWaiting_.reset();
        StartSend(sms);
    } else if (simQueryWaiting_) {
        StartWaitingSimQuery();
    }
}

// A new operation takes the place of the progress window: while it still shows an operation's
// report, the query waits until the user has closed it.
void DlgSmsSender::StartWaitingSimQuery() {
    HWND report = app_.GetProgressHwnd();
    if (report != nullptr && IsWindowVisible(report)) {
        SetTimer(GetSafeHwnd(), kWaitingQueryTimer, kWaitingQueryTickMs, nullptr);
        return;
    }
    StartSimQuery();
}

LRESULT DlgSmsSender::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (timerId != kWaitingQueryTimer) {
        return Default(WM_TIMER, timerId, lParam);
    }
    KillTimer(GetSafeHwnd(), kWaitingQueryTimer);
    // A send started meanwhile asks for the SIMs when it has ended.
    if (simQueryWaiting_ && !worker_.IsRunning()) {
        StartWaitingSimQuery();
    }
    return 0;
}

// The SIMs found so far stay offered until the phone can be asked: after the worker, and after
// the user has read the report.
LRESULT DlgSmsSender::OnConnected(WPARAM, LPARAM) {
    simQueryWaiting_ = true;
    if (!worker_.IsRunning()) {
        StartWaitingSimQuery();
    }
    return 0;
}

LRESULT DlgSmsSender::OnLost(WPARAM, LPARAM) {
    simReady_ = false;
    UpdateSendCommand();
    return 0;
}

LRESULT DlgSmsSender::OnBusyNotice(WPARAM, LPARAM) {
    UpdateSendCommand();
    return 0;
}

LRESULT DlgSmsSender::OnToolTipText(NMHDR& header) {
    return FillToolTipText(header, texts_);
}

// ---- Closing --------------------------------------------------------------------------------

// Never while the worker runs; a changed message that was not sent is given up only on Yes. A
// worker started during the question (a connection notice asks for the SIMs) runs to its end and
// the window ends after it.
void DlgSmsSender::OnCancel() {
    if (worker_.IsRunning()) {
        return;
    }
    if (!modified_ || lastText_.empty()) {
        if (close_.Request(app_, false)) {
            CDialog::OnCancel();
        }
        return;
    }
    if (AskWindowQuestion(app_, texts_, GetSafeHwnd(), texts_.GetText(kStrDiscardDraft)) !=
        kAnswerYes) {
        return;
    }
    if (close_.RequestAfterQuestion(worker_.IsRunning())) {
        CDialog::OnCancel();
    }
}
