// MyTabCtrl: a tab control (bound by SubclassDlgItem) that owns the pages under its tabs. Each
// page is a child dialog of the tab control (its template: DS_CONTROL | WS_CHILD); the page of
// the selected tab is shown and the others hidden. Pages can be hidden without losing their
// slot: the tabs are then renumbered in slot order. Left and Right switch tabs while the tab
// control itself has the keyboard; Tab, Escape and Enter work there as anywhere in the dialog.
//
//   MyTabCtrl tabs;
//   tabs.SubclassDlgItem(IDC_TABS, dialog);
//   tabs.AddPage(phoneBookPage, L"Phone book");       // tab 0, shown
//   tabs.AddPage(smsPage, L"SMS");                    // tab 1, hidden
//
// After a selection change the parent gets WM_NOTIFY with code kTabPageChanged.
#pragma once

#include "ui/Dialog.h"
#include "ui/CommonControls.h"

#include <array>
#include <string>

// The code of the parent's notification after the shown page changed.
constexpr UINT kTabPageChanged = WM_USER + 500;
constexpr int kMaxTabPages = 20;
// "Add page MyTabCtrl fail. Too many pages"
inline constexpr wchar_t kTooManyPagesText[] = L"Add page MyTabCtrl fail. Too many pages";

class MyTabCtrl : public CTabCtrl {
    DECLARE_MESSAGE_MAP()

public:
    // The new page's tab index, or -1 (21st page: a message, nothing added; or no window).
    int AddPage(CDialog& page, const std::wstring& title);
    void RemoveAllPages();
    // Shows and focuses the slot's page unless it is hidden, hides the others, selects its tab;
    // a slot out of range or hidden selects tab 0.
    void ShowPage(int slot);
    void SelectTab(int tabIndex);
    void ResizePages();
    // Hides or shows a page's tab; the tabs are rebuilt in slot order.
    void SetPageHidden(int slot, bool hidden);
    // Changes a tab's text; a rebuild brings back the slot's own title.
    void SetPageTitle(int tabIndex, const std::wstring& title);

    int GetPageCount() const { return pageCount_; }
    int GetSlotTabIndex(int slot) const;
    std::wstring GetTabText(int tabIndex) const { return GetItemText(tabIndex); }

    bool PreTranslateMessage(MSG& msg) override;

protected:
    // The area under the tabs where pages lie (client coordinates).
    RECT GetDisplayArea() const;

private:
    struct PageSlot {
        CDialog* page = nullptr;
        bool hidden = false;
        std::wstring title;
        int tabIndex = -1;
    };

    bool OnSelChange(NMHDR& header, LRESULT& result);
    void PlacePage(HWND page, bool show);
    void ShowOnly(int slot, bool focus);

    int pageCount_ = 0;
    std::array<PageSlot, kMaxTabPages> slots_;
};
