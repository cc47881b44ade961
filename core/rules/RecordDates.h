// The date rules of calendar records: their date and time texts as automation dates, the checks
// of their start and end, and a date shown in a user's format. Free functions of their arguments.
#pragma once

#include "DateTimeValue.h"
#include "RecordModel.h"

#include <oleauto.h>
#include <windows.h>

#include <optional>
#include <string>

// The records' own date order, "%d/%m/%y".
constexpr int kRecordDateOrder = kDateOrderDayMonthYear;

// The date and time texts of a record as an automation date; none when they name no real date
// and time. The date text is in the given order (kDateOrder* of DateTimeValue.h).
std::optional<DATE> ParseRecordDate(const std::wstring& dateText, const std::wstring& timeText,
                                    int order);

// Whether a record's date field can hold the day: a real date within the field's limits
// (DateLimitMin and DateLimitMax, year/month/day; an empty limit sets none) and within what the
// records' two-digit year can say, 1970 to 2069. The date text is day/month/year; a four-digit
// year is read as it stands.
bool IsDayWithinDateLimits(DATE day, const FieldControl_s& control);
bool IsDateTextWithinDateLimits(const std::wstring& dateText, const FieldControl_s& control);

// 1 valid, 0 invalid: a subject, and for a timed event no end before its start.
int CheckCalendarRecord(RecValue record);

// All-day events get their times read-only; a timed event that ends before it starts ends when it
// starts.
void ValidateRecordDates(RecValue& record);

// The date in the format; a date before 1900 gives the empty text when the format shows the
// year, and a format with a conversion the run-time does not document gives the empty text.
std::wstring FormatRecordDate(DATE date, const std::wstring& format);
