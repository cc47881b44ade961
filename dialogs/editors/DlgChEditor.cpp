/*
 * The call-history page of the editor window. It describes its three storages (missed, received
 * and dialed calls) and their grids, tool bar, commands and file operations in one spec, and hands
 * that spec to CRecordPage. A list box chooses which storage the page shows. FillCallTypeList
 * rebuilds that list whenever the page opens or its lists change, and the list's selection is
 * turned into a storage position for SelectPosition.
 */
#include "DlgChEditor.h"

#include "EditorIds.h"
#include "WindowTextIds.h"
#include "StorageButtons.h"
#include "ToolBars.h"

namespace {

// Indexed by storage position, in the same order as gridIds and emptyWriteTexts, so position 1
// means the received calls in all three.
constexpr int kCallTypeNames[kMaxPageStorages] = {kStrMissedCall, kStrReceivedCall,
                                                  kStrDialedCall};

const RecordPageSpec kCallHistoryPage{
    .templateId = IDD_CH_EDITOR,
    .kind = kDataKindCh,
    .storageCount = 3,
    .gridIds = {IDC_CH_GRID_MISSED, IDC_CH_GRID_RECEIVED, IDC_CH_GRID_DIALED},
    .pageTheme = nullptr,
    .toolBarTheme = L"ChEditorDlg/ToolBar",
    .gridTheme = nullptr,
    .toolBarResource = IDR_TOOLBAR_CALLHISTORY,
    .commands = {ID_CH_READ, ID_CH_WRITE, ID_CH_EXPORT, ID_CH_IMPORT, 0, 0},
    .emptyWriteAsks = false,
    .emptyWriteTexts = {kStrNoMissedCallData, kStrNoReceivedCallData, kStrNoDialedCallData},
    .exportNeedsRecords = false,
    .fileNameId = kStrCallHistory,
    .exportFileTypeId = kStrCallHistoryFileType,
    .importFileTypeId = kStrCallHistoryFileType,
    .offersCsv = false,
    .operations = {&CTavikApp::ReadCallHistoryFromPhone, &CTavikApp::WriteCallHistoryToPhone,
                   &CTavikApp::SaveCallHistoryRecords, &CTavikApp::LoadCallHistoryRecords,
                   nullptr, nullptr, nullptr},
};

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgChEditor, CRecordPage)
    on::Command(IDC_CH_TYPE_LIST, &DlgChEditor::OnCallTypeChanged, LBN_SELCHANGE),
END_MESSAGE_MAP()
// clang-format on

DlgChEditor::DlgChEditor(CTavikApp& app, CPelvarostClient& texts)
    : CRecordPage(kCallHistoryPage, app, texts) {}

HWND DlgChEditor::TypeList() const {
    return GetDlgItem(GetSafeHwnd(), IDC_CH_TYPE_LIST);
}

void DlgChEditor::InitControls() {
    SetDlgItemTextW(GetSafeHwnd(), IDC_CH_TYPE_LABEL, LabelText(kStrCallTypeLabel).c_str());
}

void DlgChEditor::AnchorControls(CDialogLayout& layout) {
    layout.SetAnchorById(IDC_CH_TYPE_LABEL, kAnchorFixed, kAnchorFixed);
    layout.SetAnchorById(IDC_CH_TYPE_LIST, kAnchorFixed, kAnchorFixed);
}

// One item per call list the phone has, "Missed Call (3)", its position as the item's data; the
// selection stays where it was when it still can.
void DlgChEditor::FillCallTypeList() {
    HWND list = TypeList();
    // The old index is read before LB_RESETCONTENT clears the selection. It is LB_ERR (negative)
    // when nothing was selected.
    const LRESULT previous = SendMessageW(list, LB_GETCURSEL, 0, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int position = 0; position < kMaxPageStorages; ++position) {
        // Skipped storages make list indexes and storage positions differ. If missed calls are
        // unsupported, index 0 holds position 1, which is why the position is kept as item data.
        if (!IsStorageSupported(position)) {
            continue;
        }
        const std::wstring item =
            StorageCaption(Text(kCallTypeNames[position]), RecordCount(position));
        const LRESULT index =
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), position);
    }
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count <= 0) {
        return;
    }
    // The old index is kept only while it is still in range. With previous 2 and now only 2 items,
    // the first item is chosen instead. The index, not the storage, is kept.
    const LRESULT selected = previous >= 0 && previous < count ? previous : 0;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the page is switched by calling the handler
    // directly.
    OnCallTypeChanged();
}

void DlgChEditor::OnCallTypeChanged() {
    HWND list = TypeList();
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // With no selection (LB_ERR), the page stays on whatever storage it showed.
    if (selected >= 0) {
        SelectPosition(static_cast<int>(SendMessageW(list, LB_GETITEMDATA, selected, 0)));
    }
}
