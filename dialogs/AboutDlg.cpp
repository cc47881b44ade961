/*
 * Fills the about box. The program's name and version come from its own version resource, the
 * build date comes from the compiler's date, and the other words come from the client's texts in
 * the user's language. OnInitDialog builds both formatted lines once, puts the product name into
 * the caption, and returns TRUE so that the dialog manager sets the first focus.
 */
#include "AboutDlg.h"

#include "Resource.h"
#include "StringUtil.h"
#include "WindowTextIds.h"
#include "com/VersionInfo.h"

std::wstring FormatAboutVersionLine(const std::wstring& productName,
                                    const std::wstring& productVersion) {
    std::wstring shownVersion;
    std::wstring buildText;
    const size_t lastPoint = productVersion.rfind(L'.');
    if (lastPoint != std::wstring::npos && lastPoint > 0) {
        shownVersion = productVersion.substr(0, lastPoint);
        const int build = ParseDecimal(productVersion.substr(lastPoint + 1));
        if (build > 0) {
            buildText = FormatString(L" (Build %d)", build);
        }
    }
    return FormatString(L"%s Version %s%s%s", productName.c_str(), shownVersion.c_str(), L"",
                        buildText.c_str());
}

std::wstring FormatBuildDateLine(const std::wstring& lineText, const char* compilerDate) {
    // The compiler's date is plain ASCII, so widening each byte to one wide character keeps the
    // text unchanged.
    const std::string date(compilerDate);
    return WithValues(lineText, {std::wstring(date.begin(), date.end())});
}

CAboutDlg::CAboutDlg(CPelvarostClient& texts) : CDialog(IDD_ABOUTBOX), texts_(texts) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    com::CVersionInfo version;
    const std::wstring productName = version.GetFileVersion(com::kProductName);
    const std::wstring productVersion = version.GetFileVersion(com::kProductVersion);
    HWND window = GetSafeHwnd();
    SetDlgItemTextW(window, IDC_ABOUT_VERSION,
                    FormatAboutVersionLine(productName, productVersion).c_str());
    SetDlgItemTextW(window, IDC_ABOUT_BUILD_DATE,
                    FormatBuildDateLine(texts_.GetText(kStrAboutBuildDate), __DATE__).c_str());
    SetDlgItemTextW(window, IDC_ABOUT_NOTE, texts_.GetText(kStrAboutNote).c_str());
    SetWindowTextW(window, WithValues(texts_.GetText(kStrAboutCaption), {productName}).c_str());
    return TRUE;
}
