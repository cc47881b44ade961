// SyncGridCtrl: the grid in which every record editor shows the records of one storage.
//
// It builds its columns (or, transposed, its rows) from the storage's visible field definitions,
// makes each value cell the cell class the field's Control definition asks for, converts between
// stored values and shown texts (RecordCellValues.h), and carries out the editors' row operations
// on the grid and the caller's record list together. The grid never owns records: the column-0
// cell of each data row keeps, as its data word, the address of its record in the caller's list
// (std::list keeps addresses while other records come and go); row 0 keeps none. Row operations
// change the list first, then the rows, then the row numbers from the first changed row, then
// redraw once, so rows, records and numbers never fall out of step.
//
//     SyncGridCtrl grid;                         // usually as CThemeGridCtrl
//     grid.SetFieldColumns(fields);              // one column per visible field
//     grid.FillRowsFromList(records);            // one row per record, numbered from 1
//     grid.InsertRecordAt(records, newRecord, grid.GetFocusCell().row);
//
// Titles and option texts come from the texts its owner gives it (SetTextLookup; without them the
// grid shows none). The date and time formats are the ones its owner last gave it
// (SetDateTimeFormat: the window that places the grid gives it the user's "Format Date" and
// "Format Time"); every fill shows dates in them, and the record edit dialog opened from the grid
// takes them. SetDateTimeFormat re-shows a filled grid at once in other formats (empty dates and
// times stay empty).
//
// Typed and pasted texts pass the same field rules (ValidateEdit): a phone cell keeps the phone
// characters, a number cell its range, a text cell its length; a combo cell takes only one of its
// options and a date or time cell only a real date or time inside the field's range. A text they
// refuse leaves the cell and the record as they were.
//
// A long list can be filled in steps while the window keeps answering (CFillInSteps): its rows
// are made, bound to their records and filled a few at a time by FillSomeRows. Rows filled so are
// the rows a fill at once makes. Until the fill has ended the rows below it are missing or
// empty; the user's input to the grid and every change of rows or cells through this class
// finish the fill first.
//
// Delete and Ctrl+X do nothing in this grid: records are deleted and cut only through the
// editors' commands.
#pragma once

#include "GridCtrl.h"
#include "PromptRecords.h"
#include "RecordCellValues.h"
#include "RecordModel.h"

#include <chrono>
#include <optional>
#include <vector>

class SyncGridCtrl : public CGridCtrl {
    DECLARE_RUNTIME_CLASS(SyncGridCtrl)
public:
    SyncGridCtrl();

    // The texts of the language the owner shows; its edit dialog takes them too.
    void SetTextLookup(RecordTextLookup texts) { texts_ = std::move(texts); }
    const RecordTextLookup& GetTextLookup() const { return texts_; }
    int GetDateOrder() const { return dateOrder_; }
    int GetTimeFormat() const { return timeFormat_; }
    int GetFirstDataRow() const { return firstDataRow_; }
    int GetFirstDataColumn() const { return firstDataColumn_; }
    const RecFieldList& GetFieldList() const { return fields_; }

    // --- layout --------------------------------------------------------------------------------
    // One column per visible field (titles from NameID, widths from FieldWidth); writes each
    // field's column into its GridColumn in list and in the grid's copy.
    void SetFieldColumns(RecFieldList& list);
    // One row per visible field below the fixed rows, its name in column 0. The caller sets the
    // column count and the fixed counts.
    void SetFieldRows(RecFieldList& list);

    // --- filling -------------------------------------------------------------------------------
    void FillRowsFromList(RecordList& list);
    // Only the records whose SMS box is box.
    void FillRowsFromListByBox(RecordList& list, int box);

    // While one lives, the fills above only begin: the rows are left to FillSomeRows (or
    // FinishFill) to make and fill. A column layout made while one lives is drawn with the rows
    // of the fill after it, when that fill has ended.
    class CFillInSteps {
    public:
        explicit CFillInSteps(SyncGridCtrl& grid) : grid_(grid) { grid_.fillInSteps_ = true; }
        // A layout made meanwhile without a fill after it is drawn now.
        ~CFillInSteps() {
            grid_.fillInSteps_ = false;
            if (!grid_.IsFilling()) {
                grid_.RestoreDrawing();
            }
        }
        CFillInSteps(const CFillInSteps&) = delete;
        CFillInSteps& operator=(const CFillInSteps&) = delete;

    private:
        SyncGridCtrl& grid_;
    };
    // The next piece of a fill begun in steps: rows for about budget (at least one), or, after
    // the last row, the end (the column of row numbers fitted, the scroll bars set). True while
    // pieces are left.
    bool FillSomeRows(std::chrono::milliseconds budget);
    // The rest of a fill begun in steps, at once.
    void FinishFill();
    bool IsFilling() const { return fillEnd_ > 0; }

    // Every visible field's cell of the row: class, limits, shown value, read-only state.
    void SetRecordRow(const RecValue& record, int row);
    // Gives the cell the class and limits of the field's Control definition.
    void SetFieldCell(int row, int col, const RecField_s& field);
    // Read-only when the field may not be modified or the record's value flag for it is 1.
    void SetFieldReadOnly(int row, int col, const RecField_s& field, const RecValue& record);
    // Writes the row numbers ("%d", centred) from max(from, 1) to the last row.
    void RenumberRows(int from);

    // --- values --------------------------------------------------------------------------------
    void SetCellValue(int row, int col, const std::wstring& value);
    std::wstring GetCellValue(int row, int col) const;
    void SetComboOptions(int row, int col, const FieldControl_s& control);
    std::wstring GetCellClassName(int row, int col) const;
    void SetCellStateBits(int row, int col, DWORD bits);
    void ClearCellStateBits(int row, int col, DWORD bits);
    // The field position of a data cell (by column, or by row when transposed); -1 for none.
    int FieldOfCell(int row, int col) const;

    // --- records -------------------------------------------------------------------------------
    // The record bound to a row; null for the title rows and rows without a record.
    RecValue* GetRowRecord(int row) const;
    // The rows with a selected cell, ascending; returns how many of them are data rows.
    int GetSelectedRows(std::vector<int>& rows) const;
    // Copies the records of the selected rows that are still in list into the clipboard, in row
    // order; its kind is kind, or -1 when no record was copied. How many were copied.
    int GetSelectedRecords(const RecordList& list, int kind, RecValueClipboard_s& clipboard) const;
    // Inserts the record into the list before the record shown at row and a grid row before row;
    // a title row, or a row at or past the end, appends to both. The new record; null, with the
    // list unchanged, when no row could be made for it.
    RecValue* InsertRecordAt(RecordList& list, const RecValue& record, int row);
    // At the top selected row (the end when nothing or only titles are selected), in order. False
    // when a record could not be inserted: it and those after it are not in list or grid.
    bool InsertRecords(RecordList& list, const std::vector<RecValue>& records);
    void DeleteSelectedRecords(RecordList& list);
    void DeleteRecordRow(RecordList& list, int row);
    // The two rows' records exchange their places in the list and the rows show them so.
    void SwapRecordRows(RecordList& list, int rowA, int rowB);
    // Runs the edit dialog on the row's record; the record when it was changed, else null.
    RecValue* EditRecord(RecordList& list, int row);
    // Runs the edit dialog on a new record and inserts it at row; the new record or null.
    RecValue* AddRecord(RecordList& list, int row);

    // --- modes and formats ---------------------------------------------------------------------
    // 1: modifiable fields editable, but for the values their records lock; otherwise every data
    // cell read-only.
    void SetEditMode(int mode);
    void SetDateTimeFormat(int dateOrder, int timeFormat);
    void ConvertToSimplifiedChinese();
    void ConvertToTraditionalChinese();

    bool ValidateEdit(int row, int col, const std::wstring& text) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The record edit dialog on record (in and out); true when the user pressed OK.
    virtual bool RunEditDialog(RecValue& record, bool addMode);

private:
    // Takes the records shown (those of box, or all) and fills their rows, or leaves them to
    // FillSomeRows while a CFillInSteps lives.
    void BeginFill(RecordList& list, std::optional<int> box);
    // Fills the next row of the fill (dc: the grid's, for measuring).
    void FillNextRow(HDC dc);
    void EndFill(HDC dc);
    void NumberRow(int row);
    // The row numbers' column fitted to them, and the grid redrawn.
    void FitRowNumbers();
    // A fill that is not to be finished; the grid is drawn again.
    void DropFill();
    void ClearFill();
    // The grid drawn again after a fill in steps, its scroll bars set.
    void RestoreDrawing();

    const RecField_s* FieldAt(int row, int col) const;
    // The text a field's cell keeps of an entered text; false when the cell refuses it.
    bool KeepEnteredText(int row, int col, const RecField_s& field, std::wstring& text) const;
    void ConvertSelectedTexts(std::wstring (*convert)(const std::wstring&));
    void BindRow(int row, RecValue* record);

    int firstDataColumn_ = 1;
    int firstDataRow_ = 1;
    RecFieldList fields_;
    int layoutBuilt_ = 0;
    int transposed_ = 0;
    std::vector<int> lineToField_;
    int dateOrder_ = kDateOrderDayMonthYear;
    int timeFormat_ = 0;
    RecordTextLookup texts_;
    // A fill (fillEnd_ above 0 until it has ended): the records of its rows from row 1 on, and
    // the rows still to fill, from fillNext_ up to fillEnd_ (the rows not made yet among them).
    std::vector<RecValue*> fillRecords_;
    int fillNext_ = 0;
    int fillEnd_ = 0;
    // The widest row number filled so far, as AutoSizeColumn measures it.
    int fillWidest_ = 0;
    bool fillInSteps_ = false;
    // The grid was drawn before a fill in steps stopped its drawing.
    bool drawAfterFill_ = false;
};
