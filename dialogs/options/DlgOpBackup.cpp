/*
 * Shows the backup write option as radio buttons whose control ids run on from IDC_OPBACKUP_ASK,
 * one per option, and reads the checked one back into the page's copy of the setting. A stored
 * option outside 0..2 leaves every button unchecked, and ReadControls then keeps that stored
 * value.
 */
#include "DlgOpBackup.h"

#include "WindowTextIds.h"
#include "Resource.h"

#include <iterator>

namespace {

// Ask, append, overwrite: the write options 0, 1 and 2, their buttons in that order.
constexpr int kWriteOptionTexts[] = {kStrBackupAsk, kStrBackupAppend, kStrBackupOverwrite};
constexpr int kWriteOptionCount = static_cast<int>(std::size(kWriteOptionTexts));

} // namespace

DlgOpBackup::DlgOpBackup(CPelvarostClient& texts) : COptionPage(IDD_OPTION_BACKUP, texts) {}

void DlgOpBackup::InitPage() {
    LoadTexts();
    CheckIndex(IDC_OPBACKUP_ASK, kWriteOptionCount, setting_.WriteOption);
}

void DlgOpBackup::LoadTexts() {
    for (int option = 0; option < kWriteOptionCount; ++option) {
        SetItemText(IDC_OPBACKUP_ASK + option, kWriteOptionTexts[option]);
    }
    SetItemText(IDC_OPBACKUP_GROUP, kStrBackupWriteGroup);
}

void DlgOpBackup::ReadControls() {
    // -1 when the page has no window, so setting_ stays as SetSetting gave it.
    const int option = GetSafeHwnd() ? CheckedIndex(IDC_OPBACKUP_ASK, kWriteOptionCount) : -1;
    if (option >= 0) {
        setting_.WriteOption = option;
    }
}
