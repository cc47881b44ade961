// DlgOpBackup: the options page of what a write to the phone does with the records already in
// it: ask every time, append, or overwrite.
#pragma once

#include "AppSetting.h"
#include "OptionPage.h"

class DlgOpBackup : public COptionPage {
public:
    explicit DlgOpBackup(CPelvarostClient& texts);

    void SetSetting(const BackupSetting_s& setting) { setting_ = setting; }
    const BackupSetting_s& GetSetting() const { return setting_; }
    // The checked write option (none checked keeps it); the second value is carried through.
    void ReadControls() override;

protected:
    void InitPage() override;
    void LoadTexts() override;

private:
    BackupSetting_s setting_;
};
