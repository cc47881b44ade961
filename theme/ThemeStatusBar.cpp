/*
 * Draws a status bar's panes itself when its fragment sets OwnerDraw to 1. LoadTheme marks each
 * existing pane owner-drawn, and SetText keeps pane texts in paneTexts_ while the control holds
 * only the owner-draw flag. The reflected WM_DRAWITEM paints the kept text over the optional theme
 * colours. SB_GETTEXTW and SB_GETTEXTLENGTHW are answered from the same vector, and a pane index
 * outside it falls back to the control's own handling.
 */
#include "ThemeStatusBar.h"

#include "ui/Gdi.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CThemeStatusBarCtrl, CStatusBarCtrl)
    on::Reflected(WM_DRAWITEM, &CThemeStatusBarCtrl::OnReflectedDrawItem),
    on::Message(WM_ERASEBKGND, &CThemeStatusBarCtrl::OnEraseBkgnd),
    on::Message(WM_DRAWITEM, &CThemeStatusBarCtrl::OnDrawItem),
    on::Message(SB_GETTEXTW, &CThemeStatusBarCtrl::OnGetText),
    on::Message(SB_GETTEXTLENGTHW, &CThemeStatusBarCtrl::OnGetTextLength),
END_MESSAGE_MAP()

void CThemeStatusBarCtrl::LoadTheme(const std::wstring& fragment) {
    SetStyle(fragment);
    // Only the value 1 turns owner drawing on, where the menu, tab and tool bar classes take any
    // non-zero value.
    ownerDraw_ = ReadInt(L"OwnerDraw") == 1;
    backColour_ = ReadOptionalColour(L"BackColor");
    textColour_ = ReadOptionalColour(L"TextColor");
    HWND window = GetSafeHwnd();
    // Without a window the switch and colours are still kept, but height and panes are set only by
    // a later LoadTheme after creation.
    if (!window) {
        return;
    }
    const int height = ReadInt(L"Height");
    if (height > 0) {
        SendMessageW(window, SB_SETMINHEIGHT, height, 0);
        // A zero-size WM_SIZE makes the bar lay itself out again with the new minimum height.
        SendMessageW(window, WM_SIZE, 0, 0);
    }
    if (ownerDraw_) {
        const int panes = static_cast<int>(SendMessageW(window, SB_GETPARTS, 0, 0));
        // Earlier kept texts are discarded; a count of 0 or less leaves an empty vector and marks
        // no pane.
        paneTexts_.assign(panes > 0 ? panes : 0, std::wstring());
        for (int pane = 0; pane < panes; ++pane) {
            SendMessageW(window, SB_SETTEXTW, pane | SBT_OWNERDRAW, 0);
        }
    }
}

void CThemeStatusBarCtrl::SetParts(int count, const int* rightEdges) {
    // The vector follows the pane count on both branches, so SetText and DrawItem can index it.
    if (count <= 0) {
        paneTexts_.clear();
    } else {
        paneTexts_.resize(count);
    }
    SendMessageW(GetSafeHwnd(), SB_SETPARTS, count > 0 ? count : 0,
                 reinterpret_cast<LPARAM>(rightEdges));
}

void CThemeStatusBarCtrl::SetText(const std::wstring& text, int pane, int type) {
    if (ownerDraw_ && pane >= 0 && pane < static_cast<int>(paneTexts_.size())) {
        paneTexts_[pane] = text;
        type |= SBT_OWNERDRAW;
        // The control keeps only the drawing mark; it repaints the pane for it.
        SendMessageW(GetSafeHwnd(), SB_SETTEXTW, pane | type, 0);
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        return;
    }
    CStatusBarCtrl::SetText(pane, text, type);
}

std::wstring CThemeStatusBarCtrl::GetText(int pane, int* type) const {
    HWND window = GetSafeHwnd();
    // The type is the high word of the reply; through OnGetTextLength and PaneType it is the
    // control's own flags even for kept panes.
    const LRESULT info = SendMessageW(window, SB_GETTEXTLENGTHW, pane, 0);
    if (type) {
        *type = HIWORD(info);
    }
    if (ownerDraw_) {
        return pane >= 0 && pane < static_cast<int>(paneTexts_.size()) ? paneTexts_[pane]
                                                                        : std::wstring();
    }
    return CStatusBarCtrl::GetText(pane);
}

bool CThemeStatusBarCtrl::OnReflectedDrawItem(WPARAM, LPARAM lParam, LRESULT& result) {
    if (!ownerDraw_) {
        return false;
    }
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
}

void CThemeStatusBarCtrl::DrawItem(const DRAWITEMSTRUCT& item) {
    const int pane = static_cast<int>(item.itemID);
    const std::wstring text = pane >= 0 && pane < static_cast<int>(paneTexts_.size())
                                  ? paneTexts_[pane]
                                  : std::wstring();
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    if (backColour_) {
        FillSolidRect(dc, rect, *backColour_);
        SetBkColor(dc, *backColour_);
    }
    SetBkMode(dc, TRANSPARENT);
    if (textColour_) {
        SetTextColor(dc, *textColour_);
    }
    // A pane with rcItem.left 0 draws its text from x 4, off the pane's left border.
    rect.left += 4;
    DrawTextW(dc, text.c_str(), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CThemeStatusBarCtrl::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
    if (!ownerDraw_) {
        return Default(WM_ERASEBKGND, wParam, lParam);
    }
    if (backColour_) {
        RECT client = {};
        GetClientRect(GetSafeHwnd(), &client);
        FillSolidRect(reinterpret_cast<HDC>(wParam), client, *backColour_);
    }
    return TRUE;
}

LRESULT CThemeStatusBarCtrl::OnDrawItem(WPARAM wParam, LPARAM lParam) {
    return ownerDraw_ ? TRUE : Default(WM_DRAWITEM, wParam, lParam);
}

// An owner-drawn pane's control holds only its drawing mark; whoever asks the bar for a pane's
// text (a screen reader, a test) gets the text it shows, with the type the control holds for the
// pane (owner-drawn or not, its borders).
LRESULT CThemeStatusBarCtrl::OnGetText(WPARAM pane, LPARAM buffer) {
    // pane is unsigned, so a negative index arrives huge and is passed to the control.
    if (!ownerDraw_ || pane >= paneTexts_.size()) {
        return Default(SB_GETTEXTW, pane, buffer);
    }
    const std::wstring& text = paneTexts_[pane];
    if (buffer != 0) {
        // The buffer must hold text.size()+1 characters, which is what SB_GETTEXTLENGTHW reports
        // for the same pane.
        wcscpy(reinterpret_cast<wchar_t*>(buffer), text.c_str());
    }
    return MAKELRESULT(text.size(), PaneType(pane));
}

LRESULT CThemeStatusBarCtrl::OnGetTextLength(WPARAM pane, LPARAM lParam) {
    if (!ownerDraw_ || pane >= paneTexts_.size()) {
        return Default(SB_GETTEXTLENGTHW, pane, lParam);
    }
    return MAKELRESULT(paneTexts_[pane].size(), PaneType(pane));
}

WORD CThemeStatusBarCtrl::PaneType(WPARAM pane) {
    // Default skips this class's handlers and asks the control itself, whose high word holds the
    // pane's SBT_ flags.
    return HIWORD(Default(SB_GETTEXTLENGTHW, pane, 0));
}
