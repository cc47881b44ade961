// DlgOpFormat: the options page of the date order the grids show dates in.
#pragma once

#include "AppSetting.h"
#include "OptionPage.h"
#include "ui/Controls.h"

class DlgOpFormat : public COptionPage {
public:
    explicit DlgOpFormat(CPelvarostClient& texts);

    void SetSetting(const FormatSetting_s& setting) { setting_ = setting; }
    const FormatSetting_s& GetSetting() const { return setting_; }
    // The selected date order; the time format is carried through as it was.
    void ReadControls() override;

protected:
    void InitPage() override;
    // The label and the three orders in the current language, the setting's one selected.
    void LoadTexts() override;

private:
    FormatSetting_s setting_;
    CComboBox dateOrders_;
};
