/*
 * Sets up the phone-book page as a spec that CRecordPage follows for its tool bar, grids, file
 * commands, worker operations and first-read question; the code here adds only the storage panel.
 * CRecordPage::OnInitDialog calls InitControls, which binds the panel, before SelectPosition(0)
 * and OnOpened, so the panel is ready when OnOpened fills its captions. After that, each click on
 * a storage button changes which grid is shown.
 */
#include "DlgPbEditor.h"

#include "EditorIds.h"
#include "WindowTextIds.h"
#include "SyncDrivers.h"
#include "ToolBars.h"

namespace {

// The first-read question comes from its own timer.
constexpr UINT_PTR kFirstReadTimer = 4000;

// The button ids run in storage order (ME, SIM1, SIM2), and that order gives the position each
// button stands for.
constexpr StoragePanelSpec kPhoneBookStoragePanel = {
    {IDC_PB_STORAGE_LABEL, L"PbEditorDlg/CWnd_Storage"},
    {IDC_PB_ME, IDC_PB_SIM1, IDC_PB_SIM2},
    {{{IDC_PB_ME_IMAGE, L"PbEditorDlg/CWnd_Me"},
      {IDC_PB_SIM1_IMAGE, L"PbEditorDlg/CWnd_Sim1"},
      {IDC_PB_SIM2_IMAGE, L"PbEditorDlg/CWnd_Sim2"}}},
    L"PbEditorDlg/ThemeButton",
};

// The page synchronises its first storage, the phone memory (ME).
int SyncPhoneMemoryWithOutlook(CTavikApp& app, RecordList& records, RecFieldList& fields) {
    // PageCommandStates enables Sync only at shown position 0, so this sync always acts on the
    // storage that is shown.
    return SyncPhoneBookWithOutlook(app, kStoragePbMe, records, fields);
}

// The three grid ids and the three empty-write texts are indexed by the same position as
// storageCount. With emptyWriteAsks set, writing an empty list goes to the worker, which asks
// before clearing the storage. A 0 in commands means that button does not exist.
const RecordPageSpec kPhoneBookPage{
    .templateId = IDD_PB_EDITOR,
    .kind = kDataKindPb,
    .storageCount = 3,
    .gridIds = {IDC_PB_GRID_ME, IDC_PB_GRID_SIM1, IDC_PB_GRID_SIM2},
    .pageTheme = L"PbEditorDlg",
    .toolBarTheme = L"PbEditorDlg/ToolBar",
    .gridTheme = L"PbEditorDlg/GridData",
    .toolBarResource = IDR_TOOLBAR_PHONEBOOK,
    .commands = {ID_PB_READ, ID_PB_WRITE, ID_PB_EXPORT, ID_PB_IMPORT, ID_PB_SYNC_OUTLOOK, 0},
    .emptyWriteAsks = true,
    .emptyWriteTexts = {kStrNoPbMeData, kStrNoPbSim1Data, kStrNoPbSim2Data},
    .exportNeedsRecords = true,
    .fileNameId = kStrPhoneBook,
    .exportFileTypeId = kStrPhoneBookFileType,
    .importFileTypeId = kStrPhoneBookFileType,
    .offersCsv = true,
    .operations = {&CTavikApp::ReadPhoneBookFromPhone, &CTavikApp::WritePhoneBookToPhone,
                   &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords,
                   &CTavikApp::ExportPhoneBookCsv, &CTavikApp::ImportPhoneBookCsv,
                   &SyncPhoneMemoryWithOutlook},
    .firstRead = {kStrLoadAllContacts, &CTavikApp::PhoneBookReadPending, kFirstReadTimer},
};

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgPbEditor, CRecordPage)
    on::CommandRange(IDC_PB_ME, IDC_PB_SIM2, &DlgPbEditor::OnStorageButton),
END_MESSAGE_MAP()
// clang-format on

DlgPbEditor::DlgPbEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kPhoneBookPage, app, texts) {}

void DlgPbEditor::InitControls() {
    storages_.Bind(GetSafeHwnd(), kPhoneBookStoragePanel, LabelText(kStrStorageLabel));
}

void DlgPbEditor::OnOpened() {
    // Captions come before LoadButtonTheme, so the theme is applied to buttons that already show
    // their counts.
    UpdateStorageSelector();
    storages_.LoadButtonTheme();
    UpdateCommands();
}

// Each supported storage's button names it with its record count; the chosen one is shown.
void DlgPbEditor::UpdateStorageSelector() {
    ShowStorageCounts(storages_.Buttons(), [this](int position) { return RecordCount(position); });
    // Selecting again re-shows the grid and updates the commands, which now use the counts just
    // refreshed.
    SelectPosition(ShownPosition());
}

void DlgPbEditor::OnStorageButton(UINT id) {
    const int position = storages_.Buttons().PositionOf(static_cast<int>(id));
    SelectPosition(position);
    // Choose gets the clamped position from ShownPosition(), not the raw one, so the chosen button
    // always matches the visible grid.
    storages_.Buttons().Choose(ShownPosition());
}
