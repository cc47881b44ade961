// The dial-up window's worker and what comes back to the window: the worker's end, the dial-up
// component's reports and the main window's notices.
#include "DlgDial.h"

#include "DialProfile.h"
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

} // namespace

// ---- The worker -----------------------------------------------------------------------------

// One operation at a time; the window cannot be closed while it runs.
bool DlgDial::StartWorker(Operation operation, DialRequest request) {
    if (worker_.IsRunning()) {
        return false;
    }
    app_.ResetOperationEvents();
    app_.CreateProgressDialog(GetSafeHwnd());
    EnableCloseButton(false);
    const bool started =
        worker_.Start(GetSafeHwnd(), [this, operation, request = std::move(request)] {
            done_ = RunOperation(operation, request);
        });
    if (!started) {
        EnableCloseButton(true);
    }
    return started;
}

// No phone operation may run from the set-up until the connection has ended or failed.
void DlgDial::StartConnect() {
    app_.SetBusy(1);
    dialing_ = true;
    EnableWindow(dialButton_.GetSafeHwnd(), FALSE);
    AppSetting_s settings;
    app_.GetOptions(settings);
    DialProfile_s& profile = app_.GetDialProfile();
    SelectDialProfile(settings.Dial, app_.GetDialDatabase(), profile);
    const int selected = connections_.GetCurSel();
    if (!StartWorker(kConnect, DialRequest{connections_.GetItemText(selected), profile.Number,
                                           profile.UserId, profile.Password})) {
        ReturnToIdleAfterFailure();
    }
}

void DlgDial::StartHangUp() {
    app_.EnableUi(0);
    EnableWindow(dialButton_.GetSafeHwnd(), FALSE);
    StartWorker(kHangUp);
}

DlgDial::WorkDone DlgDial::RunOperation(Operation operation, const DialRequest& request) {
    WorkDone done;
    done.operation = operation;
    switch (operation) {
    case kConnect:
        done.result = Connect(request);
        break;
    case kHangUp:
        done.result = dialer_.HangUp();
        break;
    case kQuerySims:
        done.sims = QuerySims(done.result);
        break;
    }
    return done;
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

// The end of one work may start the next (the SIM query after a hang-up), which closes the window
// again.
LRESULT DlgDial::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    EnableCloseButton(true);
    switch (done_.operation) {
    case kConnect:
        EndConnect(done_.result);
        break;
    case kHangUp:
        EndHangUp(done_.result);
        break;
    case kQuerySims:
        ShowSims(done_.sims);
        break;
    }
    UpdateDialButtonText();
    UpdateControls();
    return 0;
}

// A dial that started goes on in the component, which reports its states.
void DlgDial::EndConnect(int result) {
    if (result != 0) {
        ReturnToIdleAfterFailure();
    }
}

// A hang-up that failed leaves the connection up and the button ready to try again.
void DlgDial::EndHangUp(int result) {
    if (result == 0) {
        connected_ = 0;
        ShowState(L"");
        app_.SetBusy(0);
        BindDialComponent();
        QueryMissingSims();
    } else {
        EnableWindow(dialButton_.GetSafeHwnd(), TRUE);
    }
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

// While a connection is up the modem holds the phone's port, and a SIM query there would fail.
// SIMs already known stay as they are, with the user's choice among them.
void DlgDial::QueryMissingSims() {
    if (simReady_ == 0 && connected_ == 0 && app_.IsPhoneConnected() == 1) {
        StartWorker(kQuerySims);
    }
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
        OnDialError(errorCode);
    } else if (stateCode == kDialStateConnected) {
        OnConnected();
    } else if (stateCode == kDialStateDisconnected) {
        OnDisconnected();
    }
    return 0;
}

void DlgDial::OnDialError(int errorCode) {
    const std::wstring errorText = dialer_.GetErrorText(errorCode);
    app_.WriteProcessLog(kErrorLogPrefix + errorText);
    dialer_.HangUp();
    ShowState(errorText);
    ReturnToIdleAfterFailure();
}

void DlgDial::OnConnected() {
    dialing_ = false;
    connected_ = 1;
    app_.SetBusy(1);
    EnableWindow(dialButton_.GetSafeHwnd(), TRUE);
    UpdateDialButtonText();
    ShowMessageBox(Text(kStrConnectionEstablished), MB_OK | MB_ICONINFORMATION, GetSafeHwnd());
    UpdateControls();
}

// The component keeps a dial that ended disconnected, and refuses the next one, until it is hung
// up: whatever ended, a dial under way, a connection or one the window no longer knows of.
void DlgDial::OnDisconnected() {
    if (dialing_) {
        dialer_.HangUp();
        ReturnToIdleAfterFailure();
    } else if (connected_ == 1) {
        EndLostConnection();
    } else {
        dialer_.HangUp();
    }
}

void DlgDial::ReturnToIdleAfterFailure() {
    dialing_ = false;
    connected_ = 0;
    EnableWindow(dialButton_.GetSafeHwnd(), TRUE);
    UpdateDialButtonText();
    ShowMessageBox(Text(kStrConnectionFailed), MB_OK | MB_ICONERROR, GetSafeHwnd());
    app_.SetBusy(0);
    QueryMissingSims();
    UpdateControls();
}

// The component lets go of the dial or connection, and the program is free for other work. A
// connection found up when the window opened still reports to the window that made it: the next
// dial reports here (a closed window binds the component when it opens next).
void DlgDial::EndDial() {
    dialer_.HangUp();
    dialing_ = false;
    connected_ = 0;
    app_.SetBusy(0);
    if (GetSafeHwnd() != nullptr) {
        BindDialComponent();
    }
}

void DlgDial::EndLostConnection() {
    EndDial();
    if (GetSafeHwnd() != nullptr) {
        UpdateDialButtonText();
        QueryMissingSims();
        UpdateControls();
    }
}

// The component's report of the end goes to the window that dialled, and a real dial reports no
// end once connected: the component is asked. A hang-up of the user's own is the worker's.
void DlgDial::WatchConnection() {
    if (connected_ != 1 || worker_.IsRunning()) {
        return;
    }
    int connected = 0;
    if (dialer_.IsEntryConnected(entryName_, &connected) != 0 || connected != 0) {
        return;
    }
    app_.WriteProcessLog(kStatusLogPrefix + CHobrineClient::GetStateText(kDialStateDisconnected));
    if (GetSafeHwnd() != nullptr) {
        ShowState(Text(DialStateTextId(kDialStateDisconnected)));
    }
    EndLostConnection();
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

// The modem that carried the connection or the dial is gone: it is hung up. A running set-up is
// aborted and ends as a failed dial.
LRESULT DlgDial::OnPhoneLost(WPARAM, LPARAM) {
    simReady_ = 0;
    app_.AbortOperation();
    if (connected_ == 1 || (dialing_ && !worker_.IsRunning())) {
        EndDial();
        ShowState(L"");
        UpdateDialButtonText();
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
