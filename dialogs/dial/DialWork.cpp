// The dial-up window's worker and what comes back to the window: the worker's end, the dial-up
// component's reports and the main window's notices.
#include "DlgDial.h"

#include "DialProfile.h"
#include "PageOperation.h"
#include "Resource.h"
#include "WindowTextIds.h"
#include "ui/MessageBox.h"

#include <string>
#include <utility>

namespace {

// The SIMs a phone may hold, in the order they are asked for, with their list texts.
struct SimSlot {
    int sim;
    const wchar_t* text;
};
constexpr SimSlot kSimSlots[] = {{1, L"SIM 1"}, {2, L"SIM 2"}};


// The parameters of the component that the connect work sets, in the order of DialRequest.
enum DialParam { kParamConnection = 1, kParamNumber, kParamUserId, kParamPassword };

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
// start has failed. One that started while the phone was being pulled has failed too: it is hung
// up before it can connect through a modem that is gone.
LRESULT DlgDial::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    EnableCloseButton(true);
    if (done_.operation == kConnect && done_.result != 0) {
        FailDial(false);
    } else if (done_.operation == kConnect && app_.IsPhoneConnected() != 1) {
        FailDial(true);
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

// ---- The component's reports ------------------------------------------------------------------

// Only the connected state means connected: the disconnected state shares its finished-state bit,
// and ends a dial that was still under way as a failure. A report with an error code is a
// failure whatever its state. The log names the state by the client's fixed name, the window in
// the user's language.
//
// A report that comes while the dial is being hung up only goes to the log: the component is
// busy with the hang-up and is not asked for the error's text. A connected state that comes when
// no dial is under way (the phone was pulled meanwhile, and the dial hung up) is hung up, not
// announced.
LRESULT DlgDial::OnDialEvent(WPARAM state, LPARAM error) {
    const int stateCode = static_cast<int>(state);
    const int errorCode = static_cast<int>(error);
    app_.WriteProcessLog(kStatusLogPrefix + CHobrineClient::GetStateText(stateCode));
    if (hangUp_.IsRunning()) {
        if (errorCode != 0) {
            app_.WriteProcessLog(kErrorLogPrefix + std::to_wstring(errorCode));
        }
        return 0;
    }
    if (errorCode == 0 && stateCode == kDialStateConnected && !dialing_) {
        if (connected_ == 0) {
            StartHangUp(HangUpReason::kDialEnded);
        }
        return 0;
    }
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
void DlgDial::BackToIdle(bool querySims) {
    connected_ = 0;
    dialing_ = false;
    if (!IsOpen()) {
        return;
    }
    BindDialComponent();
    UpdateDialButtonText();
    if (querySims) {
        QueryMissingSims();
    }
    UpdateControls();
}

// ---- The main window's notices ------------------------------------------------------------------

// The phone may have come back on another port. While a hang-up call is out the component is
// not bound (its end binds it).
LRESULT DlgDial::OnPhoneConnected(WPARAM, LPARAM) {
    simReady_ = 0;
    QueryMissingSims();
    if (!hangUp_.IsRunning()) {
        BindDialComponent();
    }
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
