// DlgOpDial: the options page of the dial-up: a location and one of its operators from the
// operator catalogue, whose APN, number, user id and password the page shows read-only, or
// "Others", under which the user types their own. The password is shown masked.
#pragma once

#include "AppSetting.h"
#include "DialChoice.h"
#include "DialDatabase.h"
#include "OptionPage.h"
#include "ui/Controls.h"

class DlgOpDial : public COptionPage {
    DECLARE_MESSAGE_MAP()

public:
    DlgOpDial(CPelvarostClient& texts, const CDialDatabase& catalogue);

    void SetSetting(const DialSetting_s& setting) { setting_ = setting; }
    const DialSetting_s& GetSetting() const { return setting_; }
    // The chosen location and operator, and under Others the values typed (StoreDialChoice); a
    // password that is not taken since the system cannot protect it is said so.
    void ReadControls() override;

protected:
    void InitPage() override;
    // The labels, then the lists again from the setting (their names follow the language).
    void LoadTexts() override;

private:
    // Fill the location list, select the shown location, and cascade to the operators.
    void FillLocations(int location, int op);
    // Fill the operator list of the location, select the shown operator, and show its values.
    void FillOperators(int location, int op);
    void ShowDetails(int location, int op);
    void LoadLabels();
    void OnLocationChanged();
    void OnOperatorChanged();
    // The list's entry whose item data is value, or the last entry (Others) when none is.
    static int EntryOf(const CComboBox& list, int value);

    const CDialDatabase& catalogue_;
    DialSetting_s setting_;
    // The choice on the page; -2 before the lists are filled.
    int location_ = -2;
    int operator_ = -2;
    CComboBox locations_;
    CComboBox operators_;
};
