// CRecordPage: set-up, tool bar, commands, grid refreshes and the worker's end.
#include "RecordPage.h"

#include "DataFile.h"
#include "EditorIds.h"
#include "WindowTextIds.h"
#include "EngineMessages.h"
#include "PageMessages.h"
#include "PageOperation.h"
#include "PageToolBar.h"
#include "RecordMenu.h"
#include "StringUtil.h"
#include "ThemeStyle.h"
#include "ToolBars.h"
#include "WindowQuestion.h"
#include "ui/MessageBox.h"
#include "ui/ToolBar.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The first-read question comes a second after the page opened.
constexpr UINT kFirstReadDelayMs = 1000;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CRecordPage, CThemeDialog)
    on::CommandRange(ID_PB_READ, ID_CLD_SYNC_OUTLOOK, &CRecordPage::OnToolBarCommand),
    on::Command(ID_RECORD_ADD, &CRecordPage::OnAdd),
    on::Command(ID_RECORD_EDIT, &CRecordPage::OnEdit),
    on::Command(ID_RECORD_DELETE_ROW, &CRecordPage::OnDeleteRow),
    on::Command(ID_RECORD_DELETE_SELECTION, &CRecordPage::OnDeleteSelection),
    on::Command(ID_RECORD_COPY, &CRecordPage::OnCopy),
    on::Command(ID_RECORD_PASTE, &CRecordPage::OnPaste),
    on::Command(ID_RECORD_MOVE_UP, &CRecordPage::OnMoveUp),
    on::Command(ID_RECORD_MOVE_DOWN, &CRecordPage::OnMoveDown),
    on::NotifyRange(IDC_EDITOR_FIRST_GRID, IDC_EDITOR_LAST_GRID, LVN_ENDLABELEDITW,
                    &CRecordPage::OnGridEndEdit),
    on::NotifyRange(0, 0xFFFF, TTN_NEEDTEXTW, &CRecordPage::OnToolTipText),
    on::Message(WM_CONTEXTMENU, &CRecordPage::OnContextMenu),
    on::Message(kWmRefreshGrid, &CRecordPage::OnRefreshGrid),
    on::Message(kWmFillGridStep, &CRecordPage::OnFillGridStep),
    on::Message(kWmPhoneConnected, &CRecordPage::OnStateMessage),
    on::Message(kWmPhoneLost, &CRecordPage::OnStateMessage),
    on::Message(kWmUiEnabled, &CRecordPage::OnStateMessage),
    on::Message(kWmUiDisabled, &CRecordPage::OnStateMessage),
    on::Message(kWmWorkerEnded, &CRecordPage::OnWorkerEnded),
    on::Message(WM_TIMER, &CRecordPage::OnTimer),
END_MESSAGE_MAP()
// clang-format on

PageCommandStates_s PageCommandStates(const PageCommandInput& input) {
    PageCommandStates_s states;
    if (!input.uiEnabled) {
        return states;
    }
    states.read = states.write = input.phoneConnected;
    states.importFile = true;
    states.exportFile = !input.exportNeedsRecords || input.shownCount >= 1;
    states.sync = input.phoneConnected && input.shownPosition == 0 && input.syncAvailable;
    return states;
}

CRecordPage::CRecordPage(const RecordPageSpec& spec, CTavikApp& app, CPelvarostClient& texts)
    : CThemeDialog(spec.templateId), spec_(spec), app_(app), texts_(texts) {
    CGridCtrl::RegisterWindowClass();
}

StorageIndex CRecordPage::StorageAt(int position) const {
    return StorageOfKind(spec_.kind, std::clamp(position, 0, spec_.storageCount - 1)).value();
}

std::wstring CRecordPage::LabelText(int nameId) const {
    return WithValues(Text(kStrLabelFormat), {Text(nameId)});
}

bool CRecordPage::IsStorageSupported(int position) const {
    return position >= 0 && position < spec_.storageCount &&
           app_.IsListSupported(StorageAt(position)) == 1;
}

// ---- Opening --------------------------------------------------------------------------------

BOOL CRecordPage::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    shown_ = 0;
    recordMenuAllowed_ = !FirstReadPending();
    CreateToolBar();
    InitGrids();
    InitControls();
    MoveBelowToolBar();
    AnchorChildren();
    SelectPosition(0);
    OnOpened();
    if (spec_.firstRead.questionText != 0) {
        SetTimer(GetSafeHwnd(), spec_.firstRead.timerId, kFirstReadDelayMs, nullptr);
    }
    return TRUE;
}

void CRecordPage::CreateToolBar() {
    toolBar_ = CreatePageToolBar(GetSafeHwnd(), IDC_EDITOR_TOOLBAR, spec_.toolBarResource,
                                 spec_.toolBarTheme);
}

void CRecordPage::MoveBelowToolBar() {
    MoveBelowBar(GetSafeHwnd(), toolBar_->GetSafeHwnd(),
                 {spec_.gridIds.begin(), spec_.gridIds.begin() + spec_.storageCount});
}

void CRecordPage::InitGrids() {
    HWND page = GetSafeHwnd();
    AppSetting_s settings;
    app_.GetOptions(settings);
    const bool filled = app_.IsPageActive(spec_.kind) == 1;
    const std::wstring theme = spec_.gridTheme ? ThemeStyle(spec_.gridTheme) : L"";
    for (int position = 0; position < spec_.storageCount; ++position) {
        CThemeGridCtrl& grid = grids_[position];
        grid.SubclassGrid(GetDlgItem(page, spec_.gridIds[position]));
        grid.SetTextLookup([this](int id) { return texts_.GetText(id); });
        // Below its last row the grid shows the page's paper, not the grey of an empty grid.
        grid.SetGridBkColor(GetSysColor(COLOR_WINDOW));
        SendMessageW(grid.GetSafeHwnd(), WM_SETFONT, SendMessageW(page, WM_GETFONT, 0, 0), FALSE);
        // The user's formats hold while the page lives: the options, where they change, open
        // only while no editor is open.
        grid.SetDateTimeFormat(settings.Formats.DateFormat, settings.Formats.TimeFormat);
        // A page the editor window did not open on stays empty until a refresh fills it.
        if (filled) {
            RebuildGrid(position);
        } else {
            grid.DeleteAllItems();
        }
        if (!theme.empty()) {
            grid.LoadTheme(theme);
        }
    }
}

// Grids and tool bar stretch with the page; the rest keeps its place.
void CRecordPage::AnchorChildren() {
    layout_.Attach(GetSafeHwnd());
    layout_.SetAnchor(toolBar_->GetSafeHwnd(), kAnchorStretch, kAnchorFixed);
    for (int position = 0; position < spec_.storageCount; ++position) {
        layout_.SetAnchorById(spec_.gridIds[position], kAnchorStretch, kAnchorStretch);
    }
    AnchorControls(layout_);
}

LRESULT CRecordPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CThemeDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) {
        layout_.OnSize();
        OnSized();
    } else if (message == WM_DESTROY) {
        DestroyToolBar();
    }
    return result;
}

void CRecordPage::DestroyToolBar() {
    // Never expected: the editor window closes after the worker. Should it happen anyway, the
    // worker must not outlive what it sends to.
    if (worker_.IsRunning()) {
        app_.AbortOperation();
        fill_.Abandon();
        worker_.WaitServingSentMessages();
    }
    toolBar_.reset();
}

// ---- Storages and commands ------------------------------------------------------------------

void CRecordPage::SelectPosition(int position) {
    shown_ = std::clamp(position, 0, spec_.storageCount - 1);
    for (int p = 0; p < spec_.storageCount; ++p) {
        ShowWindow(grids_[p].GetSafeHwnd(), p == shown_ ? SW_SHOW : SW_HIDE);
    }
    UpdateCommands();
}

void CRecordPage::UpdateCommands() {
    if (!toolBar_) {
        return;
    }
    PageCommandInput input;
    input.uiEnabled = app_.IsUiEnabled() == 1 && !worker_.IsRunning();
    input.phoneConnected = app_.IsPhoneConnected() == 1;
    // While an operation runs the lists may be changing: only count them when idle.
    input.shownCount = input.uiEnabled ? RecordCount(shown_) : 0;
    input.shownPosition = shown_;
    input.exportNeedsRecords = spec_.exportNeedsRecords;
    input.syncAvailable = spec_.operations.syncWithOutlook != nullptr;
    const PageCommandStates_s states = PageCommandStates(input);
    HWND bar = toolBar_->GetSafeHwnd();
    const std::pair<UINT, bool> commands[] = {
        {spec_.commands.read, states.read},
        {spec_.commands.write, states.write},
        {spec_.commands.exportFile, states.exportFile},
        {spec_.commands.importFile, states.importFile},
        {spec_.commands.sync, states.sync},
        {spec_.commands.phoneOnly, states.read},
    };
    for (const auto& [command, enabled] : commands) {
        if (command != 0) {
            SendMessageW(bar, TB_ENABLEBUTTON, command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
        }
    }
    for (int position = 0; position < spec_.storageCount; ++position) {
        grids_[position].SetEditMode(input.uiEnabled ? 1 : 0);
    }
}

void CRecordPage::OnToolBarCommand(UINT id) {
    const PageCommandIds& commands = spec_.commands;
    if (id == commands.read) {
        OnRead();
    } else if (id == commands.write) {
        OnWrite();
    } else if (id == commands.exportFile) {
        OnFileCommand(PageCommand::kExport, FileDialogSpec::kSave, spec_.exportFileTypeId);
    } else if (id == commands.importFile) {
        OnFileCommand(PageCommand::kImport, FileDialogSpec::kOpen, spec_.importFileTypeId);
    } else if (id == commands.sync && spec_.operations.syncWithOutlook) {
        StartOperation(PageCommand::kSync, 0);
    }
}

void CRecordPage::OnRead() {
    StartOperation(PageCommand::kRead, shown_);
}

// Call history refuses to write an empty list; the other kinds ask on the worker whether the
// phone's storage is to be cleared.
void CRecordPage::OnWrite() {
    if (worker_.IsRunning()) {
        return;
    }
    if (!spec_.emptyWriteAsks && List(shown_).empty()) {
        ShowMessageBox(Text(spec_.emptyWriteTexts[shown_]), MB_OK, GetSafeHwnd());
        return;
    }
    StartOperation(PageCommand::kWrite, shown_);
}

// The file is chosen here, on the page's thread, before the worker starts; a cancelled dialog
// starts nothing.
void CRecordPage::OnFileCommand(PageCommand command, FileDialogSpec::Kind kind,
                                int dataFileTypeId) {
    if (worker_.IsRunning()) {
        return;
    }
    std::vector<FileType_s> types = {{dataFileTypeId, kDataFilePattern}};
    if (spec_.offersCsv) {
        types.push_back(kCsvFileType);
    }
    types.push_back(kAllFilesType);
    const std::wstring filter = FilterText(types, texts_);
    const std::wstring name = Text(spec_.fileNameId);
    const FileDialogSpec dialog{kind, kDataFileExtension, name.c_str(), filter.c_str()};
    if (std::optional<FileChoice> choice = ChooseFile(GetSafeHwnd(), dialog)) {
        StartOperation(command, shown_, *choice);
    }
}

void CRecordPage::StartOperation(PageCommand command, int position, FileChoice file) {
    // An edit still open in a grid is finished first: from now on the lists are the worker's.
    for (int p = 0; p < spec_.storageCount; ++p) {
        grids_[p].EndEditing();
    }
    const int storage = std::clamp(position, 0, spec_.storageCount - 1);
    const PageOperation operation{
        command,       position,
        std::move(file), GetSafeHwnd(),
        Text(spec_.emptyWriteTexts[storage]) + L"\n" + Text(kStrClearDataInMobile),
        OperationChoice()};
    StartPageOperation(app_, worker_, GetSafeHwnd(),
                       [this, operation] { return RunOperation(operation); });
}

// ---- Messages -------------------------------------------------------------------------------

void CRecordPage::RebuildGrid(int position) {
    CThemeGridCtrl& grid = grids_.at(position);
    grid.SetFieldColumns(Fields(position));
    grid.FillRowsFromList(List(position));
}

void CRecordPage::RefillRows(int position) {
    grids_.at(position).FillRowsFromList(List(position));
}

// The grid's rows are made and bound at once and then filled step by step; 1 tells the worker to
// wait for the fill's end.
LRESULT CRecordPage::OnRefreshGrid(WPARAM position, LPARAM) {
    if (static_cast<int>(position) >= spec_.storageCount) {
        return 0;
    }
    {
        const SyncGridCtrl::CFillInSteps steps(grids_[position]);
        RebuildGrid(static_cast<int>(position));
    }
    return fill_.Begin(GetSafeHwnd(), grids_[position]) ? 1 : 0;
}

LRESULT CRecordPage::OnFillGridStep(WPARAM, LPARAM) {
    fill_.Step();
    return 0;
}

LRESULT CRecordPage::OnStateMessage(WPARAM, LPARAM) {
    UpdateCommands();
    OnStateNotice();
    return 0;
}

// The page is not drawn anew as a whole: what the work changed (the grids, the storage buttons'
// counts, the tool bar) draws itself, and drawing every child of the page again held the window
// for as long as its grid's paint and more.
LRESULT CRecordPage::OnWorkerEnded(WPARAM, LPARAM) {
    worker_.OnEnded();
    OnListsChanged();
    UpdateCommands();
    SendMessageW(GetAncestor(GetSafeHwnd(), GA_ROOT), kWmPageWorkerEnded, 0, 0);
    return 0;
}

LRESULT CRecordPage::OnToolTipText(NMHDR& header) {
    return FillToolTipText(header, texts_);
}

void CRecordPage::ShowStorageCounts(CStorageButtons& buttons,
                                    const std::function<int(int)>& countOf) {
    for (int position = 0; position < spec_.storageCount; ++position) {
        if (IsStorageSupported(position)) {
            buttons.SetCaption(position,
                               StorageCaption(Text(kStorageNames[position]), countOf(position)));
        }
    }
    buttons.Highlight(shown_);
}

// ---- The first-read question ------------------------------------------------------------------

bool CRecordPage::FirstReadPending() {
    const FirstReadQuestion& question = spec_.firstRead;
    return question.questionText != 0 && app_.IsPhoneConnected() == 1 &&
           (app_.*question.pending)() == 1;
}

LRESULT CRecordPage::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (CRecordPageFill::IsStepTimer(timerId)) {
        KillTimer(GetSafeHwnd(), timerId);
        fill_.Step();
        return 0;
    }
    if (spec_.firstRead.questionText == 0 || timerId != spec_.firstRead.timerId) {
        return Default(WM_TIMER, timerId, lParam);
    }
    KillTimer(GetSafeHwnd(), timerId);
    AskFirstRead();
    return 0;
}

// Asked only while the page is in sight; otherwise it waits for a later opening. Its Yes starts
// a read, so it is asked only when one could start, in the user's sight: while an operation runs
// (a read or an import chosen before the question came), while a dial-up connection holds the
// phone's port, and while a window is open above the page (the SMS sender, a message), it looks
// again every second, and comes once none of them is left. The record menu waits with it only
// while an operation runs.
void CRecordPage::AskFirstRead() {
    if (!FirstReadPending() || !IsWindowVisible(GetSafeHwnd())) {
        recordMenuAllowed_ = true;
        return;
    }
    const bool operationRuns = app_.IsOperationRunning() == 1 || worker_.IsRunning();
    const bool windowAbove = !IsWindowEnabled(GetAncestor(GetSafeHwnd(), GA_ROOT));
    if (operationRuns || app_.IsUiEnabled() != 1 || windowAbove) {
        recordMenuAllowed_ = !operationRuns;
        SetTimer(GetSafeHwnd(), spec_.firstRead.timerId, kFirstReadDelayMs, nullptr);
        return;
    }
    if (AskWindowQuestion(app_, texts_, GetSafeHwnd(), Text(spec_.firstRead.questionText)) ==
        kAnswerYes) {
        StartOperation(PageCommand::kReadAll, 0);
    }
    (app_.*spec_.firstRead.pending)() = 0;
    recordMenuAllowed_ = true;
}
