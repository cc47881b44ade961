// DlgSynchrony: the main window's page for synchronising the phone book and then the calendar
// with Outlook in one run. It tells what the run will do (each kind's direction and the Outlook
// folder chosen in the options) and starts the run on its worker with Start:
//
//     DlgSynchrony synchrony(app, texts);
//     synchrony.DoModal(mainWindow);
//
// The run reads the phone's phone book (memory ME) and calendar again and empties every record
// list of the editors first; while those lists hold records the page asks before it starts, so
// nothing the user changed in an editor and has not written or saved goes without a word.
//
// Start needs an idle program and a connected phone, Exit and the close box an idle program;
// the buttons follow the main window's notices (connected, lost, UI enabled, busy). Enter and
// Escape never close the page. A close that comes while the run goes on (from the system)
// aborts the run and the page ends after its worker.
#pragma once

#include "AppSetting.h"
#include "DeferredClose.h"
#include "DialogLayout.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"

#include <functional>
#include <string>

class DlgSynchrony : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgSynchrony(CTavikApp& app, CPelvarostClient& texts);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ApplyTexts();
    void UpdateButtons();
    void OnStart();
    void OnExit();
    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnStateNotice(WPARAM, LPARAM);
    LRESULT OnAnotherInstance(WPARAM, LPARAM);
    LRESULT OnWorkerEnded(WPARAM, LPARAM);

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CThemeButton start_;
    CThemeButton exit_;
    CDialogLayout layout_;
    CPageWorker worker_;
    CDeferredClose close_;
};

// The page's account of the run: the invitation, then "Sync Direction" with a line (and the
// folder's name below it) for each kind whose folder is chosen and whose direction is known.
std::wstring SynchronySummary(const std::function<std::wstring(int)>& text,
                              const SyncSetting_s& phoneBook, const SyncSetting_s& calendar);
