// CAboutDlg: the about box, with the program's name, version and build date read from the
// program's own version resource. Opened from the main window's About command and its system
// menu.
#pragma once

#include "ui/Dialog.h"

#include <string>

// The version line: "<product> Version 1.2.3 (Build 45)" for the product version 1.2.3.45; a
// build number of 0 is not shown, and a version without any point shows no version.
std::wstring FormatAboutVersionLine(const std::wstring& productName,
                                    const std::wstring& productVersion);
// "Build Date: Dec  3 2026" for the compiler's date text.
std::wstring FormatBuildDateLine(const char* compilerDate);

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
};
