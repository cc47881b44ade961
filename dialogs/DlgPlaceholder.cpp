#include "DlgPlaceholder.h"

#include "DialogLook.h"
#include "Resource.h"

DlgPlaceholder::DlgPlaceholder() : CDialog(IDD_PLACEHOLDER) {}

BOOL DlgPlaceholder::OnInitDialog() {
    CDialog::OnInitDialog();
    SetProgramSmallIcon(GetSafeHwnd());
    SetWindowTextW(GetSafeHwnd(), title_.c_str());
    return TRUE;
}
