/*
 * Lists Outlook folders of one item type in a column tree and tracks which of them is chosen.
 * FillTree reads the folders into folders_ and inserts one tree item per folder into items_, in
 * the same order, so an item's index in items_ is its folder's index in folders_. Every selection
 * change and every refill ends in Choose, which maps the selected item back to its folder and
 * enables OK only while one is found.
 */
#include "DlgOutlookPickFolder.h"

#include "DialogLook.h"
#include "OutlookIds.h"
#include "SyncResources.h"
#include "WindowTextIds.h"

#include <algorithm>

namespace {

constexpr int kFolderColumnWidth = 180;
// Rows a little higher than the tree's own, for the folders to read easily.
constexpr int kFolderRowExtraHeight = 4;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(DlgOutlookPickFolder, CDialog)
    on::Command(IDC_PICK_FOLDER_REFRESH, &DlgOutlookPickFolder::OnRefresh),
    on::Notify(IDC_PICK_FOLDER_TREE, TVN_SELCHANGEDW, &DlgOutlookPickFolder::OnSelectionChanged),
END_MESSAGE_MAP()
// clang-format on

DlgOutlookPickFolder::DlgOutlookPickFolder(CPelvarostClient& texts)
    : CDialog(IDD_PICK_FOLDER), texts_(texts), itemType_(kOlContactItem) {}

BOOL DlgOutlookPickFolder::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND dialog = GetSafeHwnd();
    SetProgramSmallIcon(dialog);
    if (HMENU systemMenu = GetSystemMenu(dialog, FALSE)) {
        DeleteMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND);
    }
    ApplyTexts();
    SetUpTree();
    FillTree();
    SetFocus(tree_.GetTreeCtrl().GetSafeHwnd());
    return FALSE;
}

void DlgOutlookPickFolder::ApplyTexts() {
    HWND dialog = GetSafeHwnd();
    SetWindowTextW(dialog, texts_.GetText(kStrPickFolderCaption).c_str());
    SetDlgItemTextW(dialog, IDOK, texts_.GetText(kStrPickFolderOk).c_str());
    SetDlgItemTextW(dialog, IDCANCEL, texts_.GetText(kStrPickFolderCancel).c_str());
    SetDlgItemTextW(dialog, IDC_PICK_FOLDER_REFRESH, texts_.GetText(kStrPickFolderRefresh).c_str());
}

void DlgOutlookPickFolder::SetUpTree() {
    tree_.SubclassDlgItem(IDC_PICK_FOLDER_TREE, GetSafeHwnd());
    tree_.ShowStatusBar(false);
    // One column of "store: folder" lines has no title: no empty title bar stands over it.
    ShowWindow(tree_.GetHeaderCtrl().GetSafeHwnd(), SW_HIDE);
    tree_.InsertColumn(0, L"", HDF_LEFT, kFolderColumnWidth);
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    HWND window = tree.GetSafeHwnd();
    SetWindowLongPtrW(window, GWL_STYLE,
                      GetWindowLongPtrW(window, GWL_STYLE) | TVS_HASBUTTONS | TVS_HASLINES |
                          TVS_LINESATROOT);
    // For example, a tree row height of 16 becomes 20.
    tree.SetItemHeight(tree.GetItemHeight() + kFolderRowExtraHeight);
}

void DlgOutlookPickFolder::FillTree() {
    // Copied first, because the refill ends in Choose, which overwrites chosen_ with whatever the
    // rebuilt tree has selected.
    const OlFolder_s chosen = chosen_;
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    items_.clear();
    tree.DeleteAllItems();
    folders_ = ListOutlookFolders(itemType_);
    HTREEITEM again = nullptr;
    for (const OlFolder_s& folder : folders_) {
        items_.push_back(tree.InsertItem(folder.StoreName + L": " + folder.FolderName));
        // A folder matches only on both its entry id and its store id, and an empty chosen entry
        // id never matches. A first fill with nothing chosen therefore selects nothing here.
        if (!chosen.EntryId.empty() && folder.EntryId == chosen.EntryId &&
            folder.StoreId == chosen.StoreId) {
            again = items_.back();
        }
    }
    // A label wider than the column would be cut short.
    tree_.AutoSizeColumn(0, kFolderColumnWidth);
    if (again) {
        tree.SelectItem(again);
    }
    // When no earlier choice was found again, the tree's own selection decides; with none, Choose
    // clears the choice and disables OK.
    Choose(tree.GetSelectedItem());
}

void DlgOutlookPickFolder::Choose(HTREEITEM item) {
    // An item that is null or not among the listed items, such as one left from an earlier fill,
    // yields an empty folder and a disabled OK.
    const auto found = std::find(items_.begin(), items_.end(), item);
    const bool listed = item && found != items_.end();
    chosen_ = listed ? folders_[found - items_.begin()] : OlFolder_s{};
    EnableWindow(GetDlgItem(GetSafeHwnd(), IDOK), listed);
}

void DlgOutlookPickFolder::OnRefresh() {
    FillTree();
}

LRESULT DlgOutlookPickFolder::OnSelectionChanged(NMHDR& header) {
    // itemNew is the item that has just become selected.
    Choose(reinterpret_cast<NMTREEVIEWW&>(header).itemNew.hItem);
    return 0;
}
