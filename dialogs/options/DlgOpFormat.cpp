/*
 * Shows the three date orders in a combo box whose entry index is the stored DateFormat value, and
 * writes the selected index back. LoadTexts empties and refills the list, so a language change
 * rebuilds it in the new language and reselects the setting's order.
 */
#include "DlgOpFormat.h"

#include "WindowTextIds.h"
#include "Resource.h"

namespace {

// The date orders 0, 1 and 2.
constexpr int kDateOrderTexts[] = {kStrDayMonthYear, kStrMonthDayYear, kStrYearMonthDay};

} // namespace

DlgOpFormat::DlgOpFormat(CPelvarostClient& texts) : COptionPage(IDD_OPTION_FORMAT, texts) {}

void DlgOpFormat::InitPage() {
    dateOrders_.SubclassDlgItem(IDC_OPFORMAT_DATE, GetSafeHwnd());
    layout_.SetAnchorById(IDC_OPFORMAT_DATE, 0, kAnchorSize);
    LoadTexts();
}

void DlgOpFormat::LoadTexts() {
    SetItemText(IDC_OPFORMAT_LABEL, kStrDateLabel);
    dateOrders_.ResetContent();
    for (int text : kDateOrderTexts) {
        dateOrders_.AddString(Text(text));
    }
    const int order = setting_.DateFormat;
    // A stored order outside 0..2 shows as the first one; ReadControls then stores 0.
    dateOrders_.SetCurSel(order >= 0 && order < dateOrders_.GetCount() ? order : 0);
}

void DlgOpFormat::ReadControls() {
    const int selected = GetSafeHwnd() ? dateOrders_.GetCurSel() : CB_ERR;
    if (selected >= 0) {
        setting_.DateFormat = selected;
    }
}
