// DlgOptions: the options window. It edits a copy of the settings record on six pages (language,
// date format, phone-book and calendar synchronisation, backup write rule, dial-up), shown in a
// tab control and listed in a tree beside it; OK and Apply hand the edited copy to the engine at
// once, and a changed language makes every open window reload its texts.
//
//     DlgOptions options(app, texts);                // lives as long as its opener
//     AppSetting_s settings;
//     app.GetOptions(settings);
//     options.SetSettings(settings);
//     options.SetStartPage(kPageDial);                // optional
//     if (options.DoModal(owner) == IDOK) {
//         options.GetSettings(settings);
//         app.SetOptions(settings);
//     }
//
// Cancel applies nothing more; what Apply handed over stays.
#pragma once

#include "ColumnTreeCtrl.h"
#include "DialogLayout.h"
#include "DlgOpBackup.h"
#include "DlgOpDial.h"
#include "DlgOpFormat.h"
#include "DlgOpLanguage.h"
#include "DlgOpSync.h"
#include "MyTabCtrl.h"
#include "OptionPages.h"
#include "PelvarostClient.h"
#include "TavikApp.h"
#include "ui/Dialog.h"

#include <array>
#include <string>
#include <vector>

class DlgOptions : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgOptions(CTavikApp& app, CPelvarostClient& texts);

    // The page the window opens on (OptionPage); other values are ignored.
    void SetStartPage(int page);
    // The record to edit; each page gets its part.
    void SetSettings(const AppSetting_s& settings);
    // The edited record: each page's part, and what no page edits as it was handed in.
    void GetSettings(AppSetting_s& settings);

protected:
    BOOL OnInitDialog() override;
    // Applies, then ends the window.
    void OnOK() override;

private:
    struct TreeItem {
        HTREEITEM item;
        const OptionTreeEntry* entry;
    };

    void OnApply();
    LRESULT OnTreeClick(NMHDR& header);
    LRESULT OnTreeSelectionChanged(NMHDR& header);
    // The page of the tree's item, when it is not the one shown already.
    void ShowPageOfItem(HTREEITEM item);
    LRESULT OnTabPageChanged(NMHDR& header);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    void CreatePages();
    void AddPage(OptionPage page);
    void BuildPageTree();
    // The tree marks the page the tabs show.
    void MarkShownPageInTree();
    void LoadTexts();
    // The pages' controls into the working copy, and the copy to the engine.
    void ApplySettings();
    // A language other than the one the window knows: selected, and every window told.
    void CheckLanguageChange();
    COptionPage& Page(OptionPage page);

    CTavikApp& app_;
    CPelvarostClient& texts_;
    MyTabCtrl tabs_;
    DlgOpLanguage languagePage_;
    DlgOpFormat formatPage_;
    DlgOpSync phoneBookSyncPage_;
    DlgOpSync calendarSyncPage_;
    DlgOpBackup backupPage_;
    DlgOpDial dialPage_;
    CColumnTreeCtrl tree_;
    CDialogLayout layout_;
    AppSetting_s settings_;
    OptionPageTabs pageTabs_{};
    // The item standing for each page; null while the tree is not built.
    std::array<HTREEITEM, kOptionPageCount> pageItems_{};
    std::vector<TreeItem> treeItems_;
    int startPage_ = kPageLanguage;
    // The language when the window opened or last applied one.
    int languageId_ = 0;
    std::wstring languageName_;
};
