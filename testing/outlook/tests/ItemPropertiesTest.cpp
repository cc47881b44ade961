// The linked properties of the stand-in's items, kept as Outlook keeps them: a contact's name
// and its parts, an appointment's start, end and duration (a new one's from the clock), an
// all-day appointment's whole days, a series' dates, its pattern and the days it recurs on; and
// what Save refuses.
#include "ContactNames.h"
#include "ItemProperties.h"
#include "PropertyTable.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

// Each case writes a FullName and checks three things: the five parts it splits into, in the
// Title, FirstName, MiddleName, LastName, Suffix order built below; the composed reading; and the
// reading as written. "Last, First" order and extra spaces are undone when composing, and a lone
// word is a first name. A title counts only when a name follows it, so "Dr." alone is a first
// name, and "Drs." is no title at all.
TEST(FullName, IsParsedIntoItsPartsAndReadBackAsTheSwitchSays) {
    const struct {
        const wchar_t* written;
        NameParts_s parts;
        const wchar_t* composed;
    } cases[] = {
        {L"Anna Berg", {L"", L"Anna", L"", L"Berg", L""}, L"Anna Berg"},
        {L"Berg, Anna", {L"", L"Anna", L"", L"Berg", L""}, L"Anna Berg"},
        {L"Berg, Anna Maria", {L"", L"Anna", L"Maria", L"Berg", L""}, L"Anna Maria Berg"},
        {L"Anna Maria Berg", {L"", L"Anna", L"Maria", L"Berg", L""}, L"Anna Maria Berg"},
        {L"  Anna   Berg ", {L"", L"Anna", L"", L"Berg", L""}, L"Anna Berg"},
        {L"Berg,Anna", {L"", L"Anna", L"", L"Berg", L""}, L"Anna Berg"},
        {L"Mama", {L"", L"Mama", L"", L"", L""}, L"Mama"},
        {L"JOHN SMITH", {L"", L"JOHN", L"", L"SMITH", L""}, L"JOHN SMITH"},
        {L"", {}, L""},
        // Titles and suffixes as Outlook offers them, in any case, beside a name.
        {L"Dr. Anna Berg", {L"Dr.", L"Anna", L"", L"Berg", L""}, L"Dr. Anna Berg"},
        {L"Hans  Ilg jr.", {L"", L"Hans", L"", L"Ilg", L"jr."}, L"Hans Ilg jr."},
        {L"Mrs. Anna Maria Berg III",
         {L"Mrs.", L"Anna", L"Maria", L"Berg", L"III"},
         L"Mrs. Anna Maria Berg III"},
        {L"Berg, Prof. Anna Jr.",
         {L"Prof.", L"Anna", L"", L"Berg", L"Jr."},
         L"Prof. Anna Berg Jr."},
        {L"Dr. Berg", {L"Dr.", L"Berg", L"", L"", L""}, L"Dr. Berg"},
        {L"Dr.", {L"", L"Dr.", L"", L"", L""}, L"Dr."},
        {L"Drs. Anna Berg", {L"", L"Drs.", L"Anna", L"Berg", L""}, L"Drs. Anna Berg"},
    };
    // A fresh item each time, so no part carries over from the case before.
    for (const auto& c : cases) {
        StoreItem contact;
        WriteItemProperty(contact, L"FullName", c.written);
        // operator[] inserts an empty string for a part never written, so an unset part compares
        // equal to an empty one.
        EXPECT_EQ((NameParts_s{contact.properties[L"Title"], contact.properties[L"FirstName"],
                               contact.properties[L"MiddleName"], contact.properties[L"LastName"],
                               contact.properties[L"Suffix"]}),
                  c.parts)
            << testing::PrintToString(c.written);
        EXPECT_EQ(ReadItemProperty(contact, L"FullName", FullNameReading::Composed),
                  std::wstring(c.composed))
            << testing::PrintToString(c.written);
        // AsWritten gives back the exact text, odd spaces and comma included, while no part has
        // been written since.
        EXPECT_EQ(ReadItemProperty(contact, L"FullName", FullNameReading::AsWritten),
                  std::wstring(c.written))
            << testing::PrintToString(c.written);
    }
}

// Once a part is written on its own, both readings compose the name from the parts. For example,
// "Berg, Anna" with LastName Cole reads "Anna Cole" either way.
TEST(FullName, FollowsAPartWrittenOnItsOwn) {
    StoreFolder folder;
    // AddItem splits the FullName as WriteItemProperty does, so the parts exist before any write.
    StoreItem& contact = folder.AddItem(ItemKind::Contact, {{L"FullName", L"Berg, Anna"}});
    EXPECT_EQ(contact.properties[L"LastName"], L"Berg");
    WriteItemProperty(contact, L"LastName", L"Cole");
    for (const FullNameReading reading : {FullNameReading::Composed, FullNameReading::AsWritten}) {
        EXPECT_EQ(ReadItemProperty(contact, L"FullName", reading), L"Anna Cole");
    }
    // A title and a suffix join the composed name at its front and back.
    WriteItemProperty(contact, L"Title", L"Dr.");
    WriteItemProperty(contact, L"Suffix", L"Sr.");
    for (const FullNameReading reading : {FullNameReading::Composed, FullNameReading::AsWritten}) {
        EXPECT_EQ(ReadItemProperty(contact, L"FullName", reading), L"Dr. Anna Cole Sr.");
    }
}

// Reads of properties other than a contact's FullName do not depend on the switch.
constexpr FullNameReading kComposed = FullNameReading::Composed;

// The properties are assigned directly, bypassing the writes that keep linked properties in step,
// so Duration is only derived when it is read.
StoreItem Appointment(const wchar_t* start, const wchar_t* end) {
    StoreItem item;
    item.kind = ItemKind::Appointment;
    item.properties = {{L"Start", start}, {L"End", end}};
    return item;
}

// Duration is in minutes: 09:30 to 10:15 gives 45.
TEST(AppointmentDates, StartEndAndDurationHangTogether) {
    StoreItem item = Appointment(L"2008-03-05 09:30:00", L"2008-03-05 10:15:00");
    EXPECT_EQ(ReadItemProperty(item, L"Duration", kComposed), L"45");

    // Moving the start carries the end along at the same length: 14:00 + 45 minutes = 14:45.
    WriteItemProperty(item, L"Start", L"2008-03-06 14:00:00");
    EXPECT_EQ(item.properties[L"End"], L"2008-03-06 14:45:00") << "a new start keeps the length";

    // Writing the end keeps the start, so 14:00 to 16:00 reads as 120 minutes.
    WriteItemProperty(item, L"End", L"2008-03-06 16:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Duration", kComposed), L"120") << "a new end changes the length";

    // Writing a duration moves only End: 14:00 + 30 = 14:30.
    WriteItemProperty(item, L"Duration", L"30");
    EXPECT_EQ(item.properties[L"End"], L"2008-03-06 14:30:00");
    EXPECT_EQ(item.properties[L"Start"], L"2008-03-06 14:00:00");
}

// MakeSeries makes a weekly pattern whose PatternStartDate is the start's day at midnight. Pattern
// times sit on the DATE zero day 1899-12-30. The series' Start and End are read as the pattern
// date plus those times, and an end time before the start time falls on the next day: 22:00 to
// 06:00 ends on 8 March.
TEST(AppointmentDates, ASeriesTakesThemFromItsPattern) {
    StoreItem item = Appointment(L"2008-03-05 09:30:00", L"2008-03-05 10:15:00");
    MakeSeries(item);
    EXPECT_EQ(item.recurrence->at(L"RecurrenceType"), L"1") << "weekly, as Outlook makes it";
    EXPECT_EQ(item.recurrence->at(L"PatternStartDate"), L"2008-03-05 00:00:00");

    WriteRecurrenceProperty(item, L"PatternStartDate", L"2008-03-07 00:00:00");
    WriteRecurrenceProperty(item, L"StartTime", L"1899-12-30 22:00:00");
    WriteRecurrenceProperty(item, L"EndTime", L"1899-12-30 06:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Start", kComposed), L"2008-03-07 22:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"End", kComposed), L"2008-03-08 06:00:00") << "over midnight";

    // A start written to the series goes into its pattern.
    WriteItemProperty(item, L"Start", L"2008-04-01 21:00:00");
    // The written date goes to the pattern at midnight and its time to the pattern's start. The
    // end keeps its 06:00 time and so still falls on the next day.
    EXPECT_EQ(item.recurrence->at(L"PatternStartDate"), L"2008-04-01 00:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"Start", kComposed), L"2008-04-01 21:00:00");
    EXPECT_EQ(ReadItemProperty(item, L"End", kComposed), L"2008-04-02 06:00:00");
}

// A pattern takes the days it recurs on from the appointment's start when it is made, and keeps
// them when the start changes later.
TEST(AppointmentDates, APatternTakesItsDaysFromTheStartItIsMadeFrom) {
    // 5 March 2008 is a Wednesday, so MakeSeries sets mask 8, day 5 and month 3. The later start
    // on 1 April leaves them unchanged.
    StoreItem item = Appointment(L"2008-03-05 09:30:00", L"2008-03-05 10:15:00"); // a Wednesday
    MakeSeries(item);
    WriteItemProperty(item, L"Start", L"2008-04-01 21:00:00");
    PropertyMap days;
    // A missing entry shows as "(none)", so the comparison also proves that all three were set.
    for (const wchar_t* name : {L"DayOfWeekMask", L"DayOfMonth", L"MonthOfYear"}) {
        days[name] = item.recurrence->contains(name) ? item.recurrence->at(name) : L"(none)";
    }
    EXPECT_EQ(days, (PropertyMap{
                        {L"DayOfWeekMask", L"8"}, {L"DayOfMonth", L"5"}, {L"MonthOfYear", L"3"}}));
}

// Once saved (or as a file holds it), a series begins on its first occurrence: the first day on
// or after its pattern's first day that the pattern's days allow.
TEST(AppointmentDates, ASavedSeriesBeginsOnItsFirstOccurrence) {
    // Each case gives a pattern's type, its days and a first day. NormaliseItem moves
    // PatternStartDate, and the item's Start with it, forward to the first day the pattern allows.
    // In the masks, Tuesday is 4, Wednesday 8, Thursday 16 and Friday 32, so 20 means Tuesday and
    // Thursday. Instance 5 means the last such weekday of the month.
    const struct {
        const char* what;
        PropertyMap days;
        const wchar_t* firstDay;
        const wchar_t* firstOccurrence;
    } cases[] = {
        {"weekly on Tuesdays, from a Thursday",
         {{L"RecurrenceType", L"1"}, {L"DayOfWeekMask", L"4"}},
         L"2008-03-06 00:00:00",
         L"2008-03-11 00:00:00"},
        {"weekly on Tuesdays and Thursdays, from a Wednesday",
         {{L"RecurrenceType", L"1"}, {L"DayOfWeekMask", L"20"}},
         L"2008-03-05 00:00:00",
         L"2008-03-06 00:00:00"},
        {"weekly on Tuesdays, from a Tuesday",
         {{L"RecurrenceType", L"1"}, {L"DayOfWeekMask", L"4"}},
         L"2008-03-04 00:00:00",
         L"2008-03-04 00:00:00"},
        {"monthly on the 21st",
         {{L"RecurrenceType", L"2"}, {L"DayOfMonth", L"21"}},
         L"2008-03-04 00:00:00",
         L"2008-03-21 00:00:00"},
        {"monthly on the 31st, in April on its last day",
         {{L"RecurrenceType", L"2"}, {L"DayOfMonth", L"31"}},
         L"2008-04-04 00:00:00",
         L"2008-04-30 00:00:00"},
        {"yearly on the 21st of February",
         {{L"RecurrenceType", L"5"}, {L"DayOfMonth", L"21"}, {L"MonthOfYear", L"2"}},
         L"1985-05-12 00:00:00",
         L"1986-02-21 00:00:00"},
        {"yearly on the 29th of February, in other years on the 28th",
         {{L"RecurrenceType", L"5"}, {L"DayOfMonth", L"29"}, {L"MonthOfYear", L"2"}},
         L"2009-03-01 00:00:00",
         L"2010-02-28 00:00:00"},
        {"monthly on the second Tuesday",
         {{L"RecurrenceType", L"3"}, {L"DayOfWeekMask", L"4"}, {L"Instance", L"2"}},
         L"2008-03-01 00:00:00",
         L"2008-03-11 00:00:00"},
        {"monthly on the last Friday",
         {{L"RecurrenceType", L"3"}, {L"DayOfWeekMask", L"32"}, {L"Instance", L"5"}},
         L"2008-03-01 00:00:00",
         L"2008-03-28 00:00:00"},
        {"yearly on the first Monday of May",
         {{L"RecurrenceType", L"6"},
          {L"DayOfWeekMask", L"2"},
          {L"Instance", L"1"},
          {L"MonthOfYear", L"5"}},
         L"2008-03-01 00:00:00",
         L"2008-05-05 00:00:00"},
        {"daily", {{L"RecurrenceType", L"0"}}, L"2008-03-06 00:00:00", L"2008-03-06 00:00:00"},
        {"weekly without days",
         {{L"RecurrenceType", L"1"}},
         L"2008-03-06 00:00:00",
         L"2008-03-06 00:00:00"},
    };
    for (const auto& c : cases) {
        // Empty Start and End leave the item's dates to come wholly from the pattern once it is
        // normalised.
        StoreItem item = Appointment(L"", L"");
        item.recurrence = c.days;
        (*item.recurrence)[L"PatternStartDate"] = c.firstDay;
        (*item.recurrence)[L"StartTime"] = L"1899-12-30 10:00:00";
        (*item.recurrence)[L"EndTime"] = L"1899-12-30 10:30:00";
        // For example, monthly on the 21st from 4 March lands on 21 March. The 31st from 4 April
        // lands on 30 April, since April has no 31st. Daily, and weekly without a mask, have no
        // day to seek and keep their first day.
        NormaliseItem(item);
        EXPECT_EQ(item.recurrence->at(L"PatternStartDate"), c.firstOccurrence) << c.what;
        // Only the first ten characters of Start, its date, are compared; its time comes from the
        // pattern's start time.
        EXPECT_EQ(item.properties[L"Start"].substr(0, 10), std::wstring(c.firstOccurrence, 10))
            << c.what;
    }
}

// A series' exceptions are lost when its pattern is cleared or changed, its times included, and
// kept by whatever leaves the pattern as it is. A pattern given an end date has an end, and one
// never given an interval recurs every time.
TEST(AppointmentDates, ASeriesLosesItsExceptionsWhenItsPatternChanges) {
    // Each change is applied to a series with one deleted occurrence, and NormaliseItem then
    // decides whether that exception survives. The end time is compared by time of day only:
    // "2008-03-03 19:00" equals the pattern's 19:00 and keeps it, while 19:30 drops it.
    const struct {
        const char* what;
        void (*change)(StoreItem& item);
        bool kept;
    } cases[] = {
        {"the pattern cleared", [](StoreItem& item) { ClearSeries(item); }, false},
        {"a later end time",
         [](StoreItem& item) { WriteRecurrenceProperty(item, L"EndTime", L"2008-03-03 19:30:00"); },
         false},
        {"a later end of the series",
         [](StoreItem& item) {
             // The series starts without end (set below), so writing an end date here is a change
             // to the pattern.
             WriteRecurrenceProperty(item, L"PatternEndDate", L"2008-07-28 00:00:00");
         },
         false},
        {"the end time written as it is",
         [](StoreItem& item) { WriteRecurrenceProperty(item, L"EndTime", L"2008-03-03 19:00:00"); },
         true},
        {"the interval written as it is",
         [](StoreItem& item) { WriteRecurrenceProperty(item, L"Interval", L"1"); }, true},
        {"another subject",
         [](StoreItem& item) { WriteItemProperty(item, L"Subject", L"Yoga"); }, true},
    };
    for (const auto& c : cases) {
        StoreItem item = Appointment(L"2008-03-03 18:00:00", L"2008-03-03 19:00:00");
        MakeSeries(item);
        WriteRecurrenceProperty(item, L"NoEndDate", L"1");
        // A single exception: the deleted occurrence of Monday 10 March, one week after the first.
        item.exceptions = {{{L"OriginalDate", L"2008-03-10 18:00:00"}, {L"Deleted", L"1"}}};
        c.change(item);
        NormaliseItem(item);
        EXPECT_EQ(item.exceptions.size(), c.kept ? 1u : 0u) << c.what;
    }
    // MakeSeries sets Interval to 1 unasked, and writing PatternEndDate turns NoEndDate back to 0.
    StoreItem item = Appointment(L"2008-03-03 18:00:00", L"2008-03-03 19:00:00");
    MakeSeries(item);
    EXPECT_EQ(ReadRecurrenceProperty(item, L"Interval"), L"1");
    WriteRecurrenceProperty(item, L"NoEndDate", L"1");
    WriteRecurrenceProperty(item, L"PatternEndDate", L"2008-06-30 00:00:00");
    EXPECT_EQ(ReadRecurrenceProperty(item, L"NoEndDate"), L"0");
}

// A new appointment's Start is the next half hour after the clock. A clock already on the half
// hour is kept, and 23:45 rolls over to midnight of the next day. Duration is 30 minutes in every
// case.
TEST(AppointmentDates, ANewOneStartsAtTheNextHalfHour) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"2008-02-21 10:07:00", L"2008-02-21 10:30:00"},
        {L"2008-02-21 10:30:00", L"2008-02-21 10:30:00"},
        {L"2008-02-21 23:45:00", L"2008-02-22 00:00:00"},
    };
    for (const auto& [now, start] : cases) {
        StoreItem item = Appointment(L"", L"");
        // The case texts are all valid dates, so the optional from TextToDate is dereferenced
        // unchecked.
        GiveNewAppointmentDefaults(item, *TextToDate(now));
        EXPECT_EQ(item.properties[L"Start"], start) << testing::PrintToString(now);
        EXPECT_EQ(ReadItemProperty(item, L"Duration", kComposed), L"30");
    }
}

// Setting AllDayEvent cuts Start to its day's midnight and pushes End to the midnight after the
// last day touched. An end already at midnight stays, so three days end on 8 March, and a span of
// no time becomes one day.
TEST(AppointmentDates, AnAllDayAppointmentKeepsWholeDays) {
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* wholeStart;
        const wchar_t* wholeEnd;
    } cases[] = {
        {"a timed hour", L"2008-03-05 09:30:00", L"2008-03-05 10:15:00", L"2008-03-05 00:00:00",
         L"2008-03-06 00:00:00"},
        {"until a minute before midnight", L"2008-03-05 00:00:00", L"2008-03-05 23:59:00",
         L"2008-03-05 00:00:00", L"2008-03-06 00:00:00"},
        {"three days", L"2008-03-05 00:00:00", L"2008-03-08 00:00:00", L"2008-03-05 00:00:00",
         L"2008-03-08 00:00:00"},
        {"no time at all lasts a day", L"2008-03-05 00:00:00", L"2008-03-05 00:00:00",
         L"2008-03-05 00:00:00", L"2008-03-06 00:00:00"},
    };
    for (const auto& c : cases) {
        StoreItem item = Appointment(c.start, c.end);
        WriteItemProperty(item, L"AllDayEvent", L"1");
        EXPECT_EQ(item.properties[L"Start"], c.wholeStart) << c.what;
        EXPECT_EQ(item.properties[L"End"], c.wholeEnd) << c.what;

        // Set the other way round, as a writer may, and as a file holds it.
        StoreItem late = Appointment(L"", L"");
        // The same whole days come out when AllDayEvent is written before the dates, and when a
        // folder takes all three at once.
        WriteItemProperty(late, L"AllDayEvent", L"1");
        WriteItemProperty(late, L"Start", c.start);
        WriteItemProperty(late, L"End", c.end);
        EXPECT_EQ(late.properties[L"Start"], c.wholeStart) << c.what;
        EXPECT_EQ(late.properties[L"End"], c.wholeEnd) << c.what;
        StoreFolder folder;
        StoreItem& loaded = folder.AddItem(
            ItemKind::Appointment, {{L"Start", c.start}, {L"End", c.end}, {L"AllDayEvent", L"1"}});
        EXPECT_EQ(loaded.properties[L"End"], c.wholeEnd) << c.what;
    }

    // Type 5 (yearly) is written straight into the pattern, without MakeSeries; the series' Start
    // and End read back as one whole day too.
    StoreItem series = Appointment(L"2008-03-05 00:00:00", L"2008-03-05 23:59:00");
    WriteRecurrenceProperty(series, L"RecurrenceType", L"5");
    WriteItemProperty(series, L"AllDayEvent", L"1");
    EXPECT_EQ(ReadItemProperty(series, L"Start", kComposed), L"2008-03-05 00:00:00");
    EXPECT_EQ(ReadItemProperty(series, L"End", kComposed), L"2008-03-06 00:00:00");
}

// RefusalToSave gives a reason only for something that ends before it begins: an end one minute
// early, or a pattern ending the day before its first day. An equal start and end, a pattern
// ending on its first day, and a series without end are accepted. The last is accepted whatever
// stale end date it still holds.
TEST(Save, IsRefusedForWhatEndsBeforeItBegins) {
    StoreItem contact;
    WriteItemProperty(contact, L"FullName", L"Anna Berg");
    StoreItem seriesWithoutEnd = Appointment(L"2008-03-05 09:00:00", L"2008-03-05 10:00:00");
    MakeSeries(seriesWithoutEnd);
    (*seriesWithoutEnd.recurrence)[L"NoEndDate"] = L"1";
    (*seriesWithoutEnd.recurrence)[L"PatternEndDate"] = L"2001-01-01 00:00:00";
    // Each copy differs from the one it copies by one value: NoEndDate 0 here, and an end date of
    // 5 March, the series' first day, below.
    StoreItem seriesEndingEarly = seriesWithoutEnd;
    (*seriesEndingEarly.recurrence)[L"NoEndDate"] = L"0";
    StoreItem seriesOfOneDay = seriesEndingEarly;
    (*seriesOfOneDay.recurrence)[L"PatternEndDate"] = L"2008-03-05 00:00:00";
    const struct {
        const char* what;
        StoreItem item;
        bool refused;
    } cases[] = {
        {"a contact", contact, false},
        {"an appointment ending a minute before it starts",
         Appointment(L"2008-03-05 09:30:00", L"2008-03-05 09:29:00"), true},
        {"an appointment of no time", Appointment(L"2008-03-05 09:30:00", L"2008-03-05 09:30:00"),
         false},
        {"a series ending the day before it begins", seriesEndingEarly, true},
        {"a series ending on the day it begins", seriesOfOneDay, false},
        {"a series without end, whatever its old end date", seriesWithoutEnd, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalToSave(c.item).has_value(), c.refused) << c.what;
    }
}

// A property outside the item's kind reads as nullopt, unlike an empty value. A default item reads
// as a contact, whose FullName is "" and which has no Subject; an appointment has no FullName.
TEST(ItemProperties, OnlyThoseOfTheItemsKind) {
    StoreItem contact;
    EXPECT_EQ(ReadItemProperty(contact, L"Subject", kComposed), std::nullopt);
    EXPECT_EQ(ReadItemProperty(contact, L"FullName", kComposed), L"");
    EXPECT_EQ(ReadItemProperty(Appointment(L"", L""), L"FullName", kComposed), std::nullopt);
}

} // namespace
} // namespace standin
