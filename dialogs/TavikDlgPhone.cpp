// CTavikDlg: the phone's connection, at the first connection and by the USB cable.
#include "TavikDlg.h"

#include "EngineMessages.h"
#include "PageOperation.h"
#include "StringUtil.h"
#include "ui/MessageBox.h"
#include "WindowTextIds.h"

namespace {

// A check after a hang-up is tried this often, a second apart, while it does not find the phone:
// Windows may let go of the port a moment after the connection was released.
constexpr int kPhoneCheckTries = 5;
constexpr UINT kPhoneCheckRetryMs = 1000;

} // namespace

// ---- The phone's connection ---------------------------------------------------------------

// The check shares the link with operations, and a dial-up connection holds the port until it is
// hung up (one that an earlier run left up too: the dial-up window took it up as the window
// opened): while either holds it (the user interface is off) the check waits, looking again every
// second, and it leaves the user interface as the operation or the connection leaves it; so it
// does while it is unknown whether an earlier run's connection is up. The phone is checked once
// the connection has ended.
void CTavikDlg::OnConnectTimer() {
    TakeUpDialConnectionOnce();
    if (app_.IsUiEnabled() != 1 || !dialConnectionTakenUp_) {
        return;
    }
    KillTimer(GetSafeHwnd(), kConnectTimerId);
    connectTimer_ = 0;
    ConnectPhone();
}

// As after a start: the phone the program had, or the one the start has not checked yet because
// the connection held it. A phone pulled meanwhile is not looked for.
void CTavikDlg::CheckPhoneAfterHangUp() {
    if (connected_ == 0 && connectTimer_ == 0) {
        return;
    }
    phoneCheckTriesLeft_ = kPhoneCheckTries;
    if (connectTimer_ == 0 && !checkingPhone_) {
        connectTimer_ = SetTimer(GetSafeHwnd(), kConnectTimerId, kPhoneCheckRetryMs, nullptr);
    }
}

bool CTavikDlg::RetryPhoneCheck() {
    if (phoneCheckTriesLeft_ <= 0) {
        return false;
    }
    --phoneCheckTriesLeft_;
    connectTimer_ = SetTimer(GetSafeHwnd(), kConnectTimerId, kPhoneCheckRetryMs, nullptr);
    return true;
}

void CTavikDlg::ConnectPhone() {
    // The serial-port server lives in the apartment of the thread that creates it. This thread's
    // apartment lasts as long as the program; the check's, and every worker's, ends with its work
    // while the link keeps the server.
    app_.GetPortLink().CreatePortServer();
    int number = 0;
    const int found = watcher_.FindModemPort(number);
    app_.EnableUi(0);
    if (found != 1) {
        app_.EnableUi(1);
        RetryPhoneCheck();
        return;
    }
    comNumber_ = number;
    app_.SetPortName(FormatString(L"COM%d", number));
    // One thread at a time uses the link: no work window opens before the check has ended, and a
    // USB notice meanwhile is applied after the check's own result, not overwritten by it.
    checkingPhone_ = true;
    EnableMemberButtons(FALSE);
    // The check may take seconds when the phone does not answer; the window stays responsive.
    // It runs as the work windows' operations do: an exception in it fails the check and goes no
    // further, and a check whose thread cannot start fails the same way.
    aliveCheckResult_ = kResultOperationFailed;
    const bool started = aliveCheck_.Start(
        GetSafeHwnd(),
        [this] {
            aliveCheckResult_ = ResultOfWork([this] { return app_.CheckPhoneAlive(); }, {});
            app_.ClosePhonePort();
        },
        kWmAliveChecked);
    if (!started) {
        PostMessageW(GetSafeHwnd(), kWmAliveChecked, 0, 0);
    }
}

// Sent messages are served meanwhile: the check may be sending one to this thread's windows.
void CTavikDlg::EndAliveCheck() {
    aliveCheck_.WaitServingSentMessages();
}

LRESULT CTavikDlg::OnAliveChecked(WPARAM, LPARAM) {
    EndAliveCheck();
    const int result = aliveCheckResult_;
    if (result == kResultOperationFailed) {
        ShowMessageBox(Text(kStrOperationFailedUnexpectedly), MB_OK, GetSafeHwnd());
    } else if (result != 0 && !RetryPhoneCheck()) {
        ShowMessageBox(Text(kStrDetectFailed), MB_OK, GetSafeHwnd());
    }
    app_.EnableUi(1);
    if (result == 0) {
        phoneCheckTriesLeft_ = 0;
        connected_ = 1;
        SetStatusText(ConnectionText());
        app_.SetConnected();
        PostToMembers(kWmPhoneConnected);
    }
    checkingPhone_ = false;
    EnableMemberButtons(TRUE);
    ApplyUsbNoticesOfTheCheck();
    return 0;
}

bool CTavikDlg::KeepUsbNoticeForAfterCheck(UINT message, WPARAM comNumber) {
    if (!checkingPhone_) {
        return false;
    }
    usbNoticesDuringCheck_.emplace_back(message, comNumber);
    return true;
}

// A phone pulled out during the check must not be left showing "connected".
void CTavikDlg::ApplyUsbNoticesOfTheCheck() {
    std::vector<std::pair<UINT, WPARAM>> notices;
    notices.swap(usbNoticesDuringCheck_);
    for (const auto& [message, comNumber] : notices) {
        if (message == kWmUsbArrived) {
            OnUsbArrived(comNumber, 0);
        } else {
            OnUsbRemoved(comNumber, 0);
        }
    }
}

LRESULT CTavikDlg::OnUsbArrived(WPARAM comNumber, LPARAM) {
    if (KeepUsbNoticeForAfterCheck(kWmUsbArrived, comNumber)) {
        return 0;
    }
    if (connected_ == 0) {
        connected_ = 1;
        comNumber_ = static_cast<int>(comNumber);
        SetStatusText(ConnectionText());
        app_.SetPortName(FormatString(L"COM%d", comNumber_));
        app_.SetConnected();
    }
    PostToMembers(kWmPhoneConnected);
    return 0;
}

// Only the removal of the phone's own port loses the phone; another port's removal (a second
// phone, say) leaves the connection as it is.
LRESULT CTavikDlg::OnUsbRemoved(WPARAM comNumber, LPARAM) {
    if (KeepUsbNoticeForAfterCheck(kWmUsbRemoved, comNumber)) {
        return 0;
    }
    if (connected_ == 1 && static_cast<int>(comNumber) == comNumber_) {
        connected_ = 0;
        SetStatusText(ConnectionText());
        app_.SetPortName(L"");
        app_.OnPhoneDisconnected();
    }
    app_.PhoneBookReadPending() = 1;
    app_.SmsReadPending() = 1;
    PostToMembers(kWmPhoneLost);
    return 0;
}
