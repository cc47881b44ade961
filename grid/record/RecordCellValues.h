// How the record grid turns a field's stored value into the text a cell shows and back, by the
// field's Control definition, apart from any window:
//   "COMBOBOX"  stored: a ListData piece          shown: the option text at the same index
//   "DATE"      stored: "%d/%m/%y" or "NOW"       shown: the date in the user's date order
//   "TIME"      stored: "%H:%M" or "NOW"          shown: "%H:%M"
//   otherwise   stored and shown alike
// An empty date or time stays empty both ways: an empty stored value is no date, and showing it
// as today would write today into the record the next time the cell is read back.
//
// It also holds what a typed or pasted text must be to get into a combo, date or time cell, so
// that the clipboard brings in nothing the cell's editor could not have produced.
#pragma once

#include "DateTimeValue.h"
#include "RecordModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The user-interface text of a string id; empty when there is none (or no lookup is set).
using RecordTextLookup = std::function<std::wstring(int textId)>;
// The text of a string id through texts; empty when texts is not set.
std::wstring TextById(const RecordTextLookup& texts, int textId);

// The stored value "NOW" (case counts) stands for the current date or time.
inline constexpr wchar_t kStoredNow[] = L"NOW";

// The field's control type, compared without regard to case.
bool IsControlType(const FieldControl_s& control, const wchar_t* type);

// The option texts by index: ListText split at "|", or, when ListTextId is set, the texts of the
// string ids it lists. Repeats are kept so that indexes pair with ListData.
std::vector<std::wstring> ComboOptionTexts(const FieldControl_s& control,
                                           const RecordTextLookup& texts);
// The same without repeats (the first stays): what the drop-down list offers.
std::vector<std::wstring> DistinctOptionTexts(const FieldControl_s& control,
                                              const RecordTextLookup& texts);
// The option text of a stored ListData piece; empty when ListData is empty or nothing matches.
std::wstring ComboDataToText(const FieldControl_s& control, const std::wstring& value,
                             const RecordTextLookup& texts);
// The ListData piece of the first option text equal to text; empty when nothing matches.
std::wstring ComboTextToData(const FieldControl_s& control, const std::wstring& text,
                             const RecordTextLookup& texts);

// Stored value to shown text and back, in the given date order ("Format Date").
std::wstring StoredToShown(const FieldControl_s& control, const std::wstring& value,
                           int dateOrder, int timeFormat, const RecordTextLookup& texts);
std::wstring ShownToStored(const FieldControl_s& control, const std::wstring& text,
                           int dateOrder, int timeFormat, const RecordTextLookup& texts);

// A date text as a picker gives it: three "/"-separated numbers in the date order that name a
// real day (a two-digit year is 19xx for 70-99, else 20xx); none otherwise.
std::optional<CDateTimeValue> ParseEnteredDate(const std::wstring& text, int dateOrder);
// "hours:minutes" with hours 0-23 and minutes 0-59 (today at that time); none otherwise.
std::optional<CDateTimeValue> ParseEnteredTime(const std::wstring& text);
// The field's DateLimitMin at 12:00 and DateLimitMax at 23:59 (both year/month/day); none
// unless both are set.
struct DateRange_s {
    CDateTimeValue minimum;
    CDateTimeValue maximum;
};
std::optional<DateRange_s> FieldDateRange(const FieldControl_s& control);
