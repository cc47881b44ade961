// DlgOutlookPickFolder: the modal dialog in which the user chooses the Outlook folder a
// synchronisation works on. It lists, as "store: folder", every folder of the asked item type
// directly below the root of each Outlook store (OutlookFolders.h) in a column tree; the folder
// selected with the mouse or the keyboard is the chosen one. Refresh reads Outlook's folders
// again and keeps the choice when the folder is still there. OK is offered only while a folder
// is chosen, so the stored folder is never replaced by none.
//
//     DlgOutlookPickFolder picker(texts);
//     picker.SetItemType(kOlContactItem);           // kOlAppointmentItem for the calendar
//     if (picker.DoModal(page) == IDOK) {
//         picker.GetSelectedFolder(setting.Folder);
//     }
//
// Outlook is asked on the calling thread, which must have COM initialised (the program's
// user-interface thread has).
#pragma once

#include "AppSetting.h"
#include "ColumnTreeCtrl.h"
#include "OutlookFolders.h"
#include "PelvarostClient.h"
#include "ui/Dialog.h"

#include <vector>

class DlgOutlookPickFolder : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit DlgOutlookPickFolder(CPelvarostClient& texts);

    void SetItemType(int itemType) { itemType_ = itemType; }
    // The chosen folder's name, entry id and store id; empty texts when none was chosen.
    void GetSelectedFolder(OlFolderRef_s& folder) const { folder = chosen_.ToRef(); }
    const std::vector<OlFolder_s>& GetFolders() const { return folders_; }

protected:
    BOOL OnInitDialog() override;

private:
    void ApplyTexts();
    void SetUpTree();
    // Reads Outlook's folders and lists them; the chosen folder stays chosen when listed again.
    void FillTree();
    void Choose(HTREEITEM item);
    void OnRefresh();
    LRESULT OnSelectionChanged(NMHDR& header);

    CPelvarostClient& texts_;
    CColumnTreeCtrl tree_;
    int itemType_;
    std::vector<OlFolder_s> folders_;
    // The tree's item of each folder, in the same order.
    std::vector<HTREEITEM> items_;
    OlFolder_s chosen_;
};
