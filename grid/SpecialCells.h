// Cells that edit or show their value in a particular way. All are known by class name
// (ui/RuntimeClass.h), so a grid can make any of its cells one of them (CGridCtrl::SetCellType):
//   CGridCellCombo          an option list (drop-down button drawn while not editing)
//   CGridCellCheck          a check box before the text; a click in the box toggles it
//   CGridCellNumeric        a text box that takes digits only
//   CGridURLCell            text whose links show in the link colour and open on a click
//   CGridCellDateTime       a date and time picker on the cell's time value
//   CGridCellTavikEdit      the record grid's text cell: phone-number characters, a number range,
//                           and a length limit that is shorter for text that needs UCS-2
//   CGridCellTavikDateTime  the record grid's date or time cell, shown in the user's date order
#pragma once

#include "GridCell.h"

#include "DateTimeValue.h"

#include <climits>
#include <vector>

class CGridCellCombo : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridCellCombo)
public:
    void SetOptions(const std::vector<std::wstring>& options) { options_ = options; }
    const std::vector<std::wstring>& GetOptions() const { return options_; }
    void SetStyle(DWORD style) { style_ = style; }
    DWORD GetStyle() const { return style_; }

    // The list's edit field; null in the drop-down list style.
    CWnd* GetEditWnd() const override;
    SIZE GetCellExtent(HDC dc) override;
    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;
    void EndEdit() override;
    bool Draw(HDC dc, int row, int col, RECT rect, bool erase, bool oddRow) override;

private:
    std::vector<std::wstring> options_;
    DWORD style_ = CBS_DROPDOWN;
};

class CGridCellCheck : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridCellCheck)
public:
    bool GetCheck() const { return checked_; }
    void SetCheck(bool checked) { checked_ = checked; }

    bool GetTextRect(RECT& rect) override;
    SIZE GetCellExtent(HDC dc) override;
    void OnClick(POINT point) override;
    bool Draw(HDC dc, int row, int col, RECT rect, bool erase, bool oddRow) override;
    // Where the box was drawn last (the click test needs one drawing first).
    RECT GetCheckPlacement() const;

private:
    bool checked_ = false;
    RECT lastRect_{};
};

class CGridCellNumeric : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridCellNumeric)
public:
    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;
};

class CGridURLCell : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridURLCell)
public:
    CGridURLCell();

    bool GetAutoLaunchUrl() const { return autoLaunch_; }
    void SetAutoLaunchUrl(bool on) { autoLaunch_ = on; }

    // Never edited in place.
    bool Edit(int, int, const RECT&, POINT, UINT, UINT) override { return false; }
    void OnClick(POINT point) override;
    bool OnSetCursor() override;
    bool Draw(HDC dc, int row, int col, RECT rect, bool erase, bool oddRow) override;
    // The link under a point relative to the cell's last drawn rectangle.
    bool OverURL(POINT point, std::wstring& link);

private:
    COLORREF linkColour_;
    bool autoLaunch_ = true;
    RECT lastRect_{};
};

class CGridCellDateTime : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridCellDateTime)
public:
    CDateTimeValue* GetTime() { return &time_; }
    void SetPickerStyle(DWORD style) { pickerStyle_ = style; }
    DWORD GetPickerStyle() const { return pickerStyle_; }

    CWnd* GetEditWnd() const override;
    SIZE GetCellExtent(HDC dc) override;
    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;
    void EndEdit() override;

protected:
    // Opens the picker on the cell's time with style; the open picker, or null.
    class CInPlaceDateTime* OpenPicker(int row, int col, const RECT& rect, UINT id,
                                       UINT firstChar, DWORD style);

    CDateTimeValue time_;
    DWORD pickerStyle_ = 0;
};

class CGridCellTavikEdit : public CGridCell {
    DECLARE_RUNTIME_CLASS(CGridCellTavikEdit)
public:
    void SetLimitText(int limit);
    void SetLimitTextUcs2(int limit) { limitUcs2_ = limit; }
    void SetPhoneText(bool on) { phoneText_ = on; }
    void SetNumberOnly(bool on);
    void SetNumberMin(int minimum) { minimum_ = minimum; minimumOn_ = minimum != INT_MIN; }
    void SetNumberMax(int maximum) { maximum_ = maximum; maximumOn_ = maximum != INT_MIN; }

    // The text this cell keeps of an entered one (phone characters, number range, length);
    // true when a number was clamped or the text cut.
    bool CorrectText(std::wstring& text) const;

    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;
    void EndEdit() override;
    // Corrects the stored text (phone characters, number range, length) and, when it changed it
    // or for a phone cell, tells the grid's owner the edit ended again so it takes the value.
    void OnEndEdit() override;

private:
    int limit_ = -1;
    int limitUcs2_ = 0;
    bool phoneText_ = false;
    bool numberOnly_ = false;
    bool minimumOn_ = false;
    bool maximumOn_ = false;
    int minimum_ = INT_MIN;
    int maximum_ = INT_MAX;
    int editedRow_ = -1;
    int editedCol_ = -1;
};

class CGridCellTavikDateTime : public CGridCellDateTime {
    DECLARE_RUNTIME_CLASS(CGridCellTavikDateTime)
public:
    // DTS_SHORTDATEFORMAT (a date cell) or DTS_TIMEFORMAT (a time cell); the value becomes now.
    void SetKind(DWORD style);
    void SetDateOrder(int order);
    void SetTimeFormat(int format);
    void SetDateRange(const CDateTimeValue& minimum, const CDateTimeValue& maximum);
    void SetTime(const CDateTimeValue& value);
    // Shows the value again in the cell's order; an empty cell stays empty.
    void UpdateText();
    bool IsDateCell() const { return dateCell_; }
    int GetDateOrder() const { return dateOrder_; }

    // Parses the text into the cell's time (a date at 12:00:00, or a time of today).
    void SetText(const std::wstring& text) override;
    bool Edit(int row, int col, const RECT& rect, POINT point, UINT id, UINT firstChar) override;

private:
    std::wstring FormatValue() const;

    bool dateCell_ = true;
    int dateOrder_ = 0;
    int timeFormat_ = 0;
    bool rangeSet_ = false;
    CDateTimeValue rangeMinimum_;
    CDateTimeValue rangeMaximum_;
};

// Keeps every special cell class in a program that links the grid, so that each can be found by
// its name (CRuntimeClass::FromName) even where no code names the class itself.
void OfferSpecialCellsByName();
