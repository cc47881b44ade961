// The properties of the stand-in's items that Outlook keeps linked, read and written as Outlook
// reads and writes them:
// - a contact's FullName is parsed into Title, FirstName, MiddleName, LastName and Suffix
//   ("Berg, Anna" and "Anna  Berg" both give first name Anna, last name Berg; "Dr. Anna Berg Jr."
//   gives the title Dr. and the suffix Jr. besides; ContactNames.h has the rules), a part written
//   on its own composes the FullName anew, and the FullName reads back as the store's switch
//   says: as written, or composed from the parts ("Anna Berg", "Dr. Anna Berg Jr."; whether
//   Outlook's composed FullName holds the title is not documented: it shows it in the contact's
//   Full Name box, so the stand-in composes it with it);
// - an appointment's Start, End and Duration (minutes) hang together: a new Start keeps the
//   duration and moves the end, a new End or Duration changes the duration;
// - an all-day appointment (AllDayEvent) keeps whole days: its Start is a midnight and its End
//   the midnight after its last day, at least one day after the Start;
// - a series' pattern governs its dates: its Start is the pattern's first day at the pattern's
//   StartTime, its End as long after as EndTime is after StartTime (whole days for an all-day
//   series), and a Start or End written to the series goes into the pattern;
// - a pattern keeps the days it recurs on (DayOfWeekMask, DayOfMonth, MonthOfYear, and Instance,
//   the week of the month, for the n-th weekday of a month or a year), which it takes from the
//   appointment's Start when it is made and keeps until they are written; once saved, a series
//   begins on its first occurrence: the pattern's first day moves forward to the first day its
//   days allow (a weekly series made from a Wednesday and given a Tuesday as its first day
//   begins on the Wednesday after); its Interval (every n days, weeks, months) is 1 unless
//   written;
// - a series' exceptions (occurrences deleted or moved one by one) are lost when its pattern is
//   cleared or changed, its times included, as Outlook's own form warns; a pattern given an end
//   date has an end (NoEndDate false);
// - a new appointment starts at the half hour at or after the store's clock and lasts 30
//   minutes.
// Save refuses what Outlook refuses to save: an appointment that ends before it starts, a series
// whose pattern ends before it begins (RefusalToSave).
// Values are the store's texts (OutlookStore.h).
#pragma once

#include "OutlookStore.h"

#include <optional>
#include <string>

namespace standin {

// The value a read of the property gives, the FullName as the reading says; none when the
// item's kind has no such property.
std::optional<std::wstring> ReadItemProperty(const StoreItem& item, const std::wstring& name,
                                             FullNameReading reading);

// Writes the value of a property the item's kind has, with what it changes of the linked ones.
void WriteItemProperty(StoreItem& item, const std::wstring& name, const std::wstring& text);

// The value a read of a property of the item's recurrence pattern gives.
std::wstring ReadRecurrenceProperty(const StoreItem& item, const std::wstring& name);

// Writes a property of the item's recurrence pattern; the series' dates follow it.
void WriteRecurrenceProperty(StoreItem& item, const std::wstring& name, const std::wstring& text);

// The series becomes a one-off appointment on the dates of the occurrence it holds; its
// exceptions are gone.
void ClearSeries(StoreItem& item);

// Gives a series without a pattern the weekly one Outlook makes when a pattern is first asked
// for, starting on the appointment's own day and times and recurring on the days of its start:
// its day of the week, its day of the month and its month.
void MakeSeries(StoreItem& item);

// What a new appointment holds before anything is written to it: its Start at the half hour at
// or after now (a date), its End 30 minutes later.
void GiveNewAppointmentDefaults(StoreItem& item, double now);

// Brings an item that was built, loaded or saved into the shape Outlook keeps it in: a
// contact's name parts from its FullName (or its FullName from its parts), an all-day
// appointment's whole days, a series that begins on its first occurrence with its Start and End
// from its pattern, exceptions only for a series.
void NormaliseItem(StoreItem& item);

// Why Outlook refuses to save the item as it is; none when it saves it.
std::optional<std::wstring> RefusalToSave(const StoreItem& item);

} // namespace standin
