// DlgSmsEditor: the SMS page of the editor window: the SMS of the phone's three storages (phone
// memory, SIM1, SIM2), each split into its inbox, sent box and draft box. Storage buttons name
// each storage with its number of messages, box buttons the current storage's boxes with theirs
// ("Inbox (read/unread)"); the grid shows the messages of the chosen storage and box. It reads,
// writes, exports and imports as every record page does (a data file holds all three storages, a
// CSV file the shown one, imported into the current box), keeps each message's derived fields
// (recipient count, status, box code, coding) up to date on every edit, and opens the SMS sender
// with its Send SMS command. When the page opens with the phone connected and the SMS not read
// since the program started or the phone came back, it offers once to read them all.
//
// The box counts are made on the page's thread only: after a worker's grid refresh and after
// every change of the lists, never by the worker.
#pragma once

#include "DlgSmsSender.h"
#include "RecordPage.h"
#include "SmsBoxes.h"
#include "StoragePanel.h"

#include <array>

class DlgSmsEditor : public CRecordPage {
    DECLARE_MESSAGE_MAP()

public:
    DlgSmsEditor(CTavikApp& app, CPelvarostClient& texts);

    // The SMS boxes: 0 inbox, 1 sent box, 2 draft box.
    static constexpr int kBoxCount = 3;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InitControls() override;
    void AnchorControls(CDialogLayout& layout) override;
    void OnOpened() override;
    void OnListsChanged() override;
    void OnRecordChanged(int field) override;
    void PrepareRecord(RecValue& record, RecordChange change) override;
    void OnSized() override { ApplyButtonThemes(); }
    int OperationChoice() const override { return box_; }
    void RebuildGrid(int position) override;
    int RunOperation(const PageOperation& operation) override;

    void ApplyButtonThemes();
    void UpdateStorageLabels();
    void UpdateBoxLabels();
    void SelectStorage(int position);
    void ShowBox();
    void OnStorageButton(UINT id);
    void OnBoxButton(UINT id);
    void OnSendSms();

    CStoragePanel storages_;
    CStoragePanel boxes_;
    std::array<SmsBoxCount_s, kMaxPageStorages> counts_{};
    DlgSmsSender sender_;
    int box_ = 0;
};
