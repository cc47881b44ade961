/*
 * A themed box with the program's small icon and a title; SetTitle must be called before the box
 * opens.
 */
#include "DlgPlaceholder.h"

#include "DialogLook.h"
#include "Resource.h"

DlgPlaceholder::DlgPlaceholder() : CThemeDialog(IDD_PLACEHOLDER) {}

BOOL DlgPlaceholder::OnInitDialog() {
    CThemeDialog::OnInitDialog();
    SetProgramSmallIcon(GetSafeHwnd());
    SetWindowTextW(GetSafeHwnd(), title_.c_str());
    return TRUE;
}
