/*
 * Shows one synchronisation's direction and conflict rule as two groups of radio buttons with
 * consecutive control ids, and its Outlook folder as text. The radio groups reach setting_ only
 * through ReadControls, while the folder goes into setting_ as soon as the picker returns OK;
 * ReadControls never reads the folder's text back.
 */
#include "DlgOpSync.h"

#include "DlgOutlookPickFolder.h"
#include "Resource.h"
#include "WindowTextIds.h"
#include "WindowUtil.h"

namespace {

// A button's offset from the first id of its group is the stored value: IDC_OPSYNC_TO_PHONE + 0 is
// direction 0, IDC_OPSYNC_REPLACE + 2 is rule 2.
constexpr int kDirectionCount = 2;    // to the phone, to the PC
constexpr int kConflictRuleCount = 3; // replace, prompt, do nothing

constexpr LabelText kSyncLabels[] = {
    {IDC_OPSYNC_TO_PHONE, kStrSyncToPhone},
    {IDC_OPSYNC_TO_PC, kStrSyncToPc},
    {IDC_OPSYNC_REPLACE, kStrConflictReplace},
    {IDC_OPSYNC_PROMPT, kStrConflictPrompt},
    {IDC_OPSYNC_NOTHING, kStrConflictNothing},
    {IDC_OPSYNC_DIRECTION_GROUP, kStrSyncDirection},
    {IDC_OPSYNC_CONFLICT_GROUP, kStrConflictRule},
    {IDC_OPSYNC_CHOOSE_FOLDER, kStrChooseSyncFolder},
};

} // namespace

DlgOpSync::DlgOpSync(CPelvarostClient& texts, int itemType)
    : COptionPage(IDD_OPTION_SYNC, texts), itemType_(itemType) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgOpSync, COptionPage)
    on::Command(IDC_OPSYNC_CHOOSE_FOLDER, &DlgOpSync::OnSelectFolder),
END_MESSAGE_MAP()
// clang-format on

void DlgOpSync::InitPage() {
    LoadTexts();
    CheckIndex(IDC_OPSYNC_TO_PHONE, kDirectionCount, setting_.Direction);
    CheckIndex(IDC_OPSYNC_REPLACE, kConflictRuleCount, setting_.ConflictRule);
    // The folder is shown from setting_ only; nothing on the page edits this text.
    SetDlgItemTextW(GetSafeHwnd(), IDC_OPSYNC_FOLDER, setting_.Folder.Folder.c_str());
}

void DlgOpSync::LoadTexts() {
    SetItemTexts(kSyncLabels);
}

void DlgOpSync::ReadControls() {
    if (!GetSafeHwnd()) {
        return;
    }
    const int direction = CheckedIndex(IDC_OPSYNC_TO_PHONE, kDirectionCount);
    if (direction >= 0) {
        setting_.Direction = direction;
    }
    const int rule = CheckedIndex(IDC_OPSYNC_REPLACE, kConflictRuleCount);
    if (rule >= 0) {
        setting_.ConflictRule = rule;
    }
}

void DlgOpSync::OnSelectFolder() {
    DlgOutlookPickFolder picker(texts_);
    picker.SetItemType(itemType_);
    if (picker.DoModal(GetSafeHwnd()) == IDOK) {
        // The folder goes into setting_ here, before Apply, and the label then shows its Folder
        // part.
        picker.GetSelectedFolder(setting_.Folder);
        SetDlgItemTextW(GetSafeHwnd(), IDC_OPSYNC_FOLDER, setting_.Folder.Folder.c_str());
    }
    // Outlook may have come to the front while it was asked for its folders.
    BringWindowToFront(GetAncestor(GetSafeHwnd(), GA_ROOT));
}
