// DlgDial: the dial-up window. It sets up a GPRS connection through the phone's modem and ends
// it again: the user chooses the SIM (the window asks the phone which SIMs it holds), and Dial
// has the engine prepare the phone (SIM, packet context with the APN, the operator's extra
// commands) before the dial-up component Hobrine dials the connection entry. The component
// reports the dial's states to the window as they come; the button then reads Hangup.
//
//     DlgDial dial(app, texts);      // a member of the main window, themed "DialDlg" by it
//     dial.DoModal(main);
//
// The phone's set-up, the SIM query and the component's dial and hang-up run on the window's
// worker, one at a time; every message box and every change of a control happens on the
// window's own thread once the worker has ended. From Dial until the dial has ended, and while a
// connection is up, the engine stays busy (the modem carries the connection, no phone operation
// may run; the SIMs are asked for only when no connection is up). Every end of a dial is hung up,
// since the component keeps a dial until then: a failure, the disconnected state, the phone's
// removal, and the window closed while the dial is under way.
//
// A connection outlives the window: closed while connected, the window leaves the connection up
// and the engine busy, and the main window then asks WatchConnection every second until the
// connection has ended. A connection that ended meanwhile (the other side hung up) is hung up
// there, or when the window opens again, before anything else, so the component lets go of it
// and the next dial goes through at once.
#pragma once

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
    DlgDial(CTavikApp& app, CPelvarostClient& texts);

    // True while a connection made here is up (the engine is busy then).
    bool IsConnectionUp() const { return connected_ == 1; }
    // UI thread, open or not: a connection the component no longer reports connected is hung
    // up and the engine freed; the window, when open, shows it.
    void WatchConnection();

protected:
    BOOL OnInitDialog() override;
    // The component's notification comes with the message id it reports at run time.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter only puts the focus on the window.
    void OnOK() override;
    // Escape closes, unless the worker runs (the close box is off then too).
    void OnCancel() override;

private:
    enum Operation { kConnect, kHangUp, kQuerySims };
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
    // False when it did not start (another work runs, or no thread could be made).
    bool StartWorker(Operation operation, DialRequest request = {});
    void StartConnect();
    void StartHangUp();
    // On the worker thread.
    WorkDone RunOperation(Operation operation, const DialRequest& request);
    int Connect(const DialRequest& request);
    std::vector<int> QuerySims(int& result);
    // Back on the window's thread.
    LRESULT OnWorkerEnded(WPARAM, LPARAM);
    void EndConnect(int result);
    void EndHangUp(int result);
    void ShowSims(const std::vector<int>& sims);
    // Starts the SIM query when the SIMs are not known and no connection is up.
    void QueryMissingSims();

    // ---- The component's reports and the main window's notices (DialWork.cpp) ----
    LRESULT OnDialEvent(WPARAM state, LPARAM error);
    void OnDialError(int errorCode);
    void OnConnected();
    void OnDisconnected();
    // A failed dial, or one that failed later: back to the idle state with "Connection fail.".
    void ReturnToIdleAfterFailure();
    // Hangs up a dial or connection that ends without a failure to report, and frees the engine.
    void EndDial();
    // A connection that ended from the other side: hung up, and the window ready to dial again.
    void EndLostConnection();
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
    CPageWorker worker_;
    WorkDone done_;
};
