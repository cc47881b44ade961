// DlgConflictPrompt: the question a synchronisation puts when one entry was changed on both sides
// and the conflict rule says to ask. It shows the two records field by field, the source side
// (Outlook or the phone, by the direction) in the first column and the target side in the second,
// the content fields that differ in blue and red, and answers Replace (kAnswerConflictReplace),
// Bypass (kAnswerConflictDoNothing) or Cancel (kAnswerConflictCancel), with "Apply all" for the
// rest of the merge.
//
//     DlgConflictPrompt prompt(texts, settings.Formats);
//     prompt.SetData(record.SourceRecord, record.TargetRecord, record.Fields, record.Setting);
//     record.Answer = static_cast<int32_t>(prompt.DoModal(mainWindow));
//     record.ApplyToAll = prompt.GetApplyAll();
//
// Escape answers Cancel: a question pushed away must not let the merge go on as if answered.
#pragma once

#include "AppSetting.h"
#include "DialogLayout.h"
#include "PelvarostClient.h"
#include "RecordModel.h"
#include "ThemeGridCtrl.h"
#include "ui/Dialog.h"

class DlgConflictPrompt : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    DlgConflictPrompt(CPelvarostClient& texts, const FormatSetting_s& formats);

    void SetData(const RecValue& first, const RecValue& second, const RecFieldList& fields,
                 const SyncSetting_s& setting);
    // 1 when "Apply all" was checked at the answer.
    int GetApplyAll() const { return applyAll_; }
    CThemeGridCtrl& GetGrid() { return grid_; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void ApplyTexts();
    void BuildGrid();
    void OnReplace();
    void OnBypass();
    void OnCancelButton();
    void OnApplyAll();
    void OnSize(UINT type, int cx, int cy);

    CPelvarostClient& texts_;
    FormatSetting_s formats_;
    CThemeGridCtrl grid_;
    CDialogLayout layout_;
    RecValue first_;
    RecValue second_;
    RecFieldList fields_;
    SyncSetting_s setting_;
    int applyAll_ = 0;
};
