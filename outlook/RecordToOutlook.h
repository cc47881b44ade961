// What a phone record becomes in Outlook: the properties of a new contact or appointment, the
// fields a new version changes in the item it replaces, and the filter that finds the item a
// record names. Pure functions of their arguments.
//
// Contact properties per phone-book field: ContactFields.h. A new contact gets the first
// property of each field's row; a contact a record replaces gets each changed field in the
// property the field was read from (a home number read from Home2TelephoneNumber goes back
// there), or the first of its row where the contact gave the field no value.
//
// Appointment properties per calendar field: 1 Subject, 2 Location, 3 the recurrence,
// 4 and 5 Start, 6 and 7 End, 8 the reminder, 9 Body, 10 AllDayEvent (the phone's category: all
// day or timed). Categories, the names by which Outlook's users sort their items, stay theirs.
// Dates are read day/month/year, the order the calendar reader writes, whatever the user's
// date setting, and reach Outlook as dates, never as texts.
#pragma once

#include "RecordModel.h"

#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

// The phone's repeat code to Outlook's RecurrenceType: 1 daily, 2 weekly, 3 monthly, 4 yearly;
// any other code daily.
int RepeatCodeToRecurrenceType(int repeatCode);
// The phone's alarm code to ReminderMinutesBeforeStart: 1 0, 2 5, 3 10, 4 15, 5 30, 6 60,
// 7 1440; any other code 0.
int ReminderCodeToMinutes(int alarmCode);

struct ContactProperty_s {
    const wchar_t* property;
    std::wstring value;

    bool operator==(const ContactProperty_s& other) const {
        return std::wstring(property) == other.property && value == other.value;
    }
};

// The properties of a new contact, the first of each field's row, in the order of the fields.
// Empty values are left out: a new contact's properties are empty already.
std::vector<ContactProperty_s> ContactPropertiesOf(const RecValue& record);

// The fields in which the phone's version of a record (now) differs from the record read from
// Outlook that it replaces (old), as the merge compares them (ReplacementChanges, SyncMerge.h):
// only the content fields the phone holds, each value cut to the field's LimitText. So a field
// the phone emptied is changed, while a value the phone holds cut, the beginning of Outlook's
// longer one, is not, and neither is a key or a field that takes no part in the comparison.
std::set<int> ChangedFields(const RecValue& old, const RecValue& now, const RecFieldList& fields);

// The phone's version (now) as it replaces the record read from Outlook (old): now's values,
// each field with the Outlook property old's value was read from, and, in a changed field whose
// text in Outlook is longer than the phone holds, the phone's text followed by the rest of
// Outlook's beyond what the phone holds: the phone's change applies to the beginning it showed.
// A field the phone emptied is emptied whole.
RecValue ReplacementOf(const RecValue& old, const RecValue& now, const RecFieldList& fields);

// The properties of the changed fields of a replacement, in the order of the fields, empty values
// too: what a contact that the record replaces gets. Every other property keeps its value.
std::vector<ContactProperty_s> ChangedContactProperties(const RecValue& replacement,
                                                        const std::set<int>& changed);

// The pattern of a new series: its times of day, its first and last day, and the days it recurs
// on, taken from its first day: a weekly series on that day of the week (DayOfWeekMask, Sunday
// 1, Monday 2, ... Saturday 64), a monthly one on that day of the month (DayOfMonth), a yearly
// one on that date (DayOfMonth, MonthOfYear). Outlook would otherwise keep the days it takes
// from the appointment's start when the pattern is made.
struct RecurrenceWrite_s {
    int recurrenceType = 0;
    std::optional<DATE> startTime;
    std::optional<DATE> endTime;
    std::optional<DATE> patternStart;
    std::optional<DATE> patternEnd;
    std::optional<int> dayOfWeekMask;
    std::optional<int> dayOfMonth;
    std::optional<int> monthOfYear;
};

// What a new appointment gets from a calendar record. A date that names no real day is left
// out (nullopt) rather than written wrong.
struct AppointmentWrite_s {
    std::wstring subject;
    std::wstring location;
    std::optional<RecurrenceWrite_s> recurrence; // repeat code above 0
    bool reminderSet = false;
    int reminderMinutes = 0;
    std::optional<DATE> start;
    std::optional<DATE> end;
    bool allDay = false;
    std::wstring body;
};

// A one-off appointment runs from fields 4+5 to 6+7. A series holds its first occurrence: from
// 4+5 to 7 on the same day (the next day when 7 is earlier than 5), and its pattern runs from the
// day of field 4 to the day of field 6, the series' end as the calendar reader gives it.
// An all-day event (category 10) becomes an all-day appointment in whole days, as Outlook keeps
// it and the calendar reader reads it back: a one-off one from the midnight of field 4's day to
// the midnight after field 6's day (at least one day), each occurrence of a series one day.
AppointmentWrite_s AppointmentOf(const RecValue& record);

// True when a changed field is one of the appointment's schedule: the repeat, the dates and
// times, or the category (all day or timed).
bool ChangesSchedule(const std::set<int>& changed);

// An appointment's categories (Outlook's list, its names separated by commas or semicolons)
// without the phone's category codes, "1" and "10", which earlier versions wrote there: the
// others in their order, joined by the list's own separator; the text as it is when it holds
// no code.
std::wstring WithoutPhoneCategoryCodes(const std::wstring& categories);

// Whether a record's field holds the text that Outlook keeps in the property (as the kind's
// reader reads it): only such a field can be looked for as it stands.
using StoredTextField = bool (*)(int fieldId, const std::wstring& property);

// The filter that narrows Outlook's items down to those that may be a record's own, for a
// record that carries no entry id: one condition "[property] = "value"" per valid key field that
// holds its property's text as Outlook keeps it and is not empty, in definition order, joined by
// " and ". Each value is quoted with its own double quotes doubled, so it matches only itself.
// Outlook compares such texts without regard to case, reads dates in the user's locale, and
// finds no phone number by the digits the record keeps: so a date, a number or a field filled
// from several properties is never part of it, and what it finds must still be compared with
// the record. Empty when no key field qualifies: then every item may be the record's.
std::wstring BuildFindFilter(const RecValue& record, const RecFieldList& fields,
                             StoredTextField storedText);
