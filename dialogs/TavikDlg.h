// CTavikDlg: the program's main window. Its buttons open the work windows (phone book, SMS,
// organizer, backup, restore, Outlook sync, dial-up, settings) and its status bar shows whether
// the phone is connected.
//
// It is also the user-interface end of the engine's messages (EngineMessages.h):
//   - one second after it opens it finds the phone's port and checks that the phone answers,
//     on a thread of its own so that the window never freezes meanwhile; until the check ends
//     no work window can be opened and USB notices wait for its result. The check waits while
//     the port is held: by an operation started meanwhile, or by a dial-up connection that an
//     earlier run left up (the dial-up window takes it up as the window opens, and the check
//     follows its end);
//   - the dial-up window's connection is watched every second, so that its end, from the other
//     side, frees the phone wherever the user is; closing the program while connected asks
//     whether to hang up first (the connection otherwise stays, as Windows keeps it); a hang-up
//     under way is waited for at the end, never past its bound. The status bar says when the
//     dial-up connection holds the phone, and a hang-up that frees it has the phone checked again
//     as after a start, tried again for a while (the port may be let go of a moment later);
//   - USB arrival and removal of the phone (through CPortWatcher) connect and disconnect it;
//     a removal names a port, and only the phone's own port disconnects it;
//   - the questions of worker threads are shown here, modal to the window in front, answered,
//     and the worker released; a question whose operation ended meanwhile is closed
//     (TavikDlgQuestions.cpp);
//   - busy, prompt, restore and language notices are passed on to the four member windows
//     (editor, backup, synchrony, dial-up) that are open.
#pragma once

#include "DlgBackup.h"
#include "DlgConnection.h"
#include "DlgDial.h"
#include "DlgMainEditor.h"
#include "DlgOptions.h"
#include "DlgSynchrony.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "PortWatcher.h"
#include "SingleInstApp.h"
#include "TavikApp.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeStatusBar.h"
#include "ui/UiHandles.h"

#include <commctrl.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CTavikDlg : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    // instance is told the main window, so that a later start of the program reaches it.
    CTavikDlg(CTavikApp& app, CPelvarostClient& texts, CSingleInstApp& instance,
              PortRegistry ports = {});
    ~CTavikDlg() override;

    // The menu of the window's commands (menu 129), in the selected language.
    HMENU GetCommandMenu() const { return commandMenu_.get(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    // Enter and Escape do not close the program; the close box and the system menu do.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // The member windows, in the order notices are passed on.
    enum Member { kEditor, kBackup, kSynchrony, kDial, kMemberCount };
    // The buttons of the window, in the order of their theme keys and texts.
    static constexpr int kButtonCount = 9;
    // The first connection comes from this timer, a second after the window opened.
    static constexpr UINT_PTR kConnectTimerId = 3000;
    // The alive check of the first connection has ended (aliveCheckResult_).
    static constexpr UINT kWmAliveChecked = WM_APP + 1;
    // Posted as a work window that talks to the phone opens while a dial-up connection holds the
    // phone's port: the window, once shown, says why nothing in it reaches the phone.
    static constexpr UINT kWmTellPortHeld = WM_APP + 2;
    // Posted as the window opens: the dial-up window takes up a connection an earlier run left up.
    static constexpr UINT kWmTakeUpDialConnection = WM_APP + 3;

    // Buttons and commands (TavikDlg.cpp).
    void OnPhoneBook();
    void OnSms();
    void OnCallHistory();
    void OnOrganizer();
    void OnBackup();
    void OnRestore();
    void OnSync();
    void OnDial();
    void OnOptions();
    void OnConnectionSettings();
    void OnAbout();
    // Hides the main window while the member runs modally.
    void RunMember(CDialog& member);
    // The same for a member that talks to the phone (editor, backup, synchrony). It opens also
    // while a dial-up connection holds the phone's port, with its phone commands off, and then
    // says at once why; Dial stays open to the user, to hang up.
    void RunPhoneMember(CThemeDialog& member);
    LRESULT OnTellPortHeld(WPARAM, LPARAM);
    LRESULT OnTakeUpDialConnection(WPARAM, LPARAM);
    void TakeUpDialConnectionOnce();
    // The dial-up window's hang-up, which may outlive that window, reports its end here.
    LRESULT OnDialHangUpEnded(WPARAM, LPARAM);
    // The dial-up connection's use of the phone changed (DlgDial::kWmDialUseChanged).
    LRESULT OnDialUseChanged(WPARAM change, LPARAM);

    // Window messages.
    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnContextMenu(WPARAM, LPARAM position);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM timerId, LPARAM);
    LRESULT OnAliveChecked(WPARAM, LPARAM);
    LRESULT OnUsbArrived(WPARAM comNumber, LPARAM);
    LRESULT OnUsbRemoved(WPARAM comNumber, LPARAM);
    LRESULT OnUiEnabled(WPARAM, LPARAM);
    LRESULT OnUiDisabled(WPARAM, LPARAM);
    // The questions of workers (TavikDlgQuestions.cpp); wParam: the question's ticket.
    LRESULT OnSyncConflict(WPARAM question, LPARAM);
    LRESULT OnWritePrompt(WPARAM question, LPARAM);
    LRESULT OnYesNoPrompt(WPARAM question, LPARAM);
    LRESULT OnQuestionWithdrawn(WPARAM question, LPARAM);
    // Shows the prompt of the worker's question while the worker waits for it, and stores the
    // answer the prompt ended with (storeAnswer) for that question alone.
    void AskForWorker(WPARAM question, CDialog& prompt, int cancelAnswer,
                      const std::function<void(INT_PTR)>& storeAnswer);
    LRESULT OnAnotherInstance(WPARAM, LPARAM);
    LRESULT OnPromptState(WPARAM state, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    void AddSystemMenuAbout();
    void AttachMenu();
    void CreateStatusBar();
    void BindButtons();
    void LoadSkin();
    void LoadTexts();
    void SetStatusText(const std::wstring& text);
    std::wstring ConnectionText() const;

    // The first connection: the port finder, then the alive check on its own thread
    // (TavikDlgPhone.cpp, with the USB notices). It waits while the phone's port is held.
    void OnConnectTimer();
    // The check again, a while after a hang-up freed the phone's port.
    void CheckPhoneAfterHangUp();
    // A check that did not find the phone: true when it is tried again (silently) instead.
    bool RetryPhoneCheck();
    void ConnectPhone();
    void EndAliveCheck();
    // The buttons that open a member window: the alive check and a member's work share the link.
    void EnableMemberButtons(BOOL enable);
    // A USB notice that came while the alive check ran; true when it was kept for later.
    bool KeepUsbNoticeForAfterCheck(UINT message, WPARAM comNumber);
    void ApplyUsbNoticesOfTheCheck();

    void SendToMembers(UINT message);
    void PostToMembers(UINT message);

    std::wstring Text(int id) const { return texts_.GetText(id); }
    HWND Item(int id) const { return GetDlgItem(GetSafeHwnd(), id); }

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CSingleInstApp& instance_;
    // The member windows.
    DlgMainEditor editor_;
    DlgBackup backup_{app_, texts_};
    DlgSynchrony synchrony_;
    DlgDial dial_;
    // In the order notices are passed on.
    std::array<CThemeDialog*, kMemberCount> members_;
    DlgOptions options_;
    DlgConnection connection_;
    CPortWatcher watcher_;
    std::array<CThemeButton, kButtonCount> buttons_;
    CThemeStatusBarCtrl statusBar_;
    // Menu 129: Settings (Connection, Options) and Help (About), shown on a right click.
    CMenu commandMenu_;
    int connectionType_ = kConnectionUsbCable;
    int connected_ = 0;
    int comNumber_ = 1;
    UINT_PTR connectTimer_ = 0;
    bool dialConnectionTakenUp_ = false;
    // How often the take-up of an earlier run's connection is still tried while its query fails.
    int takeUpTriesLeft_ = 0;
    // How often a check after a hang-up is still tried while it does not find the phone.
    int phoneCheckTriesLeft_ = 0;
    // The member window running modally, while one does.
    CThemeDialog* openMember_ = nullptr;
    HICON icon_ = nullptr;
    // The alive check's worker and its result, which the worker sets before it ends.
    int aliveCheckResult_ = kResultSuccess;
    CPageWorker aliveCheck_;
    // From the start of the alive check until its result has been shown and applied.
    bool checkingPhone_ = false;
    // USB notices (message, COM number) that came meanwhile, in their order.
    std::vector<std::pair<UINT, WPARAM>> usbNoticesDuringCheck_;
    // The worker's question on screen: its ticket, its prompt and the prompt's cancel answer.
    struct OpenQuestion {
        WPARAM ticket = 0;
        CDialog* prompt = nullptr;
        int cancelAnswer = 0;
    };
    OpenQuestion openQuestion_;
};
