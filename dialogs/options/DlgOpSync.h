// DlgOpSync: the options page of one Outlook synchronisation (the phone book's or the
// calendar's): its direction, what to do on a conflict, and the Outlook folder it works on,
// chosen in the Outlook folder picker among the folders of the page's item type.
#pragma once

#include "AppSetting.h"
#include "OptionPage.h"

class DlgOpSync : public COptionPage {
    DECLARE_MESSAGE_MAP()

public:
    // itemType: the Outlook items the synchronisation works on (kOlContactItem for the phone
    // book, kOlAppointmentItem for the calendar).
    DlgOpSync(CPelvarostClient& texts, int itemType);

    void SetSetting(const SyncSetting_s& setting) { setting_ = setting; }
    const SyncSetting_s& GetSetting() const { return setting_; }
    // The checked direction and conflict rule; a group with no button checked keeps its value.
    void ReadControls() override;

protected:
    void InitPage() override;
    void LoadTexts() override;

private:
    // A folder chosen in the picker becomes the setting's; a cancelled picker changes nothing.
    void OnSelectFolder();

    int itemType_;
    SyncSetting_s setting_;
};
