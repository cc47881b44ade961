// DlgOpSync: the options page of one Outlook synchronisation (the phone book's or the
// calendar's): its direction, what to do on a conflict, and the Outlook folder it works on.
//
// The folder is chosen in the Outlook folder picker; until the program has it, the page shows
// the stored folder and its choose button is off.
#pragma once

#include "AppSetting.h"
#include "OptionPage.h"

class DlgOpSync : public COptionPage {
public:
    explicit DlgOpSync(CPelvarostClient& texts);

    void SetSetting(const SyncSetting_s& setting) { setting_ = setting; }
    const SyncSetting_s& GetSetting() const { return setting_; }
    // The checked direction and conflict rule; a group with no button checked keeps its value.
    void ReadControls() override;

protected:
    void InitPage() override;
    void LoadTexts() override;

private:
    SyncSetting_s setting_;
};
