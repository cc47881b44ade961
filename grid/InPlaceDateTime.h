// The date and time picker laid over a date or time cell while it is edited. It shows the cell's
// time value and, when the edit ends, writes the picked time back into that value before it
// reports the end of edit. Tab, Return and Escape end the edit (Escape restores nothing); the edit
// also ends when the focus goes to a window outside the picker.
//
// A picker with a drop-down button shows its calendar as a pop-up of its own, which takes the
// focus while it is dropped down (it is not the picker's child): the edit stays open then. When
// the calendar closes with the focus left to nobody in particular (the top-level window), the
// picker takes it back and the edit goes on, as after a choice in the calendar; when the user
// has put the focus on another window, the edit ends.
#pragma once

#include "InPlaceEditor.h"

#include "DateTimeValue.h"

class CInPlaceDateTime;

// Watches the picker's drop-down calendar for the focus leaving it.
class CPickerCalendarWatch : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit CPickerCalendarWatch(CInPlaceDateTime& picker) : picker_(picker) {}

private:
    LRESULT OnKillFocus(WPARAM, LPARAM);

    CInPlaceDateTime& picker_;
};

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
    friend class CPickerCalendarWatch;
    CInPlaceDateTime(HWND grid, int row, int col, UINT firstChar, CDateTimeValue* time,
                     COLORREF textColour, COLORREF backColour);

    void ForgetCell() override { time_ = nullptr; }
    // The picker, a window inside it, or its calendar.
    bool IsOwnWindow(HWND window) const;
    HWND Calendar() const;
    // After the calendar lost the focus or closed, once the system has settled where it went.
    void CheckFocusLater();

    LRESULT OnKeyUp(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    bool OnDropDown(NMHDR&, LRESULT&);
    bool OnCloseUp(NMHDR&, LRESULT&);
    LRESULT OnCheckFocus(WPARAM, LPARAM);

    CDateTimeValue* time_;
    COLORREF textColour_;
    COLORREF backColour_;
    CPickerCalendarWatch calendar_{*this};
};

// Local calendar time of a value and back.
SYSTEMTIME LocalSystemTimeOf(const CDateTimeValue& value);
CDateTimeValue ValueOfLocalSystemTime(const SYSTEMTIME& local);
