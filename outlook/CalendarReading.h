// Reading the Outlook calendar folder chosen for calendar synchronisation into calendar records,
// one per appointment (a recurring appointment gives one record for its series).
//
// Calendar fields: 1 Subject, 2 Location, 3 repeat code, 4 start date "%d/%m/%y", 5 start time
// "%H:%M", 6 end date, 7 end time, 8 alarm code, 9 Body, 10 category ("10" all day, else "1").
// A series takes its dates from its pattern (the end from the calendar's upper date limit when
// it has none) and its times from the pattern's StartTime and EndTime; an all-day event runs
// from 00:00 to 23:59, a one-off one from its first to its last whole day. A date that the
// phone's date field cannot hold (its limits, or a two-digit year: a birthday series of 1965)
// is written with its four-digit year, "%d/%m/%Y": the record says so, and the synchronisation
// leaves it alone (SyncMerge.h). A series that repeats otherwise than the phone's repeat codes
// can say gives the nearest record the phone can hold, which names the fields of its schedule
// as kept (RecValue::GetOutlookKeptFields): the phone's coarser values never replace them.
#pragma once

#include "OutlookObject.h"
#include "RecordModel.h"
#include "TavikApp.h"

#include <oleauto.h>

#include <optional>
#include <string>

// Outlook's RecurrenceType to the phone's repeat code: daily 1, weekly 2, monthly (also on the
// n-th weekday) 3, yearly (also on the n-th weekday) 4, anything else 0.
int RecurrenceTypeToRepeatCode(int recurrenceType);
// ReminderMinutesBeforeStart to the phone's alarm code: 0 gives 1, 1-7 2, 8-12 3, 13-22 4,
// 23-45 5, 46-120 6, more or negative 7. (Code 0, no alarm, comes from ReminderSet.)
int ReminderMinutesToCode(int minutes);

// The pattern of a recurring appointment, as far as the reader uses it.
struct RecurrenceData_s {
    int recurrenceType = 0;
    DATE patternStart = 0;
    DATE startTime = 0;
    DATE endTime = 0;
    bool noEndDate = false;
    DATE patternEnd = 0; // read only when the series has an end
    // Every how many days, weeks, months (or years) it recurs.
    int interval = 1;
    // The days it recurs on, each 0 when not said: the days of the week of a weekly series
    // (Sunday 1, Monday 2, ... Saturday 64), the day of a monthly or yearly one and the month of
    // a yearly one.
    int dayOfWeekMask = 0;
    int dayOfMonth = 0;
    int monthOfYear = 0;
    // Its occurrences deleted or moved one by one.
    int exceptionCount = 0;
};

// True when the phone's repeat code says all the pattern says: every day; every week on the
// weekday of its first day; every month on the day of its first day; every year on the date of
// its first day (Outlook may count a yearly interval in months: 12); and no exceptions. Not so
// for several weekdays, an interval, the n-th weekday of a month or year, or exceptions.
bool PhoneCanRepeat(const RecurrenceData_s& pattern);

// What the reader takes from one appointment. Dates left at 0 are the zero date (30 December
// 1899), which formats as an empty date and the time "00:00".
struct AppointmentData_s {
    std::wstring subject;
    std::wstring location;
    std::wstring body;
    bool isRecurring = false;
    // The series' pattern; a series whose pattern cannot be had keeps the zero dates.
    std::optional<RecurrenceData_s> recurrence;
    DATE start = 0; // one-off appointments only

    DATE end = 0;
    bool reminderSet = false;
    int reminderMinutes = 0; // read only when the reminder is set
    bool allDay = false;
};

// The record of one appointment, fields 1 to 10 all set. A series without end ends at the upper
// date limit of the calendar's end-date field (position 6 of the definitions, year/month/day);
// the limits of the start-date and end-date fields (ids 4 and 6) say which dates the phone
// can hold. A series the phone cannot repeat keeps its schedule's fields (kScheduleFields).
RecValue AppointmentToRecord(const AppointmentData_s& appointment, const RecFieldList& fields);

// The record of an Outlook appointment.
RecValue AppointmentItemToRecord(const COlObject& appointment, const RecFieldList& fields);

// Gives an all-day record (category 10) the times Outlook keeps every all-day appointment in,
// 00:00 to 23:59, whatever times the phone holds with it: all-day records are compared by their
// days. Other records stay as they are.
void KeepAllDayTimes(RecValue& record);

// True when the field holds the property's text as Outlook keeps it (Subject, Location, Body).
bool AppointmentFieldIsStoredText(int fieldId, const std::wstring& property);

// Worker: empties the list and fills it with the folder's appointments in folder order, as
// operation "Read Outlook Calendar"; items of other kinds are passed over. An appointment's
// record carries its entry id. 0, kResultOutlookCalendar (messages 3003 and 3005, or items
// that could not be read, as OutlookFolderAccess.h says) or kResultAborted.
int ReadOutlookCalendar(CTavikApp& app, RecordList& records, const RecFieldList& fields);
