/*
 * Shows the connection box with its words in the user's language. OnInitDialog replaces any type
 * handed in with the USB cable, so GetConnectionType returns the cable afterwards. The cable's
 * button is checked only when the box is shown.
 */
#include "DlgConnection.h"

#include "Resource.h"
#include "WindowTextIds.h"

DlgConnection::DlgConnection(CPelvarostClient& texts)
    : CDialog(IDD_CONNECTION), texts_(texts) {}

// clang-format off
BEGIN_MESSAGE_MAP(DlgConnection, CDialog)
    on::Message(WM_SHOWWINDOW, &DlgConnection::OnShowWindow),
END_MESSAGE_MAP()
// clang-format on

BOOL DlgConnection::OnInitDialog() {
    CDialog::OnInitDialog();
    // The cable is all there is, whatever the caller handed in.
    connectionType_ = kConnectionUsbCable;
    HWND window = GetSafeHwnd();
    SetWindowTextW(window, texts_.GetText(kStrConnectionCaption).c_str());
    SetDlgItemTextW(window, IDC_CONNECTION_USB, texts_.GetText(kStrUsbCable).c_str());
    SetDlgItemTextW(window, IDC_CONNECTION_GROUP, texts_.GetText(kStrConnectionType).c_str());
    SetDlgItemTextW(window, IDOK, texts_.GetText(kStrOk).c_str());
    return TRUE;
}

LRESULT DlgConnection::OnShowWindow(WPARAM shown, LPARAM lParam) {
    // A WPARAM of TRUE means the box is being shown; hiding passes through without touching the
    // check.
    if (shown == TRUE && connectionType_ == kConnectionUsbCable) {
        CheckDlgButton(GetSafeHwnd(), IDC_CONNECTION_USB, BST_CHECKED);
    }
    // Default handling still runs, so the window is shown or hidden as asked.
    return Default(WM_SHOWWINDOW, shown, lParam);
}
