// DlgPbEditor: the phone-book page of the editor window: the phone's three phone books (phone
// memory, SIM1, SIM2), chosen by storage buttons that show their record counts, each beside its
// icon. When the page opens with the phone connected and the contacts not read since the program
// started or the phone came back, it offers once to read them all ("Load all contacts from
// mobile?"); the record menu waits for that question.
#pragma once

#include "RecordPage.h"
#include "StoragePanel.h"

class DlgPbEditor : public CRecordPage {
    DECLARE_MESSAGE_MAP()

public:
    DlgPbEditor(CTavikApp& app, CPelvarostClient& texts);

private:
    void InitControls() override;
    void AnchorControls(CDialogLayout& layout) override { storages_.Anchor(layout); }
    void OnOpened() override;
    void OnListsChanged() override { UpdateStorageSelector(); }
    void OnSized() override { storages_.LoadButtonTheme(); }

    void UpdateStorageSelector();
    void OnStorageButton(UINT id);

    CStoragePanel storages_;
};
