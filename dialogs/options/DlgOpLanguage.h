// DlgOpLanguage: the options page of the user-interface language, chosen from the languages the
// multi-language component offers.
#pragma once

#include "AppSetting.h"
#include "OptionPage.h"
#include "ui/Controls.h"

class DlgOpLanguage : public COptionPage {
public:
    explicit DlgOpLanguage(CPelvarostClient& texts);

    void SetSetting(const LangSetting_s& setting) { setting_ = setting; }
    const LangSetting_s& GetSetting() const { return setting_; }
    // The selected language's id and name.
    void ReadControls() override;

protected:
    void InitPage() override;
    void LoadTexts() override;

private:
    // The language of the setting (its name, ignoring case), else the first one offered.
    void SelectCurrent();

    LangSetting_s setting_;
    CComboBox languages_;
};
