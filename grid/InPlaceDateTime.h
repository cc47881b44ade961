// The date and time picker laid over a date or time cell while it is edited. It shows the cell's
// time value and, when the edit ends, writes the picked time back into that value before it
// reports the end of edit. Tab, Return and Escape end the edit (Escape restores nothing); the edit
// also ends when the focus goes to a window outside the picker.
#pragma once

#include "InPlaceEditor.h"

#include "DateTimeValue.h"

class CInPlaceDateTime : public CInPlaceEditor {
    DECLARE_MESSAGE_MAP()
public:
    // time: the cell's value, read now and written when the edit ends; it must outlive the editor
    // (the grid cancels the edit before the cell goes).
    static CInPlaceDateTime* Open(HWND grid, const RECT& rect, DWORD style, UINT id, int row,
                                  int col, COLORREF textColour, COLORREF backColour,
                                  CDateTimeValue* time, UINT firstChar);

    void EndEdit() override;
    // The picker's own control calls (range, display format).
    HWND GetPicker() const { return GetSafeHwnd(); }


private:
    CInPlaceDateTime(HWND grid, int row, int col, UINT firstChar, CDateTimeValue* time,
                     COLORREF textColour, COLORREF backColour);

    void ForgetCell() override { time_ = nullptr; }

    LRESULT OnKeyUp(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);

    CDateTimeValue* time_;
    COLORREF textColour_;
    COLORREF backColour_;
};

// Local calendar time of a value and back.
SYSTEMTIME LocalSystemTimeOf(const CDateTimeValue& value);
CDateTimeValue ValueOfLocalSystemTime(const SYSTEMTIME& local);
