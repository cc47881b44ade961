// DlgPlaceholder: stands in for a work window that a later version of the program brings (the
// editors, backup, synchrony, dial-up, options), so that the main window's buttons and the
// routing of notices already work end to end. It shows the window's name and a close button.
#pragma once

#include "ThemeDialog.h"

#include <string>

class DlgPlaceholder : public CThemeDialog {
public:
    DlgPlaceholder();

    void SetTitle(const std::wstring& title) { title_ = title; }

protected:
    BOOL OnInitDialog() override;

private:
    std::wstring title_;
};
