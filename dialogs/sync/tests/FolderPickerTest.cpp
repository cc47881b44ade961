// The Outlook folder picker against the Outlook stand-in: what it offers, choosing with the
// keyboard, Refresh, labels that read whole, and no Outlook at all.
#include "DlgOutlookPickFolder.h"
#include "ColumnTreeCtrl.h"
#include "EnglishTexts.h"
#include "OutlookIds.h"
#include "SyncResources.h"
#include "TestOutlook.h"

#include "ModalWithUser.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <commctrl.h>

#include <functional>

namespace {

// How long each wait here gives a picker window to show, take the keyboard or change, in
// milliseconds.
constexpr DWORD kPickerWindowMs = 5000;

class FolderPickerTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test enters a single-threaded COM apartment on its thread and leaves it in
        // TearDown.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        SelectEnglishTexts(texts_);
        // There are two stores. The first has a contacts folder, a calendar and a folder of type
        // 0; the second has a contacts folder with another nested below it, and a calendar.
        standin::StoreFolder& personal = store_.AddStore(L"Personal Folders", L"S1");
        personal.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem);
        personal.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem);
        personal.AddFolder(L"Inbox", L"F-INBOX", 0);
        standin::StoreFolder& archive = store_.AddStore(L"Archive", L"S2");
        archive.AddFolder(L"Old Contacts", L"F-OLD", kOlContactItem)
            .AddFolder(L"Deeper Contacts", L"F-DEEP", kOlContactItem);
        archive.AddFolder(L"Old Calendar", L"F-OLD-CAL", kOlAppointmentItem);
        outlook_.Write(store_);
    }
    void TearDown() override { CoUninitialize(); }

    // Runs the picker for the item type while another thread acts as the user once it shows.
    INT_PTR Pick(DlgOutlookPickFolder& picker, int itemType,
                 const std::function<void(HWND)>& user) {
        // The type is set before DoModal and decides which folders the picker lists.
        picker.SetItemType(itemType);
        return RunModalWithUser([&] { return picker.DoModal(nullptr); },
                                L"Pickup a Outlook Sync Folder", user);
    }

    CPelvarostClient texts_;
    CTestOutlook outlook_;
    standin::COutlookStore store_;
};

HWND TreeOf(HWND picker) {
    // The control with the tree id is a frame; the items live in the tree view it holds as a
    // child, found as its first window of the tree-view class.
    return FindWindowExW(GetDlgItem(picker, IDC_PICK_FOLDER_TREE), nullptr, WC_TREEVIEWW, nullptr);
}

// The labels of the tree's items, in order.
std::vector<std::wstring> Labels(HWND tree) {
    std::vector<std::wstring> labels;
    // Only top-level items are walked, sibling after sibling, and children are never read; each
    // label is read into 128 characters at most.
    for (HTREEITEM item = TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[128] = {};
        TVITEMW request{};
        request.mask = TVIF_TEXT;
        request.hItem = item;
        request.pszText = text;
        request.cchTextMax = 128;
        TreeView_GetItem(tree, &request);
        labels.push_back(text);
    }
    return labels;
}

bool OkOffered(HWND window) {
    // An enabled OK button is how the picker offers the selected folder as a choice.
    return IsWindowEnabled(GetDlgItem(window, IDOK)) != FALSE;
}

TEST_F(FolderPickerTest, OffersTheTopFoldersOfTheTypeInEveryStoreAndTakesTheKeyboardsChoice) {
    DlgOutlookPickFolder picker(texts_);
    std::vector<std::wstring> labels;
    bool offered = false;
    EXPECT_EQ(Pick(picker, kOlContactItem,
                   [&](HWND w) {
                       HWND tree = TreeOf(w);
                       labels = Labels(tree);
                       // Keys are pressed only once the tree has the keyboard. Home selects the
                       // first item and Down the second, and the wait holds until that second item
                       // is selected and OK is enabled.
                       ASSERT_TRUE(uidriver::WaitForKeyboard(tree, kPickerWindowMs));
                       uidriver::PressKeyIn(w, VK_HOME);
                       uidriver::PressKeyIn(w, VK_DOWN);
                       offered = uidriver::WaitUntil(
                           [&] {
                               return TreeView_GetSelection(tree) ==
                                          TreeView_GetNextSibling(tree, TreeView_GetRoot(tree)) &&
                                      OkOffered(w);
                           },
                           kPickerWindowMs);
                       uidriver::SaveScreenshot(
                           w, std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\folder-picker.png");
                       uidriver::Click(GetDlgItem(w, IDOK));
                   }),
              IDOK);
    // Each label joins the store's name and the folder's, in store order; the nested Deeper
    // Contacts, the calendars and the type-0 folder are not offered.
    EXPECT_EQ(labels,
              (std::vector<std::wstring>{L"Personal Folders: Contacts", L"Archive: Old Contacts"}));
    EXPECT_TRUE(offered);
    OlFolderRef_s chosen;
    // The chosen folder is the second item's: Archive's Old Contacts, with its entry id and
    // Archive's store id.
    picker.GetSelectedFolder(chosen);
    EXPECT_EQ(chosen.Folder, L"Old Contacts");
    EXPECT_EQ(chosen.EntryId, L"F-OLD");
    EXPECT_EQ(chosen.StoreId, L"S2");
}

// Labels as long as stores and folders are often named read whole (the tree scrolls sideways
// where they need more room than it has), and no empty title bar stands over the one column.
TEST_F(FolderPickerTest, EveryLabelReadsWhole) {
    // A third store with a long name holds a folder with a non-ASCII name, and the store is
    // written again so the picker reads them.
    store_.AddStore(L"Mailbox - Annegret Brandt-Winterfeld", L"S3")
        .AddFolder(L"Kontakte (gesch\u00e4ftlich)", L"F-WORK", kOlContactItem);
    outlook_.Write(store_);
    DlgOutlookPickFolder picker(texts_);
    std::vector<std::wstring> cut;
    bool titleShown = true;
    Pick(picker, kOlContactItem, [&](HWND w) {
        HWND frame = GetDlgItem(w, IDC_PICK_FOLDER_TREE);
        // The column tree's header is the frame's child of the header class, and it is expected to
        // be hidden.
        titleShown = IsWindowVisible(FindWindowExW(frame, nullptr, WC_HEADERW, nullptr)) != FALSE;
        auto* columns = dynamic_cast<CColumnTreeCtrl*>(CWnd::FromHandle(frame));
        HWND tree = TreeOf(w);
        HDC dc = GetDC(tree);
        // Text is measured in the tree's own font, which is swapped back out of the device context
        // before that is released.
        HGDIOBJ font =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(tree, WM_GETFONT, 0, 0)));
        for (HTREEITEM item = TreeView_GetRoot(tree); columns && item;
             item = TreeView_GetNextSibling(tree, item)) {
            const std::wstring label = columns->GetItemText(item, 0);
            RECT cell{};
            SIZE text{};
            columns->GetItemRect(item, 0, cell, true);
            GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &text);
            // A label is cut where its start plus its measured width passes the cell's right edge:
            // for a text cell from 20 to 200 and a label 190 wide, 210 passes 200.
            if (cell.left + text.cx > cell.right) {
                cut.push_back(label);
            }
        }
        SelectObject(dc, font);
        ReleaseDC(tree, dc);
        uidriver::Click(GetDlgItem(w, IDCANCEL));
    });
    EXPECT_EQ(cut, std::vector<std::wstring>{});
    EXPECT_FALSE(titleShown);
}

TEST_F(FolderPickerTest, TheCalendarTypeOffersCalendarsOnly) {
    DlgOutlookPickFolder picker(texts_);
    std::vector<std::wstring> labels;
    EXPECT_EQ(Pick(picker, kOlAppointmentItem,
                   [&](HWND w) {
                       labels = Labels(TreeOf(w));
                       uidriver::Click(GetDlgItem(w, IDCANCEL));
                   }),
              IDCANCEL);
    // For the calendar type only the two top-level calendars are offered, one from each store, and
    // Cancel ends the picker with IDCANCEL.
    EXPECT_EQ(labels,
              (std::vector<std::wstring>{L"Personal Folders: Calendar", L"Archive: Old Calendar"}));
}

TEST_F(FolderPickerTest, RefreshReadsOutlookAgainAndKeepsTheChoice) {
    DlgOutlookPickFolder picker(texts_);
    const std::vector<std::wstring> refreshed = {
        L"Personal Folders: Contacts", L"Archive: Old Contacts", L"Archive: New Contacts"};
    std::vector<std::wstring> labels;
    EXPECT_EQ(Pick(picker, kOlContactItem,
                   [&](HWND w) {
                       ASSERT_TRUE(uidriver::WaitForKeyboard(TreeOf(w), kPickerWindowMs));
                       // Home selects the first item, Personal Folders' Contacts, and the wait
                       // lets that choice enable OK before Outlook changes.
                       uidriver::PressKeyIn(w, VK_HOME);
                       uidriver::WaitUntil([&] { return OkOffered(w); }, kPickerWindowMs);
                       // The second store is Archive; a folder added at its root is a new
                       // top-level folder, listed after Old Contacts once Refresh reads the
                       // rewritten store.
                       store_.stores[1].root->AddFolder(L"New Contacts", L"F-NEW", kOlContactItem);
                       outlook_.Write(store_);
                       uidriver::Click(GetDlgItem(w, IDC_PICK_FOLDER_REFRESH));
                       uidriver::WaitUntil([&] { return Labels(TreeOf(w)) == refreshed; },
                                           kPickerWindowMs);
                       labels = Labels(TreeOf(w));
                       uidriver::Click(GetDlgItem(w, IDOK));
                   }),
              IDOK);
    EXPECT_EQ(labels, refreshed);
    OlFolderRef_s chosen;
    picker.GetSelectedFolder(chosen);
    // The choice made before Refresh is the one the picker gives back after OK.
    EXPECT_EQ(chosen.EntryId, L"F-CONTACTS");
}

TEST_F(FolderPickerTest, WithoutOutlookTheTreeIsEmptyAndNothingCanBeChosen) {
    SetEnvironmentVariableW(standin::kStoreFileVariable, nullptr);
    DlgOutlookPickFolder picker(texts_);
    std::vector<std::wstring> labels = {L"not read"};
    bool offered = true;
    EXPECT_EQ(Pick(picker, kOlContactItem,
                   [&](HWND w) {
                       labels = Labels(TreeOf(w));
                       offered = OkOffered(w);
                       uidriver::Click(GetDlgItem(w, IDCANCEL));
                   }),
              IDCANCEL);
    EXPECT_TRUE(labels.empty());
    EXPECT_FALSE(offered);
    // Every member starts as "kept", so an empty entry id afterwards shows that GetSelectedFolder
    // wrote it.
    OlFolderRef_s chosen{L"kept", L"kept", L"kept"};
    picker.GetSelectedFolder(chosen);
    EXPECT_EQ(chosen.EntryId, L"");
}

} // namespace
