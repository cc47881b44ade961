// The dial-up window's worker and what comes back to the window: the worker's end, the dial-up
// component's reports and the main window's notices.
#include "DlgDial.h"

#include "DialProfile.h"
#include "PageOperation.h"
#include "Resource.h"
#include "WindowTextIds.h"
#include "ui/MessageBox.h"

#include <utility>

namespace {

// The SIMs a phone may hold, in the order they are asked for, with their list texts.
struct SimSlot {
    int sim;
    const wchar_t* text;
};
constexpr SimSlot kSimSlots[] = {{1, L"SIM 1"}, {2, L"SIM 2"}};

constexpr wchar_t kStatusLogPrefix[] = L"Dial Status: ";
constexpr wchar_t kErrorLogPrefix[] = L"Dial Error: ";

// The parameters of the component that the connect work sets, in the order of DialRequest.
enum DialParam { kParamConnection = 1, kParamNumber, kParamUserId, kParamPassword };

// No thread could be made for the hang-up: it failed.
constexpr int kHangUpNotStarted = ERROR_NOT_ENOUGH_MEMORY;

} // namespace

// ---- The worker -----------------------------------------------------------------------------

// No phone operation may run from the set-up until the connection has ended or failed. The window
// cannot be closed while the worker runs.
void DlgDial::StartConnect() {
    app_.SetBusy(1);
    dialing_ = true;
    UpdateControls();
    AppSetting_s settings;
    app_.GetOptions(settings);
    DialProfile_s& profile = app_.GetDialProfile();
    SelectDialProfile(settings.Dial, app_.GetDialDatabase(), profile);
    const int selected = connections_.GetCurSel();
    const DialRequest request{connections_.GetItemText(selected), profile.Number, profile.UserId,
                              profile.Password};
    app_.ResetOperationEvents();
    app_.CreateProgressDialog(GetSafeHwnd());
    EnableCloseButton(false);
    const bool started = worker_.Start(GetSafeHwnd(), [this, request] {
        done_ = WorkDone{kConnect, Connect(request), {}};
    });
    if (!started) {
        EnableCloseButton(true);
        FailDial(false);
    }
}

// While a connection is up, or a hang-up has not yet released it, the modem holds the phone's
// port, and a SIM query there would fail. SIMs already known stay as they are, with the user's
// choice among them. The query is an operation of the engine: a phone pulled meanwhile aborts it
// instead of having its port closed under it.
void DlgDial::QueryMissingSims() {
    if (simReady_ != 0 || connected_ != 0 || hangUp_.IsRunning() ||
        app_.IsPhoneConnected() != 1) {
        return;
    }
    EnableCloseButton(false);
    const bool started = StartPageOperation(app_, worker_, GetSafeHwnd(), [this] {
        done_ = WorkDone{kQuerySims, 0, {}};
        done_.sims = QuerySims(done_.result);
        return done_.result;
    });
    if (!started) {
        EnableCloseButton(true);
    }
    UpdateControls();
}

// The engine prepares the phone and closes its port, so that the component can dial through it.
int DlgDial::Connect(const DialRequest& request) {
    int result = app_.SetupGprs();
    const std::pair<DialParam, const std::wstring*> params[] = {
        {kParamConnection, &request.connection},
        {kParamNumber, &request.number},
        {kParamUserId, &request.userId},
        {kParamPassword, &request.password},
    };
    for (const auto& [index, value] : params) {
        if (result == 0) {
            result = dialer_.SetParam(index, *value);
        }
    }
    if (result != 0) {
        return result;
    }
    result = dialer_.Dial();
    if (result != 0) {
        // A refused dial may come from one the component still keeps: it lets go of it, so that
        // the next try can dial.
        dialer_.HangUp();
    }
    return result;
}

std::vector<int> DlgDial::QuerySims(int& result) {
    std::vector<int> sims;
    result = app_.CheckPhoneAlive();
    for (const SimSlot& slot : kSimSlots) {
        int present = 0;
        if (result == 0) {
            result = app_.SmsExistsAt(slot.sim, present);
        }
        if (result == 0 && present != 0) {
            sims.push_back(slot.sim);
        }
    }
    app_.ClosePhonePort();
    return sims;
}

// A dial that started goes on in the component, which reports its states; one that did not
// start has failed.
LRESULT DlgDial::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    EnableCloseButton(true);
    if (done_.operation == kConnect && done_.result != 0) {
        FailDial(false);
    } else if (done_.operation == kQuerySims) {
        ShowSims(done_.sims);
    }
    UpdateDialButtonText();
    UpdateControls();
    return 0;
}

// A failed query leaves the list with what it found before the failure, often nothing.
void DlgDial::ShowSims(const std::vector<int>& sims) {
    sims_.ResetContent();
    for (int sim : sims) {
        for (const SimSlot& slot : kSimSlots) {
            if (slot.sim == sim) {
                sims_.SetItemData(sims_.AddString(slot.text), sim);
            }
        }
    }
    simReady_ = sims_.GetCount() > 0 ? 1 : 0;
    if (simReady_ == 1) {
        sims_.SetCurSel(0);
        app_.GetDialProfile().SimChoice = static_cast<int>(sims_.GetItemData(0));
    }
}

// ---- Hanging up -------------------------------------------------------------------------------

// The hang-up reports to the main window, which outlives this window: a dial under way hangs up
// as the window closes. A hang-up that cannot start is taken as one that failed.
void DlgDial::StartHangUp(HangUpReason reason) {
    if (hangUp_.IsRunning()) {
        return;
    }
    hangUpReason_ = reason;
    hangUpHoldsEngine_ = connected_ == 1 || dialing_;
    dialing_ = false;
    hangUpResult_ = 0;
    if (!hangUp_.Start(app_.GetMainWindow(), [this] { hangUpResult_ = dialer_.HangUp(); })) {
        hangUpResult_ = kHangUpNotStarted;
        OnHangUpEnded();
        return;
    }
    if (IsOpen()) {
        UpdateControls();
    }
}

// Only the user's own hang-up that failed leaves the connection up, ready to be hung up again;
// every other end leaves the window idle, since what it ended is over.
void DlgDial::OnHangUpEnded() {
    hangUp_.OnEnded();
    if (hangUpReason_ == HangUpReason::kExit) {
        return;
    }
    const bool stillUp = hangUpReason_ == HangUpReason::kUser && hangUpResult_ != 0;
    if (!stillUp) {
        connected_ = 0;
        if (hangUpHoldsEngine_) {
            app_.SetBusy(0);
        }
        if (hangUpReason_ == HangUpReason::kUser && IsOpen()) {
            ShowState(L"");
        }
        BackToIdle();
    } else if (IsOpen()) {
        UpdateControls();
    }
}

void DlgDial::HangUpBeforeExit() {
    StartHangUp(HangUpReason::kExit);
}

void DlgDial::EndLostConnection() {
    app_.WriteProcessLog(kStatusLogPrefix + CHobrineClient::GetStateText(kDialStateDisconnected));
    if (IsOpen()) {
        ShowState(Text(DialStateTextId(kDialStateDisconnected)));
    }
    StartHangUp(HangUpReason::kConnectionEnded);
}

// The component's report of the end goes to the window that dialled, and a real dial reports no
// end once connected: the component is asked. It is not asked while it hangs up (it would answer
// only once that has returned) nor while the window's worker talks to it.
void DlgDial::WatchConnection() {
    if (connected_ != 1 || worker_.IsRunning() || hangUp_.IsRunning()) {
        return;
    }
    int connected = 0;
    if (dialer_.IsEntryConnected(entryName_, &connected) != 0 || connected != 0) {
        return;
    }
    EndLostConnection();
}

// ---- The component's reports ------------------------------------------------------------------

// Only the connected state means connected: the disconnected state shares its finished-state bit,
// and ends a dial that was still under way as a failure. A report with an error code is a
// failure whatever its state. The log names the state by the client's fixed name, the window in
// the user's language.
LRESULT DlgDial::OnDialEvent(WPARAM state, LPARAM error) {
    const int stateCode = static_cast<int>(state);
    const int errorCode = static_cast<int>(error);
    app_.WriteProcessLog(kStatusLogPrefix + CHobrineClient::GetStateText(stateCode));
    ShowState(Text(DialStateTextId(stateCode)));
    if (errorCode != 0) {
        const std::wstring errorText = dialer_.GetErrorText(errorCode);
        app_.WriteProcessLog(kErrorLogPrefix + errorText);
        ShowState(errorText);
        FailDial(true);
    } else if (stateCode == kDialStateConnected) {
        OnConnected();
    } else if (stateCode == kDialStateDisconnected) {
        OnDisconnected();
    }
    return 0;
}

void DlgDial::OnConnected() {
    dialing_ = false;
    connected_ = 1;
    app_.SetBusy(1);
    UpdateDialButtonText();
    UpdateControls();
    ShowMessageBox(Text(kStrConnectionEstablished), MB_OK | MB_ICONINFORMATION, GetSafeHwnd());
}

// The component keeps a dial that ended disconnected, and refuses the next one, until it is hung
// up: whatever ended, a dial under way, a connection or one the window no longer knows of.
void DlgDial::OnDisconnected() {
    if (dialing_) {
        FailDial(true);
    } else {
        StartHangUp(HangUpReason::kConnectionEnded);
    }
}

void DlgDial::FailDial(bool hangUp) {
    if (hangUp) {
        StartHangUp(HangUpReason::kDialEnded);
    } else {
        dialing_ = false;
        app_.SetBusy(0);
        BackToIdle();
    }
    UpdateDialButtonText();
    ShowMessageBox(Text(kStrConnectionFailed), MB_OK | MB_ICONERROR, GetSafeHwnd());
}

// A connection found up when the window opened still reports to the window that made it: the
// next dial reports here (a closed window binds the component when it opens next).
void DlgDial::BackToIdle() {
    connected_ = 0;
    dialing_ = false;
    if (!IsOpen()) {
        return;
    }
    BindDialComponent();
    UpdateDialButtonText();
    QueryMissingSims();
    UpdateControls();
}

// ---- The main window's notices ------------------------------------------------------------------

// The phone may have come back on another port.
LRESULT DlgDial::OnPhoneConnected(WPARAM, LPARAM) {
    simReady_ = 0;
    QueryMissingSims();
    BindDialComponent();
    UpdateControls();
    return 0;
}

// The modem that carried the connection or the dial is gone: it is hung up. A running set-up or
// SIM query is aborted, the set-up ending as a failed dial.
LRESULT DlgDial::OnPhoneLost(WPARAM, LPARAM) {
    simReady_ = 0;
    app_.AbortOperation();
    if (connected_ == 1 || (dialing_ && !worker_.IsRunning())) {
        ShowState(L"");
        StartHangUp(HangUpReason::kConnectionEnded);
    }
    UpdateControls();
    return 0;
}

LRESULT DlgDial::OnBusyChanged(WPARAM, LPARAM) {
    UpdateControls();
    return 0;
}

LRESULT DlgDial::OnRestore(WPARAM, LPARAM) {
    if (IsIconic(GetSafeHwnd())) {
        ShowWindow(GetSafeHwnd(), SW_RESTORE);
    }
    return 0;
}

LRESULT DlgDial::OnLanguageChanged(WPARAM, LPARAM) {
    ReloadTexts();
    return 0;
}
