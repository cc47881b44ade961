// DlgDial: the dial-up window. It sets up a GPRS connection through the phone's modem and ends
// it again: the user chooses the SIM (the window asks the phone which SIMs it holds), and Dial
// has the engine prepare the phone (SIM, packet context with the APN, the operator's extra
// commands) before the dial-up component Hobrine dials the connection entry. The component
// reports the dial's states to the window as they come; the button then reads Hangup.
//
//     DlgDial dial(app, texts);      // a member of the main window, themed "DialDlg" by it
//     dial.DoModal(main);
//
// The phone's set-up, the SIM query (an operation of the engine, so that a phone pulled meanwhile
// aborts it) and the component's dial run on the window's worker, one at a time; every message
// box and every change of a control happens on the window's own thread. From Dial until the dial
// has ended, and while a connection is up, the engine stays busy (the modem carries the
// connection, no phone operation may run; the SIMs are asked for only when no connection is up).
// Every end of a dial is hung up, since the component keeps a dial until then: a failure, the
// disconnected state, the phone's removal, the window closed while the dial is under way.
//
// A connection outlives the window and the program, as Windows keeps a dial-up connection: closed
// while connected, the window leaves the connection up and the engine busy. The program takes up
// a connection that an earlier run left up (TakeUpConnectionOfEarlierRun) before it checks the
// phone, so that the window shows it with Hangup. The main window asks WatchConnection every
// second, the window open or not: a connection that ended from the other side (the component
// reports nothing once connected) is hung up then, so that the component lets go of it, the next
// dial goes through at once and the phone is free again.
//
// Hanging up waits until the connection is released, which may take seconds: it runs on a thread
// of its own (CDialHangUp) that outlives the window and reports its end to the main window, which
// hands it back here (OnHangUpEnded). The windows say meanwhile that the connection is being hung
// up, and nothing the window does waits for it: the controls that would call the component are
// off while its hang-up call is out. A hang-up that failed, or that has not ended within its bound
// (kHangUpBoundMs; the main window's timer calls OnHangUpOverdue), is told to the user and leaves
// the connection as it is: Hangup is offered again, and the engine stays busy. One that ended
// frees the phone, which the main window then checks again as after a start (kWmDialUseChanged),
// its SIMs asked for once it answers.
#pragma once

#include "DialHangUp.h"
#include "HobrineClient.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeWnd.h"
#include "ui/Controls.h"

#include <string>
#include <vector>

class DlgDial : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    // Posted to the main window when what the dial-up connection does with the phone changed;
    // wParam kPortReleased once a hang-up has freed the phone's port, else kUseChanged.
    static constexpr UINT kWmDialUseChanged = WM_APP + 0x230;
    static constexpr WPARAM kUseChanged = 0;
    static constexpr WPARAM kPortReleased = 1;
    // The main window's timer of a hang-up's bound.
    static constexpr UINT_PTR kHangUpBoundTimerId = 3002;

    // What the take-up of an earlier run's connection found.
    enum class TakeUp { kNothing, kTakenUp, kUnknown };

    DlgDial(CTavikApp& app, CPelvarostClient& texts);

    // True while a connection is up and not being hung up (the engine is busy then).
    bool IsConnectionUp() const { return connected_ == 1 && !hangingUp_; }
    // True from the start of a hang-up until it ended or its bound passed.
    bool IsHangingUp() const { return hangingUp_; }
    // UI thread, at the program's start: a connection over the entry that is up already is this
    // window's, and the engine busy until it has ended; one the other side ended, which still
    // holds the port, is hung up first. kUnknown when the component could not tell (the caller
    // asks again).
    TakeUp TakeUpConnectionOfEarlierRun();
    // UI thread, open or not: a connection the component no longer reports connected is hung
    // up and the engine freed; the window, when open, shows it. A failed query is no end.
    void WatchConnection();
    // The main window's handler of the hang-up's end (kWmWorkerEnded, posted to it).
    void OnHangUpEnded();
    // The main window's handler of the bound's timer: a hang-up still under way has failed for
    // the user.
    void OnHangUpOverdue();
    // The program ends while connected and the user chose to hang up: the hang-up runs on.
    void HangUpBeforeExit();
    // At the program's end: waits for a hang-up under way, serving sent messages, but never past
    // its bound; a hang-up that has not returned then goes on alone.
    void WaitForHangUpAtExit();

protected:
    BOOL OnInitDialog() override;
    // The component's notification comes with the message id it reports at run time.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter only puts the focus on the window.
    void OnOK() override;
    // Escape closes, unless the worker runs (the close box is off then too).
    void OnCancel() override;

private:
    // The process log's lines of the component's reports.
    static constexpr wchar_t kStatusLogPrefix[] = L"Dial Status: ";
    static constexpr wchar_t kErrorLogPrefix[] = L"Dial Error: ";

    enum Operation { kConnect, kQuerySims };
    // Why a hang-up runs, which says what its end does: the user's own hang-up that failed leaves
    // the connection up; every other end of a dial or a connection leaves the window idle.
    enum class HangUpReason { kUser, kDialEnded, kConnectionEnded, kExit };
    // What the connect work hands to the component, taken on the window's thread.
    struct DialRequest {
        std::wstring connection;
        std::wstring number;
        std::wstring userId;
        std::wstring password;
    };
    // What the worker hands back; read by the window's thread after the worker has ended.
    struct WorkDone {
        Operation operation = kQuerySims;
        int result = 0;
        std::vector<int> sims; // the SIMs found, 1 and 2
    };

    // ---- State and texts (DlgDial.cpp) ----
    void InitDialState();
    void BindDialComponent();
    void LoadThemes();
    void ReloadTexts();
    void UpdateDialButtonText();
    void UpdateControls();
    void ShowState(const std::wstring& text);

    // ---- Commands (DlgDial.cpp) ----
    void OnDial();
    void OnEdit();
    void OnSettings();
    void OnSimChanged();
    // A stored password that can no longer be read is asked for before dialling; false when
    // the user gave none.
    bool EnsurePassword();

    // ---- The worker (DialWork.cpp) ----
    void StartConnect();
    // Starts the SIM query when the SIMs are not known and nothing holds the phone's port.
    void QueryMissingSims();
    // On the worker thread.
    int Connect(const DialRequest& request);
    std::vector<int> QuerySims(int& result);
    // Back on the window's thread.
    LRESULT OnWorkerEnded(WPARAM, LPARAM);
    void ShowSims(const std::vector<int>& sims);

    // ---- Hanging up (DlgDialHangUp.cpp) ----
    // Nothing while a hang-up runs already. A hang-up call still out from one that passed its
    // bound is waited for again, not made twice.
    void StartHangUp(HangUpReason reason);
    // The hang-up freed the port: the window idle, and the phone checked again.
    void OnConnectionReleased();
    // A hang-up that failed (result) or did not end in time (0): told, the connection left up.
    void OnHangUpFailed(int result);
    // A connection that ended from the other side: hung up, and the window ready to dial again.
    void EndLostConnection();
    void TellMainWindow(WPARAM change);
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }

    // ---- The component's reports and the main window's notices (DialWork.cpp) ----
    LRESULT OnDialEvent(WPARAM state, LPARAM error);
    void OnConnected();
    void OnDisconnected();
    // A failed dial, or one that failed later: "Connection fail.", and the window idle again once
    // the component has let go of the dial it holds (hangUp: it holds one).
    void FailDial(bool hangUp);
    // No dial and no connection: the engine freed, the window ready to dial again. The SIMs
    // are asked for when unknown, unless the phone is to be checked first.
    void BackToIdle(bool querySims = true);
    LRESULT OnPhoneConnected(WPARAM, LPARAM);
    LRESULT OnPhoneLost(WPARAM, LPARAM);
    LRESULT OnBusyChanged(WPARAM, LPARAM);
    LRESULT OnRestore(WPARAM, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    std::wstring Text(int id) { return texts_.GetText(id); }

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CThemeButton dialButton_;
    CThemeWnd connectionsLabel_;
    CComboBox connections_;
    CThemeButton editButton_;
    CThemeButton settingsButton_;
    CComboBox sims_;
    CThemeWnd simLabel_;
    CThemeWnd stateLine_;
    CHobrineClient dialer_;
    // 1 while a dial-up connection is up.
    int connected_ = 0;
    // From Dial until the dial has connected or ended.
    bool dialing_ = false;
    // The window message with which the component reports; 0 while it has none.
    UINT notifyMessage_ = 0;
    std::wstring entryName_;
    // 1 when the SIM list holds at least one SIM.
    int simReady_ = 0;
    // Destroyed before the component client, which both threads use.
    CPageWorker worker_;
    WorkDone done_;
    HangUpReason hangUpReason_ = HangUpReason::kUser;
    // The hang-up ends a dial or a connection for which the engine is busy.
    bool hangUpHoldsEngine_ = false;
    // From a hang-up's start until it ended or its bound passed.
    bool hangingUp_ = false;
    // The state line's text.
    std::wstring shownState_;
    // When the bound of the hang-up under way passes (GetTickCount64).
    ULONGLONG hangUpDeadline_ = 0;
    // What the state line said before the hang-up: a failed dial's reason stays in sight.
    std::wstring stateBeforeHangUp_;
    CDialHangUp hangUp_;
};
