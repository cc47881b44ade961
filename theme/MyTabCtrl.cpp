#include "MyTabCtrl.h"

#include "ui/MessageBox.h"

#include <commctrl.h>

namespace {

bool IsDialogKey(WPARAM key) {
    return key == VK_TAB || key == VK_ESCAPE || key == VK_RETURN;
}

} // namespace

BEGIN_MESSAGE_MAP(MyTabCtrl, CTabCtrl)
    on::ReflectedNotify(TCN_SELCHANGE, &MyTabCtrl::OnSelChange),
END_MESSAGE_MAP()

int MyTabCtrl::GetSlotTabIndex(int slot) const {
    return slot >= 0 && slot < kMaxTabPages ? slots_[slot].tabIndex : -1;
}

RECT MyTabCtrl::GetDisplayArea() const {
    RECT area = {};
    GetClientRect(GetSafeHwnd(), &area);
    AdjustRect(false, area);
    return area;
}

void MyTabCtrl::PlacePage(HWND page, bool show) {
    const RECT area = GetDisplayArea();
    SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

int MyTabCtrl::AddPage(CDialog& page, const std::wstring& title) {
    HWND tabs = GetSafeHwnd();
    if (pageCount_ >= kMaxTabPages) {
        ShowMessageBox(kTooManyPagesText);
        return -1;
    }
    if (!tabs) {
        return -1;
    }
    // Pages lie inside the tab control, which must not paint over them.
    SetWindowLongPtrW(tabs, GWL_STYLE, GetWindowLongPtrW(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
    page.DestroyWindow();
    // The new tab comes after the tabs there are; with a page hidden that is not the slot's
    // number, and the slot keeps the tab it really got.
    const int index = InsertItem(GetItemCount(), title);
    if (index < 0) {
        return -1;
    }
    if (!page.Create(tabs)) {
        DeleteItem(index);
        return -1;
    }
    PlacePage(page.GetSafeHwnd(), index == 0);
    slots_[pageCount_] = PageSlot{&page, false, title, index};
    ++pageCount_;
    return index;
}

void MyTabCtrl::RemoveAllPages() {
    DeleteAllItems();
    for (int slot = 0; slot < pageCount_; ++slot) {
        if (slots_[slot].page) {
            slots_[slot].page->DestroyWindow();
        }
        slots_[slot] = PageSlot{};
    }
    pageCount_ = 0;
}

void MyTabCtrl::ShowOnly(int shownSlot, bool focus) {
    for (int slot = 0; slot < pageCount_; ++slot) {
        HWND page = slots_[slot].page ? slots_[slot].page->GetSafeHwnd() : nullptr;
        if (!page) {
            continue;
        }
        if (slot == shownSlot) {
            ShowWindow(page, SW_SHOW);
            if (focus) {
                SetFocus(page);
            }
        } else {
            ShowWindow(page, SW_HIDE);
        }
    }
}

void MyTabCtrl::ShowPage(int slot) {
    if (slot < 0 || slot >= pageCount_ || slots_[slot].hidden) {
        SetCurSel(0);
        return;
    }
    ShowOnly(slot, true);
    SetCurSel(slots_[slot].tabIndex);
}

void MyTabCtrl::SelectTab(int tabIndex) {
    if (tabIndex >= 0 && tabIndex < pageCount_) {
        for (int slot = 0; slot < pageCount_; ++slot) {
            if (slots_[slot].tabIndex == tabIndex) {
                ShowOnly(slot, true);
                break;
            }
        }
    }
    SetCurSel(tabIndex);
}

void MyTabCtrl::ResizePages() {
    const int selected = GetCurSel();
    for (int slot = 0; slot < pageCount_; ++slot) {
        if (slots_[slot].page && slots_[slot].page->GetSafeHwnd()) {
            PlacePage(slots_[slot].page->GetSafeHwnd(), slots_[slot].tabIndex == selected);
        }
    }
}

void MyTabCtrl::SetPageHidden(int slot, bool hidden) {
    if (slot < 0 || slot >= kMaxTabPages) {
        return;
    }
    slots_[slot].hidden = hidden;
    DeleteAllItems();
    for (int i = 0; i < kMaxTabPages; ++i) {
        const bool shown = i < pageCount_ && !slots_[i].hidden;
        // Each slot keeps the tab it really got: none when the control refused it.
        slots_[i].tabIndex = shown ? InsertItem(GetItemCount(), slots_[i].title) : -1;
    }
}

void MyTabCtrl::SetPageTitle(int tabIndex, const std::wstring& title) {
    if (tabIndex < 0 || tabIndex >= GetItemCount()) {
        return;
    }
    SetItemText(tabIndex, title);
}

bool MyTabCtrl::OnSelChange(NMHDR&, LRESULT& result) {
    SelectTab(GetCurSel());
    HWND tabs = GetSafeHwnd();
    NMHDR changed{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), kTabPageChanged};
    SendMessageW(GetParent(tabs), WM_NOTIFY, changed.idFrom, reinterpret_cast<LPARAM>(&changed));
    result = 0;
    return true;
}

// Only keys sent to the tab control itself: an arrow typed in a page's edit or grid belongs to
// that control, and must not switch pages under the user. Tab, Escape and Enter go on to the
// dialog, so the keyboard can leave the tab strip and close or confirm the window from it.
bool MyTabCtrl::PreTranslateMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.hwnd != GetSafeHwnd() || IsDialogKey(msg.wParam)) {
        return CWnd::PreTranslateMessage(msg);
    }
    const int selected = GetCurSel();
    if (msg.wParam == VK_LEFT) {
        SelectTab(selected > 0 ? selected - 1 : selected);
    } else if (msg.wParam == VK_RIGHT) {
        SelectTab(selected + 1 < GetItemCount() ? selected + 1 : selected);
    } else {
        for (int slot = 0; slot < pageCount_; ++slot) {
            if (slots_[slot].tabIndex == selected && slots_[slot].page) {
                PostMessageW(slots_[slot].page->GetSafeHwnd(), msg.message, msg.wParam,
                             msg.lParam);
                break;
            }
        }
    }
    return true;
}
