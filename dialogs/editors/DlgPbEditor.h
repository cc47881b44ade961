// DlgPbEditor: the phone-book page of the editor window: the phone's three phone books (phone
// memory, SIM1, SIM2), chosen by storage buttons that show their record counts, each beside its
// icon. When the page opens with the phone connected and the contacts not read since the program
// started or the phone came back, it offers once to read them all ("Load all contacts from
// mobile?"); the record menu waits for that question.
#pragma once

#include "RecordPage.h"
#include "StorageButtons.h"
#include "ThemeWnd.h"

#include <array>

class DlgPbEditor : public CRecordPage {
    DECLARE_MESSAGE_MAP()

public:
    DlgPbEditor(CTavikApp& app, CPelvarostClient& texts);

private:
    void InitControls() override;
    void AnchorControls(CDialogLayout& layout) override;
    void OnOpened() override;
    void OnListsChanged() override { UpdateStorageSelector(); }
    void OnSized() override;
    bool RecordMenuAllowedAtStart() override;

    void UpdateStorageSelector();
    void OnStorageButton(UINT id);
    LRESULT OnTimer(WPARAM timerId, LPARAM);
    void AskFirstRead();

    CThemeWnd storageLabel_;
    std::array<CThemeWnd, kMaxPageStorages> images_;
    CStorageButtons storages_;
    int selection_ = 0;
    bool initialised_ = false;
};
