// DlgEditData: the modal dialog in which one record is edited, or a new one filled in, field by
// field: a themed record grid in its transposed layout, one row per visible field with its name
// in column 0 and its value in column 1, each value cell with its field's cell class and limits.
//
//     DlgEditData dialog(owner);
//     dialog.SetRecord(record, fields, 0);          // 1: a new record, defaults apply
//     if (dialog.DoModal() == IDOK) { record = dialog.GetRecord(); }
//
// Its texts are the owner's (a record grid passes on its own); its date and time formats are the owner's (a record grid passes on its own),
// day/month/year when the owner gives none.
//
// In add mode a field shows the text of its DefaultTextId, else its DefaultValue, else the
// record's value, and every shown value is read back into the record at once in stored form, so
// a default "NOW" becomes the current date or time and a combo default that matches no option
// becomes empty. When an existing record is edited only the edited fields are written back. Each
// edit is written into the dialog's own copy of the record; Cancel leaves the caller's record as
// it was. In the calendar ("CLD") every edit runs the engine's date check:
// an all-day entry has its times (and, without repetition, its end date) locked.
#pragma once

#include "RecordGridResources.h"
#include "ThemeGridCtrl.h"

#include "DialogLayout.h"
#include "RecordModel.h"
#include "ui/Dialog.h"

class DlgEditData : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit DlgEditData(HWND parent);

    // Texts and formats of the owner's own, before DoModal.
    void SetTextLookup(RecordTextLookup texts) { texts_ = std::move(texts); }
    void SetDateTimeFormat(int dateOrder, int timeFormat) {
        dateOrder_ = dateOrder;
        timeFormat_ = timeFormat;
    }

    void SetRecord(const RecValue& record, const RecFieldList& fields, int addMode);
    // Runs the dialog owned by the parent given at construction: IDOK or IDCANCEL.
    INT_PTR DoModal();
    using CDialog::DoModal;
    const RecValue& GetRecord() const { return record_; }
    CThemeGridCtrl& GetGrid() { return grid_; }

protected:
    BOOL OnInitDialog() override;

private:
    void ApplyTexts();
    std::wstring Text(int textId) const;
    void BuildGrid();
    // Shows every field's first value and reads it back into the record; makeCells also gives
    // each value cell its class and limits.
    void FillGrid(bool makeCells);
    // The value a field shows first: a default in add mode, else the record's.
    std::wstring FirstValue(int position) const;
    LRESULT OnGridEndEdit(NMHDR& header);
    void OnSize(UINT type, int cx, int cy);

    CThemeGridCtrl grid_;
    CDialogLayout layout_;
    RecValue record_;
    RecFieldList fields_;
    int firstDataRow_ = 1;
    int addMode_ = 0;
    HWND parent_;
    RecordTextLookup texts_;
    int dateOrder_ = kDateOrderDayMonthYear;
    int timeFormat_ = 0;
};
