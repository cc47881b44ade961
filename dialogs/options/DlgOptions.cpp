/*
 * Holds all six option pages as members, adds to a tab control only those the phone's lists
 * support, and lists the pages in a tree built from kOptionTree. Choosing in the tree selects the
 * page's tab (ShowPageOfItem), and a tab change marks the page's tree item (MarkShownPageInTree),
 * so the two stay in step. Apply and OK make every page read its controls into its own setting
 * copy, gather those into settings_ and pass it to app_.SetOptions. A language different from the
 * one the window knows makes app_ switch, and kWmLanguageChanged is posted to the main window and
 * to this window, which passes it on to each page.
 */
#include "DlgOptions.h"

#include "DialogLook.h"
#include "EngineMessages.h"
#include "OutlookIds.h"
#include "Resource.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// Rows of the page tree a little taller than the system's.
constexpr int kTreeRowPadding = 4;
// OR-ed into the tree's existing style in BuildPageTree.
constexpr DWORD kTreeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

} // namespace

DlgOptions::DlgOptions(CTavikApp& app, CPelvarostClient& texts)
    : CDialog(IDD_OPTIONS), app_(app), texts_(texts), languagePage_(texts), formatPage_(texts),
      phoneBookSyncPage_(texts, kOlContactItem), calendarSyncPage_(texts, kOlAppointmentItem),
      backupPage_(texts),
      dialPage_(texts, app.GetDialDatabase()) {
    // -1 marks a page that has no tab; ShowPageOfItem skips such pages.
    pageTabs_.fill(-1);
}

// clang-format off
BEGIN_MESSAGE_MAP(DlgOptions, CDialog)
    on::Command(IDC_OPTIONS_APPLY, &DlgOptions::OnApply),
    on::Notify(IDC_OPTIONS_TREE, NM_CLICK, &DlgOptions::OnTreeClick),
    on::Notify(IDC_OPTIONS_TREE, TVN_SELCHANGEDW, &DlgOptions::OnTreeSelectionChanged),
    on::Notify(IDC_OPTIONS_TABS, kTabPageChanged, &DlgOptions::OnTabPageChanged),
    on::Size(&DlgOptions::OnSize),
    on::Message(kWmLanguageChanged, &DlgOptions::OnLanguageChanged),
END_MESSAGE_MAP()
// clang-format on

void DlgOptions::SetStartPage(int page) {
    // An out-of-range page is ignored, keeping kPageLanguage or the last valid one.
    if (page >= 0 && page < kOptionPageCount) {
        startPage_ = page;
    }
}

void DlgOptions::SetSettings(const AppSetting_s& settings) {
    // settings_ keeps the fields no page edits, so GetSettings hands them back unchanged.
    settings_ = settings;
    languagePage_.SetSetting(settings.Language);
    phoneBookSyncPage_.SetSetting(settings.PhoneBookSync);
    calendarSyncPage_.SetSetting(settings.CalendarSync);
    formatPage_.SetSetting(settings.Formats);
    backupPage_.SetSetting(settings.Backup);
    dialPage_.SetSetting(settings.Dial);
}

void DlgOptions::GetSettings(AppSetting_s& settings) {
    settings_.Language = languagePage_.GetSetting();
    settings_.PhoneBookSync = phoneBookSyncPage_.GetSetting();
    settings_.CalendarSync = calendarSyncPage_.GetSetting();
    settings_.Formats = formatPage_.GetSetting();
    settings_.Backup = backupPage_.GetSetting();
    settings_.Dial = dialPage_.GetSetting();
    // settings_ is updated too, and CheckLanguageChange reads the language from it.
    settings = settings_;
}

COptionPage& DlgOptions::Page(OptionPage page) {
    // Indexed by the OptionPage value, so each slot must hold the page whose value is its index,
    // and page must lie in 0..kOptionPageCount-1.
    COptionPage* pages[kOptionPageCount] = {&languagePage_,      &formatPage_,
                                             &phoneBookSyncPage_, &calendarSyncPage_,
                                             &backupPage_,        &dialPage_};
    return *pages[page];
}

BOOL DlgOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND window = GetSafeHwnd();
    SetProgramSmallIcon(window);
    // Reset here as well, so a second DoModal of the same object starts with no tabs and an empty
    // tree.
    pageTabs_.fill(-1);
    pageItems_.fill(nullptr);
    treeItems_.clear();
    tabs_.SubclassDlgItem(IDC_OPTIONS_TABS, window);
    tree_.SubclassDlgItem(IDC_OPTIONS_TREE, window);
    layout_.Attach(window);
    layout_.SetAnchorById(IDC_OPTIONS_TREE, kAnchorNear | kAnchorSize, kAnchorNear | kAnchorFar);
    layout_.SetAnchorById(IDC_OPTIONS_TABS, kAnchorNear | kAnchorFar, kAnchorNear | kAnchorFar);
    for (int button : {IDOK, IDCANCEL, IDC_OPTIONS_APPLY}) {
        layout_.SetAnchorById(button, kAnchorFar | kAnchorSize, kAnchorFar | kAnchorSize);
    }
    // The language CheckLanguageChange compares against.
    app_.GetLanguage(languageId_, languageName_);
    // Runs before the pages and the tree exist: treeItems_ is empty and every pageTabs_ entry is
    // still -1 at this point.
    LoadTexts();
    CreatePages();
    BuildPageTree();
    MarkShownPageInTree();
    return TRUE;
}

void DlgOptions::AddPage(OptionPage page) {
    pageTabs_[page] = tabs_.AddPage(Page(page), texts_.GetText(kOptionPageTitles[page]));
}

void DlgOptions::CreatePages() {
    tabs_.RemoveAllPages();
    AddPage(kPageLanguage);
    AddPage(kPageFormat);
    // The phone-book page needs any one of the three phone-book storages, the calendar page the
    // calendar one; otherwise the page has no tab and keeps its pageTabs_ entry of -1.
    if (app_.IsListSupported(kStoragePbMe) || app_.IsListSupported(kStoragePbSim1) ||
        app_.IsListSupported(kStoragePbSim2)) {
        AddPage(kPagePhoneBookSync);
    }
    if (app_.IsListSupported(kStorageCalendar)) {
        AddPage(kPageCalendarSync);
    }
    AddPage(kPageBackup);
    AddPage(kPageDial);
    // Pages are never hidden here, so a page's slot is its tab index.
    tabs_.ShowPage(pageTabs_[startPage_]);
}

// One column as wide as the control, without a title: the tree is a list of pages.
void DlgOptions::BuildPageTree() {
    tree_.ShowStatusBar(false);
    ShowWindow(tree_.GetHeaderCtrl().GetSafeHwnd(), SW_HIDE);
    RECT client{};
    GetClientRect(tree_.GetSafeHwnd(), &client);
    // One column as wide as the control's client area, for example 180 pixels for a 180-pixel-wide
    // tree.
    tree_.InsertColumn(0, L"", HDF_LEFT, client.right);
    CCustomTreeChildCtrl& tree = tree_.GetTreeCtrl();
    HWND treeWindow = tree.GetSafeHwnd();
    SetWindowLongPtrW(treeWindow, GWL_STYLE,
                      GetWindowLongPtrW(treeWindow, GWL_STYLE) | kTreeStyles);
    const LRESULT height = SendMessageW(treeWindow, TVM_GETITEMHEIGHT, 0, 0);
    // For example, a system height of 16 gives rows of 20 pixels.
    SendMessageW(treeWindow, TVM_SETITEMHEIGHT, height + kTreeRowPadding, 0);
    // The latest group item (not a page item); entries marked underSync go under it, so in
    // kOptionTree they must come after their group.
    HTREEITEM syncItem = nullptr;
    for (const OptionTreeEntry& entry : kOptionTree) {
        HTREEITEM item = tree.InsertItem(texts_.GetText(entry.textId),
                                         entry.underSync ? syncItem : TVI_ROOT, TVI_LAST);
        treeItems_.push_back({item, &entry});
        if (entry.isPagesItem) {
            pageItems_[entry.page] = item;
        } else {
            syncItem = item;
        }
    }
    // Expands the last group item so its pages are visible.
    SendMessageW(treeWindow, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(syncItem));
}

void DlgOptions::LoadTexts() {
    // A language change retitles the tree items and tabs built earlier.
    for (const TreeItem& item : treeItems_) {
        tree_.SetItemText(item.item, 0, texts_.GetText(item.entry->textId));
    }
    for (int page = 0; page < kOptionPageCount; ++page) {
        tabs_.SetPageTitle(pageTabs_[page], texts_.GetText(kOptionPageTitles[page]));
    }
    HWND window = GetSafeHwnd();
    SetDlgItemTextW(window, IDOK, texts_.GetText(kStrOptionsOk).c_str());
    SetDlgItemTextW(window, IDCANCEL, texts_.GetText(kStrOptionsCancel).c_str());
    SetDlgItemTextW(window, IDC_OPTIONS_APPLY, texts_.GetText(kStrOptionsApply).c_str());
    SetWindowTextW(window, texts_.GetText(kStrOptionsCaption).c_str());
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void DlgOptions::ApplySettings() {
    for (int page = 0; page < kOptionPageCount; ++page) {
        // Every page reads, including those without a tab; a page with no window keeps the setting
        // SetSetting gave it.
        Page(static_cast<OptionPage>(page)).ReadControls();
    }
    AppSetting_s edited;
    GetSettings(edited);
    // The engine gets the record at once, so a later Cancel does not undo this Apply.
    app_.SetOptions(edited);
}

void DlgOptions::CheckLanguageChange() {
    const int previousId = languageId_;
    const std::wstring previousName = languageName_;
    // Must follow ApplySettings, which put the page's choice into settings_.
    languageId_ = settings_.Language.LanguageId;
    languageName_ = settings_.Language.LanguageName;
    if (languageId_ == previousId && languageName_ == previousName) {
        return;
    }
    app_.SetLanguage(languageId_, languageName_);
    if (HWND main = app_.GetMainWindow()) {
        // Posted, not sent, so the texts reload after OK or Apply has finished; this window's own
        // handler forwards the message to the pages.
        PostMessageW(main, kWmLanguageChanged, 0, 0);
    }
    PostMessageW(GetSafeHwnd(), kWmLanguageChanged, 0, 0);
}

void DlgOptions::OnOK() {
    ApplySettings();
    CheckLanguageChange();
    EndDialog(IDOK);
}

void DlgOptions::OnApply() {
    ApplySettings();
    CheckLanguageChange();
}

LRESULT DlgOptions::OnTreeClick(NMHDR&) {
    // Where the click was, not where the cursor is by now: after a quick move on, the item under
    // the cursor is another, and its page would replace the one the click selected.
    const DWORD position = GetMessagePos();
    // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so negative coordinates on monitors left of or
    // above the primary one stay negative.
    POINT click{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ScreenToClient(tree_.GetSafeHwnd(), &click);
    // A click on empty space hits no item, and ShowPageOfItem then does nothing.
    ShowPageOfItem(tree_.HitTest(click).item);
    return 0;
}

// The keys move the tree's selection too; the page follows it wherever it goes.
LRESULT DlgOptions::OnTreeSelectionChanged(NMHDR& header) {
    ShowPageOfItem(reinterpret_cast<NMTREEVIEWW&>(header).itemNew.hItem);
    return 0;
}

void DlgOptions::ShowPageOfItem(HTREEITEM shown) {
    for (const TreeItem& item : treeItems_) {
        const int tab = pageTabs_[item.entry->page];
        // Skipping the tab already shown means that MarkShownPageInTree's own selection of the
        // tree item, which raises TVN_SELCHANGED, does not select the tab again.
        if (shown != nullptr && item.item == shown && tab >= 0 && tab != tabs_.GetCurSel()) {
            tabs_.SelectTab(tab);
        }
    }
}

LRESULT DlgOptions::OnTabPageChanged(NMHDR&) {
    MarkShownPageInTree();
    return 0;
}

void DlgOptions::MarkShownPageInTree() {
    // A negative page, or a page with no tree item, leaves the tree's selection as it is.
    const int page = PageOfTab(pageTabs_, tabs_.GetCurSel());
    if (page >= 0 && pageItems_[page] != nullptr) {
        tree_.GetTreeCtrl().SelectItem(pageItems_[page]);
    }
}

void DlgOptions::OnSize(UINT, int, int) {
    // The layout runs first so that the tab control has its new size before the pages are fitted
    // into it.
    layout_.OnSize();
    tabs_.ResizePages();
}

LRESULT DlgOptions::OnLanguageChanged(WPARAM wParam, LPARAM lParam) {
    for (int page = 0; page < kOptionPageCount; ++page) {
        if (HWND window = Page(static_cast<OptionPage>(page)).GetSafeHwnd()) {
            // Only pages that have a window are told; each reloads its texts through LoadTexts.
            PostMessageW(window, kWmLanguageChanged, wParam, lParam);
        }
    }
    LoadTexts();
    return 0;
}
