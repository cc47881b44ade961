#include "OptionPage.h"

#include "EngineMessages.h"

// clang-format off
BEGIN_MESSAGE_MAP(COptionPage, CDialog)
    on::Size(&COptionPage::OnSize),
    on::Message(kWmLanguageChanged, &COptionPage::OnLanguageChanged),
END_MESSAGE_MAP()
// clang-format on

BOOL COptionPage::OnInitDialog() {
    CDialog::OnInitDialog();
    layout_.Attach(GetSafeHwnd());
    InitPage();
    return TRUE;
}

bool COptionPage::PreTranslateMessage(MSG& msg) {
    const bool enterOrEscape =
        msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    // The page's own dialog manager: the focused control's wish first, else OK or Cancel of the
    // page.
    return enterOrEscape && IsDialogMessageW(GetSafeHwnd(), &msg) != FALSE;
}

// A page only takes the focus: the options window's own buttons end the window. A control of
// the page that has the focus keeps it: the dialog manager would hand the page's focus on to a
// control of its choice, and a radio button given the focus that way is chosen.
void COptionPage::OnOK() {
    TakeFocus();
}

void COptionPage::OnCancel() {
    TakeFocus();
}

void COptionPage::TakeFocus() {
    HWND page = GetSafeHwnd();
    if (!IsChild(page, GetFocus())) {
        SetFocus(page);
    }
}

void COptionPage::SetItemText(int controlId, int textId) const {
    SetDlgItemTextW(GetSafeHwnd(), controlId, Text(textId).c_str());
}

int COptionPage::CheckedIndex(int firstId, int count) const {
    for (int i = 0; i < count; ++i) {
        if (IsDlgButtonChecked(GetSafeHwnd(), firstId + i) == BST_CHECKED) {
            return i;
        }
    }
    return -1;
}

void COptionPage::CheckIndex(int firstId, int count, int index) const {
    for (int i = 0; i < count; ++i) {
        CheckDlgButton(GetSafeHwnd(), firstId + i, i == index ? BST_CHECKED : BST_UNCHECKED);
    }
}

void COptionPage::OnSize(UINT, int, int) {
    layout_.OnSize();
}

LRESULT COptionPage::OnLanguageChanged(WPARAM, LPARAM) {
    LoadTexts();
    return 0;
}
