// DlgBackup: the main window's page for backing up chosen storages of the phone into one data
// file and restoring them from such a file. The main window sets the mode from its Backup or
// Restore button and shows the page:
//
//     DlgBackup backup(app, texts);
//     backup.SetMode(kBackupMode);      // or kRestoreMode
//     backup.DoModal(mainWindow);
//
// The page lists the storages the phone type has in a tree with check boxes, all ticked; a
// parent ticks and unticks its children. Backup asks for the file to write (proposing
// "Backup_<yyyymmdd>.qzd"); restore takes the file chosen with Select. Before either starts, the
// page asks when the editors hold records (both empty the record lists), and restore tells when
// the file has gone meanwhile. The work runs on the page's worker (BackupWork.h); the page asks
// the user on its own thread, the work only through the engine. The backup's file dialog is the
// one exception: the page's worker runs it before the work, so that the system dialog's own work
// never holds the page; the progress window is made meanwhile.
//
// Backup and restore need an idle program and a connected phone, restore also an existing file;
// closing needs an idle program. The buttons follow the main window's notices. Enter never closes
// the page; a close that comes while the work goes on (from the system) aborts the work and the
// page ends after its worker.
#pragma once

#include "BackupWork.h"
#include "ColumnTreeCtrl.h"
#include "DeferredClose.h"
#include "PageWorker.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ThemeButton.h"
#include "ThemeDialog.h"
#include "ThemeWnd.h"

#include <array>
#include <optional>
#include <string>

constexpr int kBackupMode = 0;
constexpr int kRestoreMode = 1;

class DlgBackup : public CThemeDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgBackup(CTavikApp& app, CPelvarostClient& texts);

    // kBackupMode or kRestoreMode; any other value is backup. Before DoModal.
    void SetMode(int mode);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // A click or the space bar changed an item's check box; lParam: the item.
    static constexpr UINT kWmCheckChanged = WM_APP + 1;

    struct ChosenBackup {
        BackupChoices choices;
        std::wstring path;
    };

    void LoadThemes();
    void ApplyMode();
    void ShowFileName();
    void SetUpTree();
    // Parent items for phone book and SMS, one item for each other choice, each only for the
    // storages the phone type has.
    void FillTree();
    HTREEITEM AddChoice(BackupChoice choice, int textId, HTREEITEM parent);
    void AddGroup(int textId, BackupChoice first);
    void CheckAllItems();
    void UpdateButtons();
    BackupChoices ReadChoices();

    void OnStart();
    void StartBackup(const BackupChoices& choices);
    // After the file dialog's worker has ended with a chosen file.
    void StartChosenBackup();
    void StartRestore(const BackupChoices& choices);
    void OnOpen();
    LRESULT OnTreeClick(NMHDR& header);
    LRESULT OnTreeKeyDown(NMHDR& header);
    LRESULT OnCheckChanged(WPARAM, LPARAM item);
    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnStateNotice(WPARAM, LPARAM);
    LRESULT OnAnotherInstance(WPARAM, LPARAM);
    LRESULT OnWorkerEnded(WPARAM, LPARAM);

    std::wstring Text(int id) const { return texts_.GetText(id); }

    CTavikApp& app_;
    CPelvarostClient& texts_;
    CThemeButton action_;
    CThemeButton backup_;
    CThemeButton restore_;
    CThemeButton open_;
    CThemeWnd fileLabel_;
    CColumnTreeCtrl tree_;
    int mode_ = kBackupMode;
    // The tree's item of each choice; null for a choice the phone type lacks.
    std::array<HTREEITEM, kChoiceCount> items_{};
    std::wstring restorePath_;
    // Set by the file dialog's worker when the user chose a file; read on the page's thread only
    // once that worker has ended.
    std::optional<ChosenBackup> chosenBackup_;
    // The worker runs the file dialog, not the backup.
    bool choosingFile_ = false;
    CPageWorker worker_;
    CDeferredClose close_;
};
