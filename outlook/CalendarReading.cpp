/*
 * Turns Outlook appointments into the phone's calendar records. ReadOutlookCalendar walks the
 * calendar folder and hands each appointment item to AppointmentItemToRecord, which copies its
 * properties into an AppointmentData_s and passes that to AppointmentToRecord. Only that last step
 * derives the record's texts, so it can be fed data that never came from Outlook.
 * AppointmentToRecord turns the recurrence type and reminder minutes into the phone's codes, picks
 * each date's format by its field's limits, and marks the schedule fields as Outlook-kept whenever
 * PhoneCanRepeat finds the pattern beyond the phone's codes. KeepAllDayTimes and
 * AppointmentFieldIsStoredText stand apart from reading and work on records and field ids.
 */
#include "CalendarReading.h"

#include "CalendarFields.h"
#include "DateTimeValue.h"
#include "OutlookFolderAccess.h"
#include "OutlookIds.h"
#include "RecordDates.h"
#include "StringUtil.h"

#include <cmath>
#include <iterator>

namespace {

// The phone's repeat codes, written into field kRepeat as decimal text by std::to_wstring.
constexpr int kRepeatOff = 0;
constexpr int kRepeatDaily = 1;
constexpr int kRepeatWeekly = 2;
constexpr int kRepeatMonthly = 3;
constexpr int kRepeatYearly = 4;

// The alarm code of an appointment whose ReminderSet is false; ReminderMinutesToCode never returns
// it, since its codes run from 1 to 7.
constexpr int kAlarmOff = 0;

// The alarm code of each range of minutes before the start, by its upper end.
constexpr struct {
    // Inclusive upper end in minutes. The ranges ascend, so the first range a value fits is its
    // range, and each range starts one past the previous end.
    int upToMinutes;
    int code;
} kAlarmRanges[] = {{0, 1}, {7, 2}, {12, 3}, {22, 4}, {45, 5}, {120, 6}};
// The code for any span past the last range's 120 minutes, and for a negative one.
constexpr int kAlarmLongest = 7;

// The two-digit-year form for a date within the field's limits; FormatDateFor picks between this
// and the four-digit form.
constexpr wchar_t kDateFormat[] = L"%d/%m/%y";
// A date the phone's date field cannot hold keeps its whole year, so that the record says so
// and no two-digit year carries it to another century.
constexpr wchar_t kDateBeyondThePhoneFormat[] = L"%d/%m/%Y";
constexpr wchar_t kTimeFormat[] = L"%H:%M";
// The all-day times cover the whole day, 00:00 through 23:59, the same pair that KeepAllDayTimes
// writes.
constexpr wchar_t kAllDayStart[] = L"00:00";
constexpr wchar_t kAllDayEnd[] = L"23:59";
// Category texts. "10" must match kAllDayEventCategory, which KeepAllDayTimes compares the parsed
// category with.
constexpr wchar_t kCategoryTimed[] = L"1";
constexpr wchar_t kCategoryAllDay[] = L"10";

// The calendar's end-date field, whose upper limit ends a series without end.
constexpr int kEndDatePosition = 6;

using namespace calendar_fields;

// The date text of the day as the field holds it.
std::wstring FormatDateFor(DATE day, const RecFieldList& fields, int fieldId) {
    // FindField gives a negative position for a field the definitions lack; the limits then come
    // from a default-constructed FieldControl_s.
    const int position = fields.FindField(fieldId);
    const FieldControl_s control = position >= 0 ? fields[position].Control : FieldControl_s();
    return CTavikApp::FormatRecordDate(
        day, IsDayWithinDateLimits(day, control) ? kDateFormat : kDateBeyondThePhoneFormat);
}

// The last day of a one-off all-day event, which Outlook ends at the midnight after it.
DATE LastWholeDay(DATE start, DATE end) {
    // Example: start 45000.0 and end 45002.0 (the midnight after two whole days) give lastDay
    // 45001, and an end of 45001.5 gives 45001 by floor. An end at the start's own midnight puts
    // lastDay before firstDay, so the first day is kept and the end never precedes the start.
    const DATE firstDay = std::floor(start);
    const DATE lastDay = end == std::floor(end) ? end - 1 : std::floor(end);
    return lastDay < firstDay ? firstDay : lastDay;
}

SYSTEMTIME CalendarDayOf(DATE date) {
    SYSTEMTIME day{};
    // floor drops the time of day, so only the calendar day is converted.
    VariantTimeToSystemTime(std::floor(date), &day);
    return day;
}

// 0 says nothing, and so agrees with any value.
bool AgreesWhereSaid(int said, int value) {
    // Example: a monthly pattern with dayOfMonth 0 or 17 agrees with a first day on the 17th;
    // dayOfMonth 3 does not.
    return said == 0 || said == value;
}

// A yearly series' interval may come in years or in months (12 for every year).
bool IsEveryTime(const RecurrenceData_s& pattern) {
    constexpr int kMonthsPerYear = 12;
    const bool yearly = pattern.recurrenceType == kOlRecursYearly;
    // Intervals 0 and 1 both count as every time. A yearly interval of 12 counts too, but a
    // monthly interval of 12 does not: every twelve months is beyond the phone's codes.
    return pattern.interval <= 1 || (yearly && pattern.interval == kMonthsPerYear);
}

// PatternEndDate is read only when the series has an end, and the day fields only for the types
// that use them. The rest stay 0, which AgreesWhereSaid reads as unsaid.
RecurrenceData_s ReadRecurrence(const COlObject& pattern) {
    RecurrenceData_s recurrence;
    recurrence.recurrenceType = pattern.GetInt(L"RecurrenceType");
    recurrence.patternStart = pattern.GetDate(L"PatternStartDate");
    recurrence.startTime = pattern.GetDate(L"StartTime");
    recurrence.endTime = pattern.GetDate(L"EndTime");
    recurrence.noEndDate = pattern.GetBool(L"NoEndDate");
    if (!recurrence.noEndDate) {
        recurrence.patternEnd = pattern.GetDate(L"PatternEndDate");
    }
    recurrence.interval = pattern.GetInt(L"Interval");
    switch (recurrence.recurrenceType) {
    case kOlRecursWeekly:
        recurrence.dayOfWeekMask = pattern.GetInt(L"DayOfWeekMask");
        break;
    case kOlRecursMonthly:
        recurrence.dayOfMonth = pattern.GetInt(L"DayOfMonth");
        break;
    case kOlRecursYearly:
        recurrence.dayOfMonth = pattern.GetInt(L"DayOfMonth");
        recurrence.monthOfYear = pattern.GetInt(L"MonthOfYear");
        break;
    default:
        break;
    }
    // Only the count is kept; PhoneCanRepeat refuses any series with one or more exceptions.
    recurrence.exceptionCount = pattern.GetObject(L"Exceptions").GetInt(L"Count");
    return recurrence;
}

DATE UpperDateLimit(const RecFieldList& fields) {
    CDateTimeValue limit;
    // Definitions too short to have position 6 give empty text to parse.
    const std::wstring text = fields.GetCount() > kEndDatePosition
                                  ? fields[kEndDatePosition].Control.DateLimitMax
                                  : std::wstring();
    limit.ParseText(text, L"", kDateOrderYearMonthDay);
    // An empty result of ToOleDateTime falls back to 0, the zero date.
    return limit.ToOleDateTime().value_or(0);
}

} // namespace

// Start and End are read only for a one-off, because a series takes its dates from its pattern. A
// series whose GetRecurrencePattern gives an empty object leaves recurrence unset, and
// AppointmentToRecord then keeps its dates at zero.
RecValue AppointmentItemToRecord(const COlObject& appointment, const RecFieldList& fields) {
    AppointmentData_s data;
    data.subject = appointment.GetText(L"Subject");
    data.location = appointment.GetText(L"Location");
    data.isRecurring = appointment.GetBool(L"IsRecurring");
    if (data.isRecurring) {
        const COlObject pattern = appointment.CallForObject(L"GetRecurrencePattern");
        if (!pattern.IsEmpty()) {
            data.recurrence = ReadRecurrence(pattern);
        }
    } else {
        data.start = appointment.GetDate(L"Start");
        data.end = appointment.GetDate(L"End");
    }
    data.reminderSet = appointment.GetBool(L"ReminderSet");
    // Without a reminder, reminderMinutes stays 0 and the alarm becomes kAlarmOff.
    if (data.reminderSet) {
        data.reminderMinutes = appointment.GetInt(L"ReminderMinutesBeforeStart");
    }
    data.body = appointment.GetText(L"Body");
    data.allDay = appointment.GetBool(L"AllDayEvent");
    return AppointmentToRecord(data, fields);
}

void KeepAllDayTimes(RecValue& record) {
    // Only a category that parses to 10 has its times replaced; any other value leaves the record
    // as it is.
    if (ParseDecimal(record.GetValue(kCategory)) == kAllDayEventCategory) {
        record.SetValue(kStartTime, kAllDayStart);
        record.SetValue(kEndTime, kAllDayEnd);
    }
}

// Only subject, location and body are copied unchanged from a property. Every other field is
// derived text (codes, formatted dates and times) and never counts as stored.
bool AppointmentFieldIsStoredText(int fieldId, const std::wstring& property) {
    return (fieldId == kSubject && property == L"Subject") ||
           (fieldId == kLocation && property == L"Location") ||
           (fieldId == kDescription && property == L"Body");
}

int RecurrenceTypeToRepeatCode(int recurrenceType) {
    switch (recurrenceType) {
    case kOlRecursDaily:
        return kRepeatDaily;
    case kOlRecursWeekly:
        return kRepeatWeekly;
    case kOlRecursMonthly:
    // The n-th-weekday types share the plain monthly and yearly codes, which lose the weekday;
    // PhoneCanRepeat answers false for them.
    case kOlRecursMonthNth:
        return kRepeatMonthly;
    case kOlRecursYearly:
    case kOlRecursYearNth:
        return kRepeatYearly;
    default:
        return kRepeatOff;
    }
}

bool PhoneCanRepeat(const RecurrenceData_s& pattern) {
    const SYSTEMTIME firstDay = CalendarDayOf(pattern.patternStart);
    bool onTheFirstDaysDays = false;
    switch (pattern.recurrenceType) {
    case kOlRecursDaily:
        onTheFirstDaysDays = true;
        break;
    case kOlRecursWeekly:
        // Outlook's days of the week are the bits 1 << wDayOfWeek, Sunday the lowest.
        onTheFirstDaysDays = AgreesWhereSaid(pattern.dayOfWeekMask, 1 << firstDay.wDayOfWeek);
        break;
    case kOlRecursMonthly:
        onTheFirstDaysDays = AgreesWhereSaid(pattern.dayOfMonth, firstDay.wDay);
        break;
    case kOlRecursYearly:
        onTheFirstDaysDays = AgreesWhereSaid(pattern.dayOfMonth, firstDay.wDay) &&
                             AgreesWhereSaid(pattern.monthOfYear, firstDay.wMonth);
        break;
    default:
        break; // the n-th weekday of a month or a year
    }
    // All three must hold; a daily series with interval 2 fails on IsEveryTime alone.
    return onTheFirstDaysDays && IsEveryTime(pattern) && pattern.exceptionCount == 0;
}

int ReminderMinutesToCode(int minutes) {
    // Example: 10 minutes passes the ends 0 and 7 and stops at 12, giving 3; 200 and -5 fall
    // through to 7.
    if (minutes >= 0) {
        for (const auto& range : kAlarmRanges) {
            if (minutes <= range.upToMinutes) {
                return range.code;
            }
        }
    }
    return kAlarmLongest;
}

RecValue AppointmentToRecord(const AppointmentData_s& appointment, const RecFieldList& fields) {
    int repeat = kRepeatOff;
    DATE start = 0;
    DATE startTime = 0;
    DATE end = 0;
    DATE endTime = 0;
    // Three cases: a series with its pattern, a one-off, and a series whose pattern could not be
    // read, whose dates and times stay at zero.
    if (appointment.recurrence) {
        const RecurrenceData_s& pattern = *appointment.recurrence;
        repeat = RecurrenceTypeToRepeatCode(pattern.recurrenceType);
        start = pattern.patternStart;
        startTime = pattern.startTime;
        endTime = pattern.endTime;
        // An endless series takes the upper limit of the end-date definition; any other series
        // takes its PatternEndDate.
        end = pattern.noEndDate ? UpperDateLimit(fields) : pattern.patternEnd;
    } else if (!appointment.isRecurring) {
        // A DATE holds both the day and the time, so one value feeds both the date text and the
        // time text.
        start = startTime = appointment.start;
        end = endTime = appointment.end;
    }
    const int alarm =
        appointment.reminderSet ? ReminderMinutesToCode(appointment.reminderMinutes) : kAlarmOff;

    std::wstring category = kCategoryTimed;
    // The times are formatted first; for an all-day event they are replaced by 00:00 and 23:59,
    // whatever the appointment's own times.
    std::wstring startText = CTavikApp::FormatRecordDate(startTime, kTimeFormat);
    std::wstring endText = CTavikApp::FormatRecordDate(endTime, kTimeFormat);
    if (appointment.allDay) {
        category = kCategoryAllDay;
        // Only a one-off is cut back to its last whole day; a series keeps its pattern's end.
        if (!appointment.isRecurring) {
            end = LastWholeDay(start, end);
        }
        startText = kAllDayStart;
        endText = kAllDayEnd;
    }
    // Each date checks the limits of its own field, so the start and the end may come out in
    // different formats.
    const std::wstring startDate = FormatDateFor(start, fields, kStartDate);
    const std::wstring endDate = FormatDateFor(end, fields, kEndDate);

    RecValue record;
    record.SetValue(kSubject, appointment.subject);
    record.SetValue(kLocation, appointment.location);
    // Every field from 1 to 10 is set, the empty texts too.
    record.SetValue(kRepeat, std::to_wstring(repeat));
    record.SetValue(kStartDate, startDate);
    record.SetValue(kStartTime, startText);
    record.SetValue(kEndDate, endDate);
    record.SetValue(kEndTime, endText);
    record.SetValue(kAlarm, std::to_wstring(alarm));
    record.SetValue(kDescription, appointment.body);
    record.SetValue(kCategory, category);
    // Checked only for a series with a pattern; a one-off, and a series without a pattern, never
    // carry kept fields.
    if (appointment.recurrence && !PhoneCanRepeat(*appointment.recurrence)) {
        record.SetOutlookKeptFields({std::begin(kScheduleFields), std::end(kScheduleFields)});
    }
    return record;
}

int ReadOutlookCalendar(CTavikApp& app, RecordList& records, const RecFieldList& fields) {
    app.BeginProgressOperation(kStrReadOutlookCalendar);
    // The list is emptied before reading, so after a failure or an abort it holds only what was
    // read up to that point.
    records.clear();
    const int result = ReadFolderItems(app, kCalendarFolder, [&](const COlObject& item) {
        const COlObject appointment = item.As(kIidAppointmentItem);
        if (!appointment.IsEmpty()) {
            RecValue record = AppointmentItemToRecord(appointment, fields);
            record.SetOutlookEntryId(appointment.GetText(L"EntryID"));
            records.push_back(std::move(record));
        }
        return true; // an item of another kind counts for progress too
    });
    // Begin and End are paired around the read, and End gets the read's result.
    app.EndProgressOperation(kStrReadOutlookCalendar, result);
    return result;
}
