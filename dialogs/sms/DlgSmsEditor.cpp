#include "DlgSmsEditor.h"

#include "EngineMessages.h"
#include "SmsIds.h"
#include "ToolBars.h"
#include "WindowTextIds.h"

namespace {

// The load-all question comes from its own timer.
constexpr UINT_PTR kLoadAllTimer = 5000;

constexpr StoragePanelSpec kSmsStoragePanel = {
    {IDC_SMS_STORAGE_LABEL, L"SmsEditorDlg/CWnd_Storage"},
    {IDC_SMS_ME, IDC_SMS_SIM1, IDC_SMS_SIM2},
    {{{IDC_SMS_ME_IMAGE, L"SmsEditorDlg/CWnd_Me"},
      {IDC_SMS_SIM1_IMAGE, L"SmsEditorDlg/CWnd_Sim1"},
      {IDC_SMS_SIM2_IMAGE, L"SmsEditorDlg/CWnd_Sim2"}}},
    L"SmsEditorDlg/ThemeButton",
};

constexpr StoragePanelSpec kBoxPanel = {
    {IDC_SMS_BOX_LABEL, L"SmsEditorDlg/CWnd_MailBox"},
    {IDC_SMS_INBOX, IDC_SMS_SENTBOX, IDC_SMS_DRAFTBOX},
    {{{IDC_SMS_INBOX_IMAGE, L"SmsEditorDlg/CWnd_InBox"},
      {IDC_SMS_SENTBOX_IMAGE, L"SmsEditorDlg/CWnd_SentBox"},
      {IDC_SMS_DRAFTBOX_IMAGE, L"SmsEditorDlg/CWnd_DraftBox"}}},
    L"SmsEditorDlg/ThemeButton",
};

// The CSV import takes the current box as well; the page runs it itself.
const RecordPageSpec kSmsPage{
    .templateId = IDD_SMS_EDITOR,
    .kind = kDataKindSms,
    .storageCount = 3,
    .gridIds = {IDC_SMS_GRID_ME, IDC_SMS_GRID_SIM1, IDC_SMS_GRID_SIM2},
    .pageTheme = L"SmsEditorDlg",
    .toolBarTheme = L"SmsEditorDlg/ToolBar",
    .gridTheme = L"SmsEditorDlg/GridData",
    .toolBarResource = IDR_TOOLBAR_SMS,
    .commands = {ID_SMS_READ, ID_SMS_WRITE, ID_SMS_EXPORT, ID_SMS_IMPORT, 0, ID_SMS_SEND},
    .emptyWriteAsks = true,
    .emptyWriteTexts = {kStrNoSmsMeData, kStrNoSmsSim1Data, kStrNoSmsSim2Data},
    .exportNeedsRecords = true,
    .fileNameId = kStrSms,
    .exportFileTypeId = kStrSmsFileType,
    .importFileTypeId = kStrSmsFileType,
    .offersCsv = true,
    .operations = {&CTavikApp::ReadSmsFromPhone, &CTavikApp::WriteSmsToPhone,
                   &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords,
                   &CTavikApp::ExportSmsCsv, nullptr, nullptr},
    .firstRead = {kStrLoadAllSms, &CTavikApp::SmsReadPending, kLoadAllTimer},
};

bool IsStateMessage(UINT message) {
    return message == kWmPhoneConnected || message == kWmPhoneLost || message == kWmUiEnabled ||
           message == kWmUiDisabled;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgSmsEditor, CRecordPage)
    on::CommandRange(IDC_SMS_ME, IDC_SMS_SIM2, &DlgSmsEditor::OnStorageButton),
    on::CommandRange(IDC_SMS_INBOX, IDC_SMS_DRAFTBOX, &DlgSmsEditor::OnBoxButton),
    on::Command(ID_SMS_SEND, &DlgSmsEditor::OnSendSms),
END_MESSAGE_MAP()
// clang-format on

DlgSmsEditor::DlgSmsEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kSmsPage, app, texts), sender_(app, texts) {}

void DlgSmsEditor::InitControls() {
    box_ = 0;
    counts_.fill({});
    storages_.Bind(GetSafeHwnd(), kSmsStoragePanel, LabelText(kStrStorageLabel));
    boxes_.Bind(GetSafeHwnd(), kBoxPanel, LabelText(kStrMailBoxLabel));
}

void DlgSmsEditor::AnchorControls(CDialogLayout& layout) {
    storages_.Anchor(layout);
    boxes_.Anchor(layout);
}

void DlgSmsEditor::OnOpened() {
    UpdateStorageLabels();
    ApplyButtonThemes();
    UpdateCommands();
}

void DlgSmsEditor::ApplyButtonThemes() {
    storages_.LoadButtonTheme();
    boxes_.LoadButtonTheme();
}

LRESULT DlgSmsEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CRecordPage::WindowProc(message, wParam, lParam);
    // The sender, while open, hears the connection and busy notices the page hears.
    if (IsStateMessage(message) && IsWindow(sender_.GetSafeHwnd())) {
        PostMessageW(sender_.GetSafeHwnd(), message, wParam, lParam);
    }
    return result;
}

// ---- Storages and boxes ---------------------------------------------------------------------

// Each supported storage's button names it with its number of messages in the four states;
// every count is made afresh.
void DlgSmsEditor::UpdateStorageLabels() {
    for (int position = 0; position < kMaxPageStorages; ++position) {
        if (IsStorageSupported(position)) {
            counts_[position] = CountSmsBoxes(List(position));
        }
    }
    ShowStorageCounts(storages_.Buttons(),
                      [this](int position) { return counts_[position].Total; });
    SelectStorage(ShownPosition());
}

void DlgSmsEditor::SelectStorage(int position) {
    SelectPosition(position);
    UpdateBoxLabels();
    storages_.Buttons().Highlight(ShownPosition());
}

// The shown storage's counts as they were last made.
void DlgSmsEditor::UpdateBoxLabels() {
    const SmsBoxCount_s& counts = counts_[ShownPosition()];
    CStorageButtons& boxes = boxes_.Buttons();
    boxes.SetCaption(0, InboxCaption(Text(kStrInbox), counts));
    boxes.SetCaption(1, SentBoxCaption(Text(kStrSentBox), counts));
    boxes.SetCaption(2, DraftBoxCaption(Text(kStrDraftBox), counts));
    if (box_ < 0 || box_ >= kBoxCount) {
        box_ = 0;
    }
    ShowBox();
}

// While an operation runs the lists are the worker's: the grid is refilled when it has ended. A
// dial-up connection leaves them alone, so the messages already there show in every box then.
void DlgSmsEditor::ShowBox() {
    if (App().IsOperationRunning() == 0 && !IsWorkerRunning()) {
        const int position = ShownPosition();
        Grid(position).FillRowsFromListByBox(List(position), box_);
    }
    boxes_.Buttons().Highlight(box_);
}

void DlgSmsEditor::RebuildGrid(int position) {
    CThemeGridCtrl& grid = Grid(position);
    grid.SetFieldColumns(Fields(position));
    grid.FillRowsFromListByBox(List(position), box_);
    counts_[position] = CountSmsBoxes(List(position));
}

void DlgSmsEditor::OnStorageButton(UINT id) {
    SelectStorage(storages_.Buttons().PositionOf(static_cast<int>(id)));
    storages_.Buttons().Choose(ShownPosition());
}

void DlgSmsEditor::OnBoxButton(UINT id) {
    box_ = boxes_.Buttons().PositionOf(static_cast<int>(id));
    ShowBox();
    boxes_.Buttons().Choose(box_);
}

void DlgSmsEditor::OnListsChanged() {
    UpdateStorageLabels();
}

// A message changed in the edit dialog may have moved to another box; one changed in a cell
// stays where it is.
void DlgSmsEditor::OnRecordChanged(int field) {
    if (field < 0) {
        UpdateStorageLabels();
    }
}

// Every message the user changes keeps its derived fields: an added one gets the status of the
// box it was added in, and one added or edited in the edit dialog shows in the box its status
// now names.
void DlgSmsEditor::PrepareRecord(RecValue& record, RecordChange change) {
    const int position = ShownPosition();
    const bool added = change == RecordChange::kAdded;
    CTavikApp::FillSmsFields(record, Fields(position), position, box_, added ? 1 : 0);
    if (added || change == RecordChange::kEdited) {
        SmsStatus_s status;
        CTavikApp::DecodeSmsStatus(record, status);
        record.SetSmsBox(status.Box);
    }
}

// ---- Commands -------------------------------------------------------------------------------

void DlgSmsEditor::OnSendSms() {
    if (IsWorkerRunning()) {
        return;
    }
    // Owned by the editor window, which stays disabled (not closable) while the sender is open.
    App().NotifyPromptState(0);
    sender_.DoModal(GetAncestor(GetSafeHwnd(), GA_ROOT));
    App().NotifyPromptState(1);
}

// ---- The worker -----------------------------------------------------------------------------

// A CSV file goes into the shown storage, each message into the box that was current when the
// command was given; everything else is done as on every page.
int DlgSmsEditor::RunOperation(const PageOperation& operation) {
    if (operation.command != PageCommand::kImport ||
        operation.file.filterIndex != kCsvFilterIndex) {
        return CRecordPage::RunOperation(operation);
    }
    CTavikApp& app = App();
    const int position = operation.position;
    app.ShowProgressDialog();
    const int result = app.ImportSmsCsv(position, operation.file.path, List(position),
                                        Fields(position), operation.choice);
    RefreshFromWorker(operation, position);
    return result;
}
