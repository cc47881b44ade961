// DlgMainEditor: the editor window, in which the user edits the phone's data. The main window
// chooses the data kind (SelectPage) and runs it modally; it holds the record pages in its tab
// control, shows only the tabs of the chosen kind (the organizer: calendar, to-do list and
// notepad together), passes the connection and busy notices on to its pages, and closes with its
// Exit button, the close box or Escape.
//
// While an operation of its pages runs the window does not close: Exit and the close box are
// disabled, and Escape and Alt+F4 do nothing (only the progress window's Abort, which asks first,
// ends an operation early). A close that comes as a worker is still ending waits for it, so no
// page is destroyed under its worker (CDeferredClose). A dial-up connection, which keeps the
// phone's commands off, never keeps the window open.
//
// The window gives a tab to every kind whose storages the phone supports.
#pragma once

#include "DeferredClose.h"
#include "DialogLayout.h"
#include "DlgChEditor.h"
#include "DlgPbEditor.h"
#include "DlgSmsEditor.h"
#include "OrganizerPages.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeTabCtrl.h"

#include <array>

class DlgMainEditor : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgMainEditor(CTavikApp& app, CPelvarostClient& texts);

    // Called before the window runs: the page (data kind) to open on. The engine's page flags
    // mark the kinds not chosen.
    void SelectPage(int page);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter presses Exit; Escape closes as the close box does.
    void OnOK() override { RequestClose(0); }
    void OnCancel() override { RequestClose(IDCANCEL); }

private:
    void AddPages();
    void ShowChosenTabs();
    void UpdateCloseState();
    bool AnyWorkerRunning() const;
    void RequestClose(int result);
    // Posted (handled after the current message) or sent (handled at once) to each page.
    void PassToPages(UINT message, WPARAM wParam, LPARAM lParam, bool post);

    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnSizing(WPARAM edge, LPARAM rect);
    LRESULT OnPhoneConnected(WPARAM wParam, LPARAM lParam);
    LRESULT OnPhoneLost(WPARAM wParam, LPARAM lParam);
    LRESULT OnUiEnabled(WPARAM wParam, LPARAM lParam);
    LRESULT OnUiDisabled(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnotherInstance(WPARAM, LPARAM);
    LRESULT OnPageWorkerEnded(WPARAM, LPARAM);

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CThemeTabCtrl tabs_;
    CThemeButton exit_;
    DlgPbEditor phoneBook_;
    DlgSmsEditor sms_;
    DlgChEditor callHistory_;
    DlgCldEditor calendar_;
    DlgTdlEditor todo_;
    DlgNpEditor notepad_;
    // By data kind.
    std::array<CRecordPage*, kDataKindCount> pages_;
    CDialogLayout layout_;
    int selectedPage_ = kDataKindPb;
    std::array<int, kDataKindCount> tabSlots_{};
    CDeferredClose close_;
    int closeResult_ = 0;
};
