// DlgChEditor: the call-history page of the editor window: the phone's missed, received and
// dialed calls, chosen in a list that shows each list's count. It has no skin of its own (only
// its tool bar takes the theme), no CSV files, no Outlook synchronisation and no first-read
// question, and it refuses to write an empty call list.
#pragma once

#include "RecordPage.h"

class DlgChEditor : public CRecordPage {
    DECLARE_MESSAGE_MAP()

public:
    DlgChEditor(CTavikApp& app, CPelvarostClient& texts);

private:
    void InitControls() override;
    void AnchorControls(CDialogLayout& layout) override;
    void OnOpened() override { FillCallTypeList(); }
    void OnListsChanged() override { FillCallTypeList(); }

    void FillCallTypeList();
    void OnCallTypeChanged();
    HWND TypeList() const;
};
