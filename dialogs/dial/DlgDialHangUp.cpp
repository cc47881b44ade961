// The dial-up window's hang-ups: the user's, a failed dial's, a connection's that ended from the
// other side or with the phone, and the program's end; the watch of a connection and the take-up
// of one an earlier run left up.
#include "DlgDial.h"

#include "Resource.h"
#include "WindowTextIds.h"
#include "ui/MessageBox.h"

namespace {

// No thread could be made for the hang-up: it failed.
constexpr int kHangUpNotStarted = ERROR_NOT_ENOUGH_MEMORY;

} // namespace

// ---- The connection of an earlier run, and its watch -------------------------------------------

DlgDial::TakeUp DlgDial::TakeUpConnectionOfEarlierRun() {
    if (connected_ == 1 || hangingUp_) {
        return TakeUp::kTakenUp;
    }
    entryName_ = app_.GetDialDatabase().GetEntryName();
    int state = kDialEntryNotConnected;
    if (dialer_.IsEntryConnected(entryName_, &state) != 0) {
        return TakeUp::kUnknown;
    }
    if (state != kDialEntryConnected && state != kDialEntryDropped) {
        return TakeUp::kNothing;
    }
    notifyMessage_ = static_cast<UINT>(dialer_.GetNotifyMessage());
    connected_ = 1;
    app_.SetBusy(1);
    if (state == kDialEntryDropped) {
        EndLostConnection();
    } else {
        TellMainWindow(kUseChanged);
    }
    return TakeUp::kTakenUp;
}

// The component's report of the end goes to the window that dialled, and a real dial reports no
// end once connected: the component is asked. It is not asked while a hang-up call is out nor
// while the window's worker talks to it.
void DlgDial::WatchConnection() {
    if (connected_ != 1 || worker_.IsRunning() || hangUp_.IsRunning()) {
        return;
    }
    int state = kDialEntryConnected;
    if (dialer_.IsEntryConnected(entryName_, &state) != 0 || state == kDialEntryConnected) {
        return;
    }
    EndLostConnection();
}

void DlgDial::EndLostConnection() {
    app_.WriteProcessLog(kStatusLogPrefix + CHobrineClient::GetStateText(kDialStateDisconnected));
    if (IsOpen()) {
        ShowState(Text(DialStateTextId(kDialStateDisconnected)));
    }
    StartHangUp(HangUpReason::kConnectionEnded);
}

// ---- Hanging up ---------------------------------------------------------------------------------

// The hang-up reports to the main window, which outlives this window: a dial under way hangs up
// as the window closes. A hang-up that cannot start is taken as one that failed.
void DlgDial::StartHangUp(HangUpReason reason) {
    if (hangingUp_) {
        return;
    }
    HWND main = app_.GetMainWindow();
    hangUpReason_ = reason;
    hangUpHoldsEngine_ = hangUpHoldsEngine_ || connected_ == 1 || dialing_;
    dialing_ = false;
    stateBeforeHangUp_ = shownState_;
    const bool callStillOut = hangUp_.IsRunning();
    if (!callStillOut && !hangUp_.Start(dialer_.PrepareHangUp(), main)) {
        if (reason != HangUpReason::kExit) {
            OnHangUpFailed(kHangUpNotStarted);
        }
        return;
    }
    hangingUp_ = true;
    // The program's end waits no longer for a call that has passed its bound already.
    const bool endWaitsNoLonger = callStillOut && reason == HangUpReason::kExit;
    hangUpDeadline_ = GetTickCount64() + (endWaitsNoLonger ? 0 : HangUpBoundMs());
    SetTimer(main, kHangUpBoundTimerId, HangUpBoundMs(), nullptr);
    TellMainWindow(kUseChanged);
    if (IsOpen()) {
        ShowState(Text(kStrHangingUp));
        UpdateDialButtonText();
        UpdateControls();
    }
}

// A hang-up that passed its bound and ends later still frees the port; one that fails then was
// told already.
void DlgDial::OnHangUpEnded() {
    const int result = hangUp_.OnEnded();
    const bool awaited = hangingUp_;
    hangingUp_ = false;
    KillTimer(app_.GetMainWindow(), kHangUpBoundTimerId);
    if (hangUpReason_ == HangUpReason::kExit) {
        return;
    }
    if (result == 0) {
        OnConnectionReleased();
    } else if (awaited) {
        OnHangUpFailed(result);
    } else if (IsOpen()) {
        UpdateControls();
    }
}

void DlgDial::OnHangUpOverdue() {
    KillTimer(app_.GetMainWindow(), kHangUpBoundTimerId);
    if (!hangingUp_) {
        return;
    }
    hangingUp_ = false;
    if (hangUpReason_ != HangUpReason::kExit) {
        OnHangUpFailed(0);
    }
}

// Only the user's own hang-up clears the state line; after any other the line keeps why the dial
// or connection ended.
void DlgDial::OnConnectionReleased() {
    connected_ = 0;
    if (hangUpHoldsEngine_) {
        hangUpHoldsEngine_ = false;
        app_.SetBusy(0);
    }
    // The SIMs are asked for again once the main window's check has found the phone.
    simReady_ = 0;
    if (IsOpen()) {
        ShowState(hangUpReason_ == HangUpReason::kUser ? L"" : stateBeforeHangUp_);
    }
    BackToIdle(false);
    TellMainWindow(kPortReleased);
}

// Whatever the hang-up ended, a dial or a connection, may still hold the phone's port: it is
// taken as up, to be hung up again, and the engine stays busy.
void DlgDial::OnHangUpFailed(int result) {
    connected_ = 1;
    hangUpHoldsEngine_ = true;
    app_.SetBusy(1);
    TellMainWindow(kUseChanged);
    HWND owner = IsOpen() ? GetSafeHwnd() : app_.GetMainWindow();
    if (IsOpen()) {
        ShowState(result != 0 && !hangUp_.IsRunning() ? dialer_.GetErrorText(result) : L"");
        UpdateDialButtonText();
        UpdateControls();
    }
    ShowMessageBox(Text(kStrHangUpFailed), MB_OK | MB_ICONERROR, owner);
}

void DlgDial::HangUpBeforeExit() {
    StartHangUp(HangUpReason::kExit);
}

void DlgDial::WaitForHangUpAtExit() {
    if (hangingUp_) {
        hangUp_.WaitUntil(hangUpDeadline_);
    }
}

void DlgDial::TellMainWindow(WPARAM change) {
    PostMessageW(app_.GetMainWindow(), kWmDialUseChanged, change, 0);
}
