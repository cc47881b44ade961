// DlgSmsSender: the "Create SMS" window, which the SMS page runs modally. The user types the
// recipients or picks them from the phone book (DlgSelContact), chooses the SIM through which the
// phone sends (only the SIMs the phone reports are offered: it is asked when the window opens and
// at every connection), and writes the message; the counter shows how much of the current part
// is used and how many parts the message needs, and a message that would need more than nine
// parts cannot be typed. Send hands the message to the engine on the window's worker, the
// progress window showing its course.
//
// Threads. Everything the worker needs (recipients, text, SIM, coding) is read on the window's
// thread before it starts and handed to it by value; the SIMs it finds are put into the list on
// the window's thread when it has ended. While it runs the window cannot be closed, and a
// connection notice leaves the SIMs offered as they are: the phone is asked again once the
// worker has ended and the user has closed the progress window's report (a new operation would
// take its place before it was read).
//
// Closing with a message that was changed and not sent asks first whether to discard it; Send
// with an empty message asks whether to send it. A connection notice during either question
// starts the query of the SIMs, so the answer is carried out only after that worker: the window
// closes, or the message (as it was when Send was chosen) goes out, once it has ended.
#pragma once

#include "DeferredClose.h"
#include "DialogLayout.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "SmsCounter.h"
#include "SmsMessageEdit.h"
#include "TavikApp.h"
#include "ThemeToolBar.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DlgSmsSender : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgSmsSender(CTavikApp& app, CPelvarostClient& texts);

protected:
    BOOL OnInitDialog() override;
    // Enter belongs to the message; the window ends only through its close check.
    void OnOK() override {}
    void OnCancel() override;

private:
    // What a finished query of the SIMs found.
    struct SimQuery {
        std::vector<int> sims;
    };
    enum class Operation { kNone, kSend, kQuerySims };

    void ResetState();
    void InitMessageEdit();
    void SetTexts();
    void AnchorChildren();
    void UpdateSendCommand();
    void UpdateCounter();
    void OnRecipientsChanged();
    void OnPickContacts();
    void OnSend();
    SmsSend_s MessageOnScreen() const;
    void StartSend(const SmsSend_s& sms);
    void StartSimQuery();
    void StartWaitingWork();
    void StartWaitingSimQuery();
    bool Start(Operation operation, std::function<int()> work);
    void FillSimList(const std::vector<int>& sims);
    void RepaintAfterProgress();
    int ChosenSim() const;

    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnConnected(WPARAM, LPARAM);
    LRESULT OnLost(WPARAM, LPARAM);
    LRESULT OnBusyNotice(WPARAM, LPARAM);
    LRESULT OnWorkerEnded(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnToolTipText(NMHDR& header);
    LRESULT OnDestroy(WPARAM, LPARAM);

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CDialogLayout layout_;
    std::unique_ptr<CThemeToolBar> toolBar_;
    CComboBox sims_;
    CSmsMessageEdit message_;
    CPageWorker worker_;
    Operation running_ = Operation::kNone;
    std::shared_ptr<int> sendResult_;
    std::shared_ptr<SimQuery> simQuery_;
    // Work asked for while the worker ran, started when it has ended.
    std::optional<SmsSend_s> sendWaiting_;
    bool simQueryWaiting_ = false;
    CDeferredClose close_;
    bool simReady_ = false;
    bool hasRecipients_ = false;
    std::wstring lastText_;
    // The text of the message last handed to the worker.
    std::wstring sentText_;
    SmsCount_s count_;
    bool modified_ = false;
    std::vector<PhoneName_s> recipients_;
    std::vector<PhoneName_s> second_;
};
