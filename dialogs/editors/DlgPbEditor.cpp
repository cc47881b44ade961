#include "DlgPbEditor.h"

#include "EditorIds.h"
#include "WindowTextIds.h"
#include "PromptRecords.h"
#include "StringUtil.h"
#include "SyncDrivers.h"
#include "ThemeStyle.h"
#include "ToolBars.h"
#include "WindowQuestion.h"

namespace {

// The first-read question comes a second after the page opened.
constexpr UINT_PTR kFirstReadTimer = 4000;
constexpr UINT kFirstReadDelayMs = 1000;

constexpr std::array<int, kMaxPageStorages> kStorageNames = {kStrStorageMe, kStrStorageSim1,
                                                             kStrStorageSim2};

struct ImagePanel {
    int id;
    const wchar_t* theme;
};
constexpr ImagePanel kImagePanels[kMaxPageStorages] = {
    {IDC_PB_ME_IMAGE, L"PbEditorDlg/CWnd_Me"},
    {IDC_PB_SIM1_IMAGE, L"PbEditorDlg/CWnd_Sim1"},
    {IDC_PB_SIM2_IMAGE, L"PbEditorDlg/CWnd_Sim2"},
};
constexpr wchar_t kLabelTheme[] = L"PbEditorDlg/CWnd_Storage";
constexpr wchar_t kButtonTheme[] = L"PbEditorDlg/ThemeButton";
constexpr int kFixed = kAnchorNear | kAnchorSize;

// The page synchronises its first storage, the phone memory (ME).
int SyncPhoneMemoryWithOutlook(CTavikApp& app, RecordList& records, RecFieldList& fields) {
    return SyncPhoneBookWithOutlook(app, kStoragePbMe, records, fields);
}

constexpr wchar_t kFilter[] =
    L"Phone Book Data File (*.qzd)|*.qzd|CSV File (*.csv)|*.csv|All Files (*.*)|*.*||";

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
    .exportDialog = {FileDialogSpec::kSave, L"qzd", L"Phone Book", kFilter},
    .importDialog = {FileDialogSpec::kOpen, L"qzd", L"Phone Book", kFilter},
    .offersCsv = true,
    .operations = {&CTavikApp::ReadPhoneBookFromPhone, &CTavikApp::WritePhoneBookToPhone,
                   &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords,
                   &CTavikApp::ExportPhoneBookCsv, &CTavikApp::ImportPhoneBookCsv,
                   &SyncPhoneMemoryWithOutlook},
};

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgPbEditor, CRecordPage)
    on::CommandRange(IDC_PB_ME, IDC_PB_SIM2, &DlgPbEditor::OnStorageButton),
    on::Message(WM_TIMER, &DlgPbEditor::OnTimer),
END_MESSAGE_MAP()
// clang-format on

DlgPbEditor::DlgPbEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kPhoneBookPage, app, texts) {}

bool DlgPbEditor::RecordMenuAllowedAtStart() {
    return !(App().IsPhoneConnected() == 1 && App().PhoneBookReadPending() == 1);
}

void DlgPbEditor::InitControls() {
    HWND page = GetSafeHwnd();
    initialised_ = false;
    selection_ = 0;
    storageLabel_.SubclassDlgItem(IDC_PB_STORAGE_LABEL, page);
    SetWindowTextW(storageLabel_.GetSafeHwnd(),
                   FormatString(L"%s : ", Text(kStrStorageLabel).c_str()).c_str());
    if (const std::wstring theme = ThemeStyle(kLabelTheme); !theme.empty()) {
        storageLabel_.LoadTheme(theme);
    }
    for (int i = 0; i < kMaxPageStorages; ++i) {
        images_[i].SubclassDlgItem(kImagePanels[i].id, page);
        if (const std::wstring theme = ThemeStyle(kImagePanels[i].theme); !theme.empty()) {
            images_[i].LoadTheme(theme);
        }
    }
    storages_.Bind(page, {IDC_PB_ME, IDC_PB_SIM1, IDC_PB_SIM2});
}

void DlgPbEditor::AnchorControls(CDialogLayout& layout) {
    for (int id : {IDC_PB_STORAGE_LABEL, IDC_PB_ME, IDC_PB_SIM1, IDC_PB_SIM2, IDC_PB_ME_IMAGE,
                   IDC_PB_SIM1_IMAGE, IDC_PB_SIM2_IMAGE}) {
        layout.SetAnchorById(id, kFixed, kFixed);
    }
}

void DlgPbEditor::OnOpened() {
    UpdateStorageSelector();
    storages_.LoadTheme(ThemeStyle(kButtonTheme));
    UpdateCommands();
    initialised_ = true;
    SetTimer(GetSafeHwnd(), kFirstReadTimer, kFirstReadDelayMs, nullptr);
}

void DlgPbEditor::OnSized() {
    // The buttons' shades are made at their size.
    if (initialised_) {
        storages_.LoadTheme(ThemeStyle(kButtonTheme));
    }
}

// Each supported storage's button names it with its record count; the chosen one is shown.
void DlgPbEditor::UpdateStorageSelector() {
    for (int position = 0; position < kMaxPageStorages; ++position) {
        if (IsStorageSupported(position)) {
            storages_.SetCaption(position, StorageCaption(Text(kStorageNames[position]),
                                                          RecordCount(position)));
        }
    }
    if (selection_ < 0 || selection_ >= kMaxPageStorages) {
        selection_ = 0;
    }
    storages_.Highlight(selection_);
    SelectPosition(selection_);
}

void DlgPbEditor::OnStorageButton(UINT id) {
    selection_ = storages_.PositionOf(static_cast<int>(id));
    storages_.Highlight(selection_);
    SelectPosition(selection_);
}

LRESULT DlgPbEditor::OnTimer(WPARAM timerId, LPARAM lParam) {
    if (timerId == kFirstReadTimer) {
        KillTimer(GetSafeHwnd(), kFirstReadTimer);
        AskFirstRead();
        return 0;
    }
    return Default(WM_TIMER, timerId, lParam);
}

// Asked only while the page is in sight; otherwise it waits for a later opening.
void DlgPbEditor::AskFirstRead() {
    CTavikApp& app = App();
    if (app.IsPhoneConnected() == 1 && app.PhoneBookReadPending() == 1 &&
        IsWindowVisible(GetSafeHwnd())) {
        if (AskWindowQuestion(app, Texts(), GetSafeHwnd(), Text(kStrLoadAllContacts)) ==
            kAnswerYes) {
            StartOperation(PageCommand::kReadAll, 0);
        }
        app.PhoneBookReadPending() = 0;
    }
    AllowRecordMenu();
}
