#include "StorageButtons.h"

#include "StringUtil.h"
#include "WindowUtil.h"

namespace {

// The shades of a button at rest: 0 down (chosen), 1 up.
constexpr int kShadeDown = 0;
constexpr int kShadeUp = 1;

} // namespace

std::wstring StorageCaption(const std::wstring& name, int count) {
    return FormatString(L"%s (%d)", name.c_str(), count);
}

void CStorageButtons::Bind(HWND dialog, std::initializer_list<int> buttonIds) {
    count_ = 0;
    for (int id : buttonIds) {
        if (count_ == kMaxButtons) {
            break;
        }
        buttons_[count_].SubclassButton(id, dialog);
        ids_[count_] = id;
        ++count_;
    }
}

void CStorageButtons::LoadTheme(const std::wstring& fragment) {
    for (int i = 0; i < count_; ++i) {
        buttons_[i].LoadTheme(fragment);
    }
}

// A button draws itself at once when its text is set, which at the end of a long read held the
// page for every storage's button in turn: a caption is set only when it changes, and drawn with
// the button's next paint.
void CStorageButtons::SetCaption(int position, const std::wstring& caption) {
    if (position < 0 || position >= count_) {
        return;
    }
    HWND button = buttons_[position].GetSafeHwnd();
    if (GetWindowTextString(button) == caption) {
        return;
    }
    // Drawing is switched on again only where it was on: doing so shows a hidden window.
    const bool shown = (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) {
        SendMessageW(button, WM_SETREDRAW, FALSE, 0);
    }
    SetWindowTextW(button, caption.c_str());
    if (shown) {
        SendMessageW(button, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(button, nullptr, TRUE);
    }
}

void CStorageButtons::Highlight(int chosen) {
    for (int i = 0; i < count_; ++i) {
        buttons_[i].restingShade = kShadeUp;
        InvalidateRect(buttons_[i].GetSafeHwnd(), nullptr, TRUE);
    }
    if (chosen >= 0 && chosen < count_) {
        CThemeButton& button = buttons_[chosen];
        button.restingShade = kShadeDown;
        InvalidateRect(button.GetSafeHwnd(), nullptr, TRUE);
    }
}

void CStorageButtons::Choose(int chosen) {
    Highlight(chosen);
    if (chosen < 0 || chosen >= count_) {
        return;
    }
    HWND button = buttons_[chosen].GetSafeHwnd();
    // The focus would make an inactive window the active one: it would come forward over the
    // window the user is looking at.
    if (GetActiveWindow() == GetAncestor(button, GA_ROOT)) {
        SetFocus(button);
    }
}

int CStorageButtons::PositionOf(int controlId) const {
    for (int i = 0; i < count_; ++i) {
        if (ids_[i] == controlId) {
            return i;
        }
    }
    return -1;
}
