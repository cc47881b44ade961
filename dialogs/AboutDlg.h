// CAboutDlg: the about box, with the program's name, version and build date read from the
// program's own version resource, its words in the user's language. Opened from the main
// window's About command and its system menu.
#pragma once

#include "PelvarostClient.h"
#include "ui/Dialog.h"

#include <string>

// The version line: "<product> Version 1.2.3 (Build 45)" for the product version 1.2.3.45; a
// build number of 0 is not shown, and a version without any point shows no version.
std::wstring FormatAboutVersionLine(const std::wstring& productName,
                                    const std::wstring& productVersion);
// The line of the build date, "Build Date: Dec  3 2026" for the line's text "Build Date: %s" and
// the compiler's date text.
std::wstring FormatBuildDateLine(const std::wstring& lineText, const char* compilerDate);

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CPelvarostClient& texts);

protected:
    BOOL OnInitDialog() override;

private:
    CPelvarostClient& texts_;
};
