/*
 * Implements the date-time picker cells. The base cell opens an in-place picker bound to its time_
 * value and reports that picker as its edit window. The record grid's variant keeps its text and
 * time_ in step: SetTime formats the value into text, and SetText parses text back into the value.
 * SetKind chooses between a date cell and a time cell. Edit opens the picker with the style, range
 * and display format that match the current date order or time format.
 */
#include "GridCtrl.h"
#include "InPlaceDateTime.h"
#include "SpecialCells.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CGridCellDateTime, CGridCell)
IMPLEMENT_RUNTIME_CLASS(CGridCellTavikDateTime, CGridCellDateTime)

namespace {

constexpr DWORD kDateTimeCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

} // namespace

CWnd* CGridCellDateTime::GetEditWnd() const {
    return editor_;
}

SIZE CGridCellDateTime::GetCellExtent(HDC dc) {
    // The text extent is widened by a vertical scroll bar's width and made at least as tall as a
    // horizontal scroll bar.
    SIZE size = CGridCell::GetCellExtent(dc);
    size.cx += GetSystemMetrics(SM_CXVSCROLL);
    size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

CInPlaceDateTime* CGridCellDateTime::OpenPicker(int row, int col, const RECT& rect, UINT id,
                                                UINT firstChar, DWORD style) {
    CGridCtrl* grid = GetGrid();
    // Without a grid window there is nothing to parent the picker to; the cell then stays out of
    // edit mode.
    if (!grid || !grid->GetSafeHwnd()) {
        return nullptr;
    }
    CInPlaceDateTime* picker =
        CInPlaceDateTime::Open(grid->GetSafeHwnd(), rect, style, id, row, col, GetTextColour(),
                               GetBackColour(), &time_, firstChar);
    // editing_ follows whether a picker opened, so a failed open leaves the cell not editing.
    editor_ = picker;
    editing_ = picker != nullptr;
    return picker;
}

bool CGridCellDateTime::Edit(int row, int col, const RECT& rect, POINT, UINT id, UINT firstChar) {
    // The base cell always adds the up-down style. OpenPicker's result is ignored, so Edit returns
    // true even when no picker opened.
    OpenPicker(row, col, rect, id, firstChar, pickerStyle_ | DTS_UPDOWN);
    return true;
}

void CGridCellDateTime::EndEdit() {
    if (editor_) {
        editor_->EndEdit();
    }
}

// --- the record grid's date and time cell ------------------------------------------------------

void CGridCellTavikDateTime::SetKind(DWORD style) {
    pickerStyle_ = style;
    // Any style other than exactly DTS_TIMEFORMAT, zero included, makes a date cell.
    dateCell_ = style != DTS_TIMEFORMAT;
    // The value is replaced, and its text is regenerated in the new kind's format through SetTime
    // and FormatValue.
    SetTime(CDateTimeValue());
    SetFormat(kDateTimeCellFormat);
}

std::wstring CGridCellTavikDateTime::FormatValue() const {
    return dateCell_ ? time_.FormatDate(dateOrder_) : time_.FormatTime(timeFormat_);
}

void CGridCellTavikDateTime::SetTime(const CDateTimeValue& value) {
    time_ = value;
    SetText(FormatValue());
}

void CGridCellTavikDateTime::SetText(const std::wstring& text) {
    // Empty text leaves time_ unchanged. Otherwise the text is parsed as the date part or the time
    // part, depending on the kind, and the text itself is stored as given.
    if (!text.empty()) {
        if (dateCell_) {
            time_.ParseText(text, L"", dateOrder_);
        } else {
            time_.ParseText(L"", text, dateOrder_);
        }
    }
    CGridCell::SetText(text);
}

void CGridCellTavikDateTime::SetDateOrder(int order) {
    // An order outside the known range falls back to day-month-year; only a date cell's text
    // depends on the order, so only it is reformatted.
    dateOrder_ = (order >= kDateOrderDayMonthYear && order <= kDateOrderYearMonthDay)
                     ? order
                     : kDateOrderDayMonthYear;
    if (dateCell_) {
        UpdateText();
    }
}

void CGridCellTavikDateTime::SetTimeFormat(int format) {
    timeFormat_ = format;
    if (!dateCell_) {
        UpdateText();
    }
}

void CGridCellTavikDateTime::UpdateText() {
    // A cell without a date or time stays empty: showing one would have it stored.
    if (GetText().empty()) {
        return;
    }
    // Reformats through SetText, which parses the formatted text back into time_, so value and
    // text stay consistent.
    SetText(FormatValue());
}

void CGridCellTavikDateTime::SetDateRange(const CDateTimeValue& minimum,
                                          const CDateTimeValue& maximum) {
    rangeMinimum_ = minimum;
    rangeMaximum_ = maximum;
    rangeSet_ = true;
}

bool CGridCellTavikDateTime::Edit(int row, int col, const RECT& rect, POINT, UINT id,
                                  UINT firstChar) {
    // A time cell always gets DTS_TIMEFORMAT, whatever pickerStyle_ holds.
    const DWORD style = dateCell_ ? pickerStyle_ : pickerStyle_ | DTS_TIMEFORMAT;
    CInPlaceDateTime* picker = OpenPicker(row, col, rect, id, firstChar, style);
    if (!picker) {
        // No picker opened; true is still returned, as in the base cell.
        return true;
    }
    HWND window = picker->GetPicker();
    if (rangeSet_) {
        // DTM_SETRANGE takes a two-element array, minimum then maximum; both flags are set so both
        // bounds apply.
        SYSTEMTIME range[2] = {LocalSystemTimeOf(rangeMinimum_), LocalSystemTimeOf(rangeMaximum_)};
        SendMessageW(window, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    }
    const std::wstring format =
        dateCell_ ? CDateTimeValue::GetDateFormat(dateOrder_, kFormatSyntaxDatePicker)
                  : CDateTimeValue::GetTimeFormat(timeFormat_, kFormatSyntaxDatePicker);
    // The picker shows the same field order or time format as the cell's text, written in the
    // picker's own format syntax.
    SendMessageW(window, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format.c_str()));
    return true;
}
