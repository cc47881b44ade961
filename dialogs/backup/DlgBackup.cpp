#include "DlgBackup.h"

#include "BackupResource.h"
#include "DialogLook.h"
#include "EngineMessages.h"
#include "FileChoice.h"
#include "PageMessages.h"
#include "PageOperation.h"
#include "PathUtil.h"
#include "PromptRecords.h"
#include "ThemeStyle.h"
#include "WindowQuestion.h"
#include "WindowTextIds.h"
#include "ui/MessageBox.h"

#include <windowsx.h>

#include <utility>

namespace {

constexpr wchar_t kActionButtonTheme[] = L"BackupDlg/Button_Action";
constexpr wchar_t kBackupButtonTheme[] = L"BackupDlg/Button_Backup";
constexpr wchar_t kRestoreButtonTheme[] = L"BackupDlg/Button_Restore";
constexpr wchar_t kOpenButtonTheme[] = L"BackupDlg/Button_OpenFile";
constexpr wchar_t kFileLabelTheme[] = L"BackupDlg/CWnd_FileName";

constexpr wchar_t kBackupExtension[] = L"qzd";

// Rows a little higher than the tree's own, for the check boxes to stand apart.
constexpr int kExtraItemHeight = 4;

// The controls only one mode shows.
constexpr int kBackupModeControls[] = {IDC_BACKUP_BACKUP};
constexpr int kRestoreModeControls[] = {IDC_BACKUP_RESTORE, IDC_BACKUP_OPEN, IDC_BACKUP_FILE_LABEL,
                                        IDC_BACKUP_FILE_NAME};

std::wstring BackupFilter(CPelvarostClient& texts) {
    return FilterText({{kStrBackupFileType, kDataFilePattern}, kAllFilesType}, texts);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgBackup, CThemeDialog)
    on::Command(IDC_BACKUP_BACKUP, &DlgBackup::OnStart),
    on::Command(IDC_BACKUP_RESTORE, &DlgBackup::OnStart),
    on::Command(IDC_BACKUP_ACTION, &DlgBackup::OnStart),
    on::Command(IDC_BACKUP_OPEN, &DlgBackup::OnOpen),
    on::Notify(IDC_BACKUP_TREE, NM_CLICK, &DlgBackup::OnTreeClick),
    on::Notify(IDC_BACKUP_TREE, NM_DBLCLK, &DlgBackup::OnTreeClick),
    on::Notify(IDC_BACKUP_TREE, TVN_KEYDOWN, &DlgBackup::OnTreeKeyDown),
    on::Message(kWmCheckChanged, &DlgBackup::OnCheckChanged),
    on::Message(WM_CLOSE, &DlgBackup::OnClose),
    on::Message(kWmPhoneConnected, &DlgBackup::OnStateNotice),
    on::Message(kWmPhoneLost, &DlgBackup::OnStateNotice),
    on::Message(kWmUiEnabled, &DlgBackup::OnStateNotice),
    on::Message(kWmUiDisabled, &DlgBackup::OnStateNotice),
    on::Message(kWmAnotherInstance, &DlgBackup::OnAnotherInstance),
    on::Message(kWmWorkerEnded, &DlgBackup::OnWorkerEnded),
END_MESSAGE_MAP()
// clang-format on

DlgBackup::DlgBackup(CTavikApp& app, CPelvarostClient& texts)
    : CThemeDialog(IDD_BACKUP), app_(app), texts_(texts) {}

void DlgBackup::SetMode(int mode) {
    mode_ = mode == kRestoreMode ? kRestoreMode : kBackupMode;
}

BOOL DlgBackup::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    HWND page = GetSafeHwnd();
    SetProgramSmallIcon(page);
    action_.SubclassButton(IDC_BACKUP_ACTION, page);
    backup_.SubclassButton(IDC_BACKUP_BACKUP, page);
    restore_.SubclassButton(IDC_BACKUP_RESTORE, page);
    open_.SubclassButton(IDC_BACKUP_OPEN, page);
    fileLabel_.SubclassDlgItem(IDC_BACKUP_FILE_LABEL, page);
    LoadThemes();
    ApplyMode();
    ShowFileName();
    SetUpTree();
    FillTree();
    UpdateButtons();
    return TRUE;
}

void DlgBackup::LoadThemes() {
    action_.LoadTheme(ThemeStyle(kActionButtonTheme));
    backup_.LoadTheme(ThemeStyle(kBackupButtonTheme));
    restore_.LoadTheme(ThemeStyle(kRestoreButtonTheme));
    open_.LoadTheme(ThemeStyle(kOpenButtonTheme));
    fileLabel_.LoadTheme(ThemeStyle(kFileLabelTheme));
}

void DlgBackup::ApplyMode() {
    HWND page = GetSafeHwnd();
    const bool restoring = mode_ == kRestoreMode;
    if (restoring) {
        SetWindowTextW(page, Text(kStrRestore).c_str());
        SetWindowTextW(restore_.GetSafeHwnd(), Text(kStrRestore).c_str());
        SetWindowTextW(open_.GetSafeHwnd(), Text(kStrSelectFile).c_str());
        SetWindowTextW(fileLabel_.GetSafeHwnd(), Text(kStrFileNameLabel).c_str());
    } else {
        SetWindowTextW(page, Text(kStrBackup).c_str());
        SetWindowTextW(backup_.GetSafeHwnd(), Text(kStrBackup).c_str());
    }
    for (int id : kBackupModeControls) {
        ShowWindow(GetDlgItem(page, id), restoring ? SW_HIDE : SW_SHOW);
    }
    for (int id : kRestoreModeControls) {
        ShowWindow(GetDlgItem(page, id), restoring ? SW_SHOW : SW_HIDE);
    }
}

void DlgBackup::ShowFileName() {
    SetDlgItemTextW(GetSafeHwnd(), IDC_BACKUP_FILE_NAME, GetFileName(restorePath_).c_str());
}

void DlgBackup::SetUpTree() {
    tree_.SubclassDlgItem(IDC_BACKUP_TREE, GetSafeHwnd());
    tree_.ShowStatusBar(false);
    ShowWindow(tree_.GetHeaderCtrl().GetSafeHwnd(), SW_HIDE);
    RECT client{};
    GetClientRect(tree_.GetSafeHwnd(), &client);
    tree_.InsertColumn(0, Text(kStrBackupItems), HDF_LEFT,
                       client.right - GetSystemMetrics(SM_CXVSCROLL));
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    HWND window = tree.GetSafeHwnd();
    // Check boxes are given after the tree exists and before it has items, as the system asks.
    SetWindowLongPtrW(window, GWL_STYLE,
                      GetWindowLongPtrW(window, GWL_STYLE) | TVS_CHECKBOXES | TVS_HASBUTTONS |
                          TVS_HASLINES | TVS_LINESATROOT);
    tree.SetItemHeight(tree.GetItemHeight() + kExtraItemHeight);
}

void DlgBackup::FillTree() {
    AddGroup(kStrPhoneBook, kChoicePbMe);
    AddGroup(kStrSms, kChoiceSmsMe);
    AddChoice(kChoiceCallHistory, kStrCallHistory, TVI_ROOT);
    AddChoice(kChoiceCalendar, kStrCalendar, TVI_ROOT);
    AddChoice(kChoiceTodo, kStrToDoList, TVI_ROOT);
    AddChoice(kChoiceNotepad, kStrNotepad, TVI_ROOT);
    CheckAllItems();
}

// The item of a choice whose storages the phone type has any of.
HTREEITEM DlgBackup::AddChoice(BackupChoice choice, int textId, HTREEITEM parent) {
    for (StorageIndex storage : StoragesOfChoice(choice)) {
        if (app_.IsListSupported(storage) == 1) {
            items_[choice] = tree_.GetTreeCtrl().InsertItem(Text(textId), parent);
            return items_[choice];
        }
    }
    return nullptr;
}

// A parent with its ME, SIM1 and SIM2 children, which are the three choices from first on.
void DlgBackup::AddGroup(int textId, BackupChoice first) {
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    HTREEITEM parent = nullptr;
    for (int i = 0; i < 3; ++i) {
        const auto choice = static_cast<BackupChoice>(first + i);
        if (app_.IsListSupported(StoragesOfChoice(choice).front()) != 1) {
            continue;
        }
        if (!parent) {
            parent = tree.InsertItem(Text(textId));
        }
        AddChoice(choice, kStorageNames[i], parent);
    }
    if (parent) {
        tree.Expand(parent, TVE_EXPAND);
    }
}

void DlgBackup::CheckAllItems() {
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.GetSafeHwnd(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (; item; item = tree.GetItemInTreeOrder(item, CCustomTreeChildCtrl::kNextInTreeOrder)) {
        tree.SetCheck(item, true);
    }
}

BackupChoices DlgBackup::ReadChoices() {
    BackupChoices choices{};
    for (int choice = 0; choice < kChoiceCount; ++choice) {
        choices[choice] = items_[choice] && tree_.GetTreeCtrl().GetCheck(items_[choice]);
    }
    return choices;
}

// Backup and restore need an idle program and the phone (no operation, no dial-up connection),
// restore also its file; closing needs only that no operation of the window runs. Flags of other
// values leave the buttons as they are.
void DlgBackup::UpdateButtons() {
    const int uiEnabled = app_.IsUiEnabled();
    const int connected = app_.IsPhoneConnected();
    if ((uiEnabled != 0 && uiEnabled != 1) || (connected != 0 && connected != 1)) {
        return;
    }
    const bool idle = uiEnabled == 1 && !worker_.IsRunning();
    const bool ready = idle && connected == 1;
    EnableWindow(backup_.GetSafeHwnd(), ready);
    EnableWindow(restore_.GetSafeHwnd(),
                 ready && !restorePath_.empty() && PathExists(restorePath_));
    EnableWindow(action_.GetSafeHwnd(), ready);
    EnableCloseButton(app_.IsOperationRunning() == 0 && !worker_.IsRunning());
}

void DlgBackup::OnStart() {
    if (worker_.IsRunning()) {
        return;
    }
    const BackupChoices choices = ReadChoices();
    if (mode_ == kRestoreMode) {
        StartRestore(choices);
    } else {
        StartBackup(choices);
    }
    UpdateButtons();
}

// The file dialog runs on the page's worker: the system dialog's own work, above all when it
// is answered and torn down, would otherwise hold the page's thread. The page stays busy for
// closing and its buttons meanwhile, and the backup starts once that worker has ended.
void DlgBackup::StartBackup(const BackupChoices& choices) {
    if (!ConfirmEmptyingRecordLists(app_, texts_, GetSafeHwnd(), Text(kStrBackupClearsEditors))) {
        return;
    }
    SYSTEMTIME today{};
    GetLocalTime(&today);
    chosenBackup_.reset();
    const bool choosing = worker_.Start(
        GetSafeHwnd(),
        [this, page = GetSafeHwnd(), choices, name = DefaultBackupName(today),
         filter = BackupFilter(texts_)] {
            const FileDialogSpec spec{FileDialogSpec::kSave, kBackupExtension, name.c_str(),
                                      filter.c_str()};
            if (const std::optional<FileChoice> file = ChooseFile(page, spec)) {
                chosenBackup_ = ChosenBackup{choices, file->path};
            }
        });
    // The progress window is made while the file dialog opens on the worker: the page is
    // disabled then and nobody waits for it, where at the backup's start the user would.
    if (choosing) {
        choosingFile_ = true;
        app_.CreateProgressDialog(GetSafeHwnd());
    }
}

void DlgBackup::StartChosenBackup() {
    CTavikApp& app = app_;
    StartPageOperationInMadeProgress(
        app_, worker_, GetSafeHwnd(),
        [&app, choices = chosenBackup_->choices, path = chosenBackup_->path] {
            return BackupPhone(app, choices, path);
        });
    chosenBackup_.reset();
}

void DlgBackup::StartRestore(const BackupChoices& choices) {
    if (!PathExists(restorePath_)) {
        ShowMessageBox(Text(kStrNoBackupFile), MB_OK | MB_ICONINFORMATION, GetSafeHwnd());
        UpdateButtons();
        return;
    }
    if (!ConfirmEmptyingRecordLists(app_, texts_, GetSafeHwnd(), Text(kStrBackupClearsEditors))) {
        return;
    }
    // A restore offers to keep the write rule for all its storages, and never clears a storage
    // on an editor's earlier request.
    app_.GetWritePrompt().Prompt.OfferRemember = 1;
    app_.ClearStorageRequest() = 0;
    CTavikApp& app = app_;
    StartPageOperation(app_, worker_, GetSafeHwnd(), [&app, choices, path = restorePath_] {
        return RestorePhone(app, choices, path);
    });
}

void DlgBackup::OnOpen() {
    const std::wstring filter = BackupFilter(texts_);
    const FileDialogSpec spec{FileDialogSpec::kOpen, kBackupExtension, restorePath_.c_str(),
                              filter.c_str()};
    if (const std::optional<FileChoice> file = ChooseFile(GetSafeHwnd(), spec)) {
        restorePath_ = file->path;
        ShowFileName();
    }
    UpdateButtons();
}

// The tree ticks or unticks the item itself once the click (or a quick second one) is handled;
// its children follow it after that.
LRESULT DlgBackup::OnTreeClick(NMHDR&) {
    const DWORD position = GetMessagePos();
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(tree_.GetSafeHwnd(), &point);
    const CColumnTreeCtrl::HitTestResult hit = tree_.HitTest(point);
    if (hit.item && (hit.flags & TVHT_ONITEMSTATEICON) != 0) {
        PostMessageW(GetSafeHwnd(), kWmCheckChanged, 0, reinterpret_cast<LPARAM>(hit.item));
    }
    return 0;
}

LRESULT DlgBackup::OnTreeKeyDown(NMHDR& header) {
    if (reinterpret_cast<NMTVKEYDOWN&>(header).wVKey == VK_SPACE) {
        PostMessageW(GetSafeHwnd(), kWmCheckChanged, 0,
                     reinterpret_cast<LPARAM>(tree_.GetTreeCtrl().GetSelectedItem()));
    }
    return 0;
}

LRESULT DlgBackup::OnCheckChanged(WPARAM, LPARAM itemParameter) {
    auto item = reinterpret_cast<HTREEITEM>(itemParameter);
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    if (!item) {
        return 0;
    }
    const bool checked = tree.GetCheck(item);
    const HTREEITEM last = tree.GetItemInTreeOrder(item, CCustomTreeChildCtrl::kLastDescendant);
    for (HTREEITEM descendant = item; descendant && descendant != last;) {
        descendant = tree.GetItemInTreeOrder(descendant, CCustomTreeChildCtrl::kNextInTreeOrder);
        if (descendant) {
            tree.SetCheck(descendant, checked);
        }
    }
    return 0;
}

// Enter and Escape never close the page; the close box and the system menu do.
void DlgBackup::OnOK() {
    SetFocus(GetSafeHwnd());
}

void DlgBackup::OnCancel() {
    SetFocus(GetSafeHwnd());
}

LRESULT DlgBackup::OnClose(WPARAM, LPARAM) {
    if (close_.Request(app_, worker_.IsRunning())) {
        EndDialog(IDCANCEL);
    }
    return 0;
}

LRESULT DlgBackup::OnStateNotice(WPARAM, LPARAM) {
    UpdateButtons();
    return 0;
}

LRESULT DlgBackup::OnAnotherInstance(WPARAM, LPARAM) {
    if (IsIconic(GetSafeHwnd())) {
        ShowWindow(GetSafeHwnd(), SW_RESTORE);
    }
    return 0;
}

LRESULT DlgBackup::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    const bool choseFile = std::exchange(choosingFile_, false);
    const bool closing = close_.TakePending();
    if (choseFile && (closing || !chosenBackup_)) {
        // The backup does not start: its progress window was never shown.
        app_.DiscardProgressDialog();
        chosenBackup_.reset();
    }
    if (closing) {
        EndDialog(IDCANCEL);
        return 0;
    }
    if (chosenBackup_) {
        StartChosenBackup();
    }
    UpdateButtons();
    return 0;
}
