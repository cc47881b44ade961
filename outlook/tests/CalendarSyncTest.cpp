// The calendar synchronised with Outlook end to end, in both directions.
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

using standin::ItemKind;

// A dentist's appointment on the phone, and a weekly series.
const SimRecord kDentist = {{1, L"Dentist"},  {2, L"Room 1"}, {3, L"0"},
                            {4, L"05/03/08"}, {5, L"09:30"},  {6, L"05/03/08"},
                            {7, L"10:15"},    {8, L"4"},      {10, L"1"}};
const SimRecord kJourFixe = {{1, L"Jour fixe"}, {3, L"2"},     {4, L"07/03/08"}, {5, L"09:00"},
                             {6, L"27/06/08"},  {7, L"09:30"}, {8, L"0"},        {10, L"1"}};

class CalendarSyncTest : public OutlookSyncFixture {
protected:
    CalendarSyncTest() : OutlookSyncFixture(PhoneWith({}, {{1, kDentist}, {2, kJourFixe}})) {}

    int Sync() {
        return RunWithOutlook([&] {
            return SyncCalendarWithOutlook(app_, List(kStorageCalendar), Fields(kStorageCalendar));
        });
    }

    // The store with the calendar fill gives.
    static std::wstring CalendarDump(const FolderFill& fill) { return StoreDump(NoItems, fill); }

    static standin::PropertyMap DentistInRoom(const wchar_t* room) {
        return {{L"Subject", L"Dentist"},
                {L"Location", room},
                {L"Start", L"2008-03-05 09:30:00"},
                {L"End", L"2008-03-05 10:15:00"},
                {L"ReminderSet", L"1"},
                {L"ReminderMinutesBeforeStart", L"15"},
                {L"AllDayEvent", L"0"}};
    }
    static void AddDentistInRoom(standin::StoreFolder& folder, const wchar_t* room) {
        folder.AddItem(ItemKind::Appointment, DentistInRoom(room));
    }
};

// The appointment read is changed in place; the series gets its end in its pattern, recurs on
// Fridays, the day it begins on, and keeps its half-hour occurrences. Whether it lasts all day
// is its AllDayEvent, not a category: the categories are the user's.
TEST_F(CalendarSyncTest, PhoneToOutlookReplacesAndAddsAppointments) {
    AddDentistInRoom(*calendar_, L"Room 9");
    SetRule(kSyncPhoneToOutlook, kConflictReplace);

    EXPECT_EQ(Sync(), 0);

    EXPECT_EQ(outlook_.Read().Dump(), CalendarDump([](standin::StoreFolder& folder) {
                  AddDentistInRoom(folder, L"Room 1");
                  folder
                      .AddItem(ItemKind::Appointment, {{L"Subject", L"Jour fixe"},
                                                       {L"Start", L"2008-03-07 09:00:00"},
                                                       {L"End", L"2008-03-07 09:30:00"},
                                                       {L"ReminderSet", L"0"},
                                                       {L"AllDayEvent", L"0"}})
                      .recurrence =
                      standin::PropertyMap{{L"RecurrenceType", L"1"},
                                           {L"DayOfWeekMask", L"32"},
                                           {L"DayOfMonth", L"7"},
                                           {L"MonthOfYear", L"3"},
                                           {L"StartTime", L"2008-03-07 09:00:00"},
                                           {L"EndTime", L"2008-03-07 09:30:00"},
                                           {L"NoEndDate", L"0"},
                                           {L"PatternStartDate", L"2008-03-07 00:00:00"},
                                           {L"PatternEndDate", L"2008-06-27 00:00:00"}};
              }));
    EXPECT_EQ(PhoneCalendar(), (std::map<int, SimRecord>{{1, kDentist}, {2, kJourFixe}}));
}

// A series written to Outlook recurs on the days of its first day and begins on it, however
// Outlook's clock stands when the appointment is made (a Thursday, the 21st of February): a
// weekly one on its day of the week, a monthly one on its day, a yearly birthday on its date.
TEST_F(CalendarSyncTest, ASeriesRecursOnTheDaysOfItsFirstDay) {
    store_.now = L"2008-02-21 10:07:00";
    const auto series = [](const wchar_t* subject, const wchar_t* repeat, const wchar_t* first) {
        return SimRecord{{1, subject},     {3, repeat},   {4, first}, {5, L"10:00"},
                         {6, L"31/12/37"}, {7, L"10:30"}, {8, L"0"},  {10, L"1"}};
    };
    const struct {
        SimRecord record;
        standin::PropertyMap days; // of the pattern in Outlook, with its first day
    } cases[] = {
        {series(L"Team call", L"2", L"04/03/08"),
         {{L"PatternStartDate", L"2008-03-04 00:00:00"}, {L"DayOfWeekMask", L"4"}}},
        {series(L"Rent", L"3", L"04/03/08"),
         {{L"PatternStartDate", L"2008-03-04 00:00:00"}, {L"DayOfMonth", L"4"}}},
        {series(L"Birthday Ben", L"4", L"12/05/85"),
         {{L"PatternStartDate", L"1985-05-12 00:00:00"},
          {L"DayOfMonth", L"12"},
          {L"MonthOfYear", L"5"}}},
    };
    phone_.Phone().Storage(kStorageCalendar).Erase(1);
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    int index = 0;
    for (const auto& c : cases) {
        phone_.Phone().Storage(kStorageCalendar).Put(++index, c.record);
    }
    SetRule(kSyncPhoneToOutlook, kConflictReplace);

    EXPECT_EQ(Sync(), 0);

    const standin::COutlookStore written = outlook_.Read();
    const auto& appointments = written.stores[0].root->folders[1]->items;
    ASSERT_EQ(appointments.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(appointments[i]->recurrence) << i;
        for (const auto& [name, value] : cases[i].days) {
            EXPECT_EQ(appointments[i]->recurrence->at(name), value)
                << testing::PrintToString(cases[i].record.at(1)) << " " << name;
        }
    }
}

// A weekly series on Mondays from Monday, 3 March 2008, 18:00 to 19:00, to the end of June.
const standin::PropertyMap kMondays = {{L"RecurrenceType", L"1"},
                                       {L"DayOfWeekMask", L"2"},
                                       {L"PatternStartDate", L"2008-03-03 00:00:00"},
                                       {L"StartTime", L"2008-03-03 18:00:00"},
                                       {L"EndTime", L"2008-03-03 19:00:00"},
                                       {L"NoEndDate", L"0"},
                                       {L"PatternEndDate", L"2008-06-30 00:00:00"}};

// The pattern with the changes; an empty value takes the property away.
standin::PropertyMap
PatternWith(standin::PropertyMap pattern,
            std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> changes) {
    for (const auto& [name, value] : changes) {
        if (*value == L'\0') {
            pattern.erase(name);
        } else {
            pattern[name] = value;
        }
    }
    return pattern;
}

// The Yoga series as the phone holds it.
SimRecord YogaOnThePhone(const wchar_t* repeat, const wchar_t* lastDay, const wchar_t* endTime) {
    return {{1, L"Yoga"}, {3, repeat},  {4, L"03/03/08"}, {5, L"18:00"},
            {6, lastDay}, {7, endTime}, {8, L"0"},        {10, L"1"}};
}

standin::StoreItem& AddYoga(standin::StoreFolder& folder, const standin::PropertyMap& pattern) {
    standin::StoreItem& yoga =
        folder.AddItem(ItemKind::Appointment,
                       {{L"Subject", L"Yoga"}, {L"ReminderSet", L"0"}, {L"AllDayEvent", L"0"}});
    yoga.recurrence = pattern;
    return yoga;
}

// A series the phone cannot repeat (on two weekdays, every other week, on the first Monday of
// the month, with an occurrence deleted) is left as it is when the phone's record of it ends
// later: nothing is asked or saved, and the progress window names the series, run after run.
TEST_F(CalendarSyncTest, ASeriesThePhoneCannotRepeatIsLeftAsItIs) {
    const struct {
        const char* what;
        standin::PropertyMap pattern;
        const wchar_t* repeat;  // as the phone reads it
        const wchar_t* lastDay; // as the phone reads it
        bool deletedOccurrence;
    } cases[] = {
        {"on Mondays and Wednesdays", PatternWith(kMondays, {{L"DayOfWeekMask", L"10"}}), L"2",
         L"30/06/08", false},
        {"every other week", PatternWith(kMondays, {{L"Interval", L"2"}}), L"2", L"30/06/08",
         false},
        {"every other week without end",
         PatternWith(kMondays,
                     {{L"Interval", L"2"}, {L"NoEndDate", L"1"}, {L"PatternEndDate", L""}}),
         L"2", L"31/12/37", false},
        {"on the first Monday of the month",
         PatternWith(kMondays, {{L"RecurrenceType", L"3"}, {L"Instance", L"1"}}), L"3", L"30/06/08",
         false},
        {"with an occurrence deleted", kMondays, L"2", L"30/06/08", true},
    };
    app_.SetTextLookup([](int id) {
        return id == kStrSeriesKeptInOutlook ? std::wstring(L"kept: %s")
                                             : L"text " + std::to_wstring(id);
    });
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    for (const auto& c : cases) {
        phone_.Phone()
            .Storage(kStorageCalendar)
            .Put(1, YogaOnThePhone(c.repeat, c.lastDay, L"19:30"));
        calendar_->items.clear();
        standin::StoreItem& yoga = AddYoga(*calendar_, c.pattern);
        if (c.deletedOccurrence) {
            yoga.exceptions = {{{L"OriginalDate", L"2008-03-10 18:00:00"}, {L"Deleted", L"1"}}};
        }
        const std::wstring before = store_.Dump();
        for (const int rule : {kConflictReplace, kConflictPrompt}) {
            SetRule(kSyncPhoneToOutlook, rule);
            answers_ = {kAnswerConflictReplace}; // answered should it ask after all

            EXPECT_EQ(Sync(), 0) << c.what;

            EXPECT_EQ(outlook_.Read().Dump(), before) << c.what;
            EXPECT_EQ(CountMessages(kWmAskConflict), 0) << c.what;
            EXPECT_EQ(progress_->lines, std::vector<std::wstring>{L"kept: Yoga"}) << c.what;
            EXPECT_EQ(PhoneCalendar().at(1), YogaOnThePhone(c.repeat, c.lastDay, L"19:30"))
                << c.what;
        }
    }
}

// A series the phone can repeat is changed only where the phone changed it and keeps the rest of
// its pattern: one without end keeps having none when it ends later in the day or becomes
// monthly, and an earlier last day leaves its times and days alone. A second run changes
// nothing.
TEST_F(CalendarSyncTest, ASeriesThePhoneCanRepeatIsChangedOnlyWhereThePhoneChangedIt) {
    const standin::PropertyMap noEnd =
        PatternWith(kMondays, {{L"NoEndDate", L"1"}, {L"PatternEndDate", L""}});
    const struct {
        const char* what;
        standin::PropertyMap pattern;
        SimRecord onPhone;
        standin::PropertyMap written;
    } cases[] = {
        {"a series without end ends later in the day", noEnd,
         YogaOnThePhone(L"2", L"31/12/37", L"19:30"),
         PatternWith(noEnd, {{L"EndTime", L"2008-03-03 19:30:00"}})},
        {"a series ends earlier", kMondays, YogaOnThePhone(L"2", L"26/05/08", L"19:00"),
         PatternWith(kMondays, {{L"PatternEndDate", L"2008-05-26 00:00:00"}})},
        {"a series without end becomes monthly", noEnd, YogaOnThePhone(L"3", L"31/12/37", L"19:00"),
         PatternWith(noEnd, {{L"RecurrenceType", L"2"}, {L"DayOfMonth", L"3"}})},
    };
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    for (const auto& c : cases) {
        phone_.Phone().Storage(kStorageCalendar).Put(1, c.onPhone);
        calendar_->items.clear();
        AddYoga(*calendar_, c.pattern);
        const std::wstring written =
            CalendarDump([&](standin::StoreFolder& folder) { AddYoga(folder, c.written); });

        EXPECT_EQ(Sync(), 0) << c.what;
        EXPECT_EQ(outlook_.Read().Dump(), written) << c.what;

        store_ = outlook_.Read();
        calendar_ = store_.stores[0].root->folders[1].get();
        EXPECT_EQ(Sync(), 0) << c.what;
        EXPECT_EQ(outlook_.Read().Dump(), written) << c.what << ", the second run";
        EXPECT_EQ(ProgressMessages(kWmProgressUpdated), std::vector<JournalEntry>{})
            << c.what << ", the second run";
    }
}

// Whether an event lasts all day is its AllDayEvent. When the phone makes an appointment that
// begins at midnight an all-day event, the phone's code an earlier version wrote into its
// categories goes; the user's own categories stay.
TEST_F(CalendarSyncTest, APhoneCodeInTheCategoriesGoesWhenTheEventBecomesAllDay) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1", L""}, {L"1, Work", L"Work"}, {L"Work", L"Work"}};
    const SimRecord allDay = {{1, L"Inventory"}, {3, L"0"},     {4, L"05/03/08"}, {5, L"00:00"},
                              {6, L"05/03/08"},  {7, L"08:00"}, {8, L"0"},        {10, L"10"}};
    const auto inventory = [](const wchar_t* categories, bool isAllDay) {
        return standin::PropertyMap{
            {L"Subject", L"Inventory"},
            {L"Start", L"2008-03-05 00:00:00"},
            {L"End", isAllDay ? L"2008-03-06 00:00:00" : L"2008-03-05 08:00:00"},
            {L"ReminderSet", L"0"},
            {L"AllDayEvent", isAllDay ? L"1" : L"0"},
            {L"Categories", categories}};
    };
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    phone_.Phone().Storage(kStorageCalendar).Erase(1);
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    phone_.Phone().Storage(kStorageCalendar).Put(1, allDay);
    for (const auto& [before, after] : cases) {
        calendar_->items.clear();
        calendar_->AddItem(ItemKind::Appointment, inventory(before, false));

        EXPECT_EQ(Sync(), 0);

        EXPECT_EQ(outlook_.Read().Dump(), CalendarDump([&](standin::StoreFolder& folder) {
                      folder.AddItem(ItemKind::Appointment, inventory(after, true));
                  }))
            << testing::PrintToString(std::wstring(before));
    }
}

// The appointment read is the one changed, whatever order of day and month the user's locale
// reads dates in: never another of the same subject on the day with day and month swapped, and
// a day above 12 does not end the writer half-way.
TEST_F(CalendarSyncTest, PhoneToOutlookReplacesTheVeryAppointmentItReadInEveryLocale) {
    const struct {
        const wchar_t* date;     // on the phone
        const wchar_t* start;    // in Outlook
        const wchar_t* swapped;  // another dentist's appointment, day and month swapped
    } dates[] = {
        {L"05/03/08", L"2008-03-05 09:30:00", L"2008-05-03 09:30:00"},
        {L"25/03/08", L"2008-03-25 09:30:00", nullptr},
    };
    const auto dentist = [](const wchar_t* start, const wchar_t* room) {
        std::wstring end = start;
        end.replace(11, 5, L"10:15");
        return standin::PropertyMap{{L"Subject", L"Dentist"}, {L"Location", room},
                                    {L"Start", start},        {L"End", end},
                                    {L"ReminderSet", L"1"},   {L"ReminderMinutesBeforeStart", L"15"},
                                    {L"AllDayEvent", L"0"}};
    };
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    for (const wchar_t* locale : {L"en-GB", L"en-US", L"de-DE"}) {
        for (const auto& date : dates) {
            SimRecord onPhone = kDentist;
            onPhone[4] = onPhone[6] = date.date;
            phone_.Phone().Storage(kStorageCalendar).Put(1, onPhone);
            store_.userLocale = locale;
            calendar_->items.clear();
            if (date.swapped) {
                calendar_->AddItem(ItemKind::Appointment, dentist(date.swapped, L"Room 7"));
            }
            calendar_->AddItem(ItemKind::Appointment, dentist(date.start, L"Room 9"));

            EXPECT_EQ(Sync(), 0) << locale << " " << date.date;

            EXPECT_EQ(outlook_.Read().Dump(), CalendarDump([&](standin::StoreFolder& folder) {
                          if (date.swapped) {
                              folder.AddItem(ItemKind::Appointment,
                                             dentist(date.swapped, L"Room 7"));
                          }
                          folder.AddItem(ItemKind::Appointment, dentist(date.start, L"Room 1"));
                      }))
                << locale << " " << date.date;
        }
    }
}

TEST_F(CalendarSyncTest, OutlookToPhoneBringsASeriesWithoutEnd) {
    AddDentistInRoom(*calendar_, L"Room 1");
    calendar_
        ->AddItem(ItemKind::Appointment, {{L"Subject", L"Yoga"},
                                          {L"AllDayEvent", L"0"},
                                          {L"ReminderSet", L"1"},
                                          {L"ReminderMinutesBeforeStart", L"60"}})
        .recurrence = standin::PropertyMap{{L"RecurrenceType", L"0"},
                                           {L"StartTime", L"1899-12-30 18:00:00"},
                                           {L"EndTime", L"1899-12-30 19:00:00"},
                                           {L"NoEndDate", L"1"},
                                           {L"PatternStartDate", L"2008-03-10 00:00:00"}};
    SetRule(kSyncOutlookToPhone, kConflictReplace);
    const std::wstring before = store_.Dump();

    EXPECT_EQ(Sync(), 0);

    // The dentist's appointment is the phone's own; the series ends at the calendar's last date.
    const std::map<int, SimRecord> expected = {
        {1, kDentist},
        {2, kJourFixe},
        {3,
         {{1, L"Yoga"},
          {3, L"1"},
          {4, L"10/03/08"},
          {5, L"18:00"},
          {6, L"31/12/37"},
          {7, L"19:00"},
          {8, L"6"},
          {10, L"1"}}},
    };
    EXPECT_EQ(PhoneCalendar(), expected);
    EXPECT_EQ(outlook_.Read().Dump(), before);
    EXPECT_EQ(List(kStorageCalendar).size(), 3u);
}

// An all-day event goes to Outlook as an all-day appointment of whole days, and comes back as
// the same all-day event, compared by its days whatever times the phone holds with it (the
// editor keeps a timed event's times when it becomes all-day): no copy and no conflict, in
// either direction, and the phone keeps its times.
class AllDayEventTest
    : public CalendarSyncTest,
      public testing::WithParamInterface<std::pair<const wchar_t*, const wchar_t*>> {};

TEST_P(AllDayEventTest, ComesBackAsOne) {
    const auto [start, end] = GetParam();
    const SimRecord holiday = {{1, L"Holiday"},  {3, L"0"}, {4, L"10/03/08"}, {5, start},
                               {6, L"11/03/08"}, {7, end},  {8, L"0"},        {10, L"10"}};
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    phone_.Phone().Storage(kStorageCalendar).Put(2, holiday);
    SetRule(kSyncPhoneToOutlook, kConflictPrompt);
    EXPECT_EQ(Sync(), 0);
    const standin::COutlookStore written = outlook_.Read();
    ASSERT_EQ(written.stores[0].root->folders[1]->items.size(), 2u);
    standin::PropertyMap added = written.stores[0].root->folders[1]->items[1]->properties;
    std::erase_if(added, [](const auto& property) { return property.second.empty(); });
    const standin::PropertyMap allDay = {{L"Subject", L"Holiday"},
                                         {L"AllDayEvent", L"1"},
                                         {L"Start", L"2008-03-10 00:00:00"},
                                         {L"End", L"2008-03-12 00:00:00"},
                                         {L"ReminderSet", L"0"}};
    EXPECT_EQ(added, allDay);

    for (const int direction : {kSyncPhoneToOutlook, kSyncOutlookToPhone}) {
        SetRule(direction, kConflictPrompt);
        answers_ = {kAnswerConflictDoNothing}; // answered should it ask after all
        store_ = written;
        EXPECT_EQ(Sync(), 0) << direction;
        EXPECT_EQ(CountMessages(kWmAskConflict), 0) << direction;
        EXPECT_EQ(PhoneCalendar(), (std::map<int, SimRecord>{{1, kDentist}, {2, holiday}}))
            << direction;
        EXPECT_EQ(outlook_.Read().Dump(), written.Dump()) << direction;
    }
}

INSTANTIATE_TEST_SUITE_P(AtAnyTimes, AllDayEventTest,
                         testing::Values(std::pair{L"00:00", L"23:59"},
                                         std::pair{L"09:00", L"17:00"}),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("AtMidnight")
                                                    : std::string("AtTheEditorsTimes");
                         });

// Birthday series of 1965 and 1925 cannot be held by the phone, whose dates run from 1980 to 2037
// with a two-digit year: they are left alone on both sides and the run says so, rather than be
// carried as birthdays of 2065 and 2025 or be replaced by one.
TEST_F(CalendarSyncTest, ABirthdayThePhoneCannotHoldIsLeftAlone) {
    for (const auto& [subject, day, nextDay] :
         {std::tuple{L"Birthday Anna", L"1965-05-12 00:00:00", L"1965-05-13 00:00:00"},
          {L"Birthday Grandma", L"1925-08-01 00:00:00", L"1925-08-02 00:00:00"}}) {
        calendar_
            ->AddItem(ItemKind::Appointment,
                      {{L"Subject", subject}, {L"AllDayEvent", L"1"}, {L"ReminderSet", L"0"}})
            .recurrence = standin::PropertyMap{{L"RecurrenceType", L"5"},
                                               {L"PatternStartDate", day},
                                               {L"StartTime", day},
                                               {L"EndTime", nextDay},
                                               {L"NoEndDate", L"1"}};
    }
    const std::wstring outlookBefore = store_.Dump();
    const std::map<int, SimRecord> phoneBefore = {{1, kDentist}, {2, kJourFixe}};

    SetRule(kSyncOutlookToPhone, kConflictReplace);
    EXPECT_EQ(Sync(), 0);
    EXPECT_EQ(PhoneCalendar(), phoneBefore);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrDatesBeyondThePhone});

    // A phone record of the birthday with a two-digit year, as an earlier version wrote it, with
    // a reminder since: in 2065, it is no record of the phone's either.
    const SimRecord birthday2065 = {{1, L"Birthday Anna"}, {3, L"4"},   {4, L"12/05/65"},
                                    {5, L"00:00"},         {6, L"31/12/37"}, {7, L"23:59"},
                                    {8, L"7"},             {10, L"10"}};
    phone_.Phone().Storage(kStorageCalendar).Erase(1);
    phone_.Phone().Storage(kStorageCalendar).Erase(2);
    phone_.Phone().Storage(kStorageCalendar).Put(3, birthday2065);
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    EXPECT_EQ(Sync(), 0);
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrDatesBeyondThePhone});
}

TEST_F(CalendarSyncTest, ACalendarNotChosenAsks) {
    Choose(kContactsId, L"");
    EXPECT_EQ(Sync(), kResultOutlookCalendar);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrCheckCalendarFolder});
    Choose(kContactsId, kContactsId);
    EXPECT_EQ(Sync(), kResultOutlookCalendar);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrCheckCalendarFolder});
    EXPECT_EQ(List(kStorageCalendar).size(), 2u);
}

// The synchrony page's run empties the editors' lists, then synchronises the phone book and only
// after its success the calendar.
TEST_F(CalendarSyncTest, TheWholeRunSyncsTheCalendarOnlyAfterThePhoneBook) {
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    const auto appointments = [this] {
        return outlook_.Read().stores.at(0).root->folders.at(1)->items.size();
    };
    List(kStorageSmsMe).emplace_back();

    Choose(L"", kCalendarId);
    EXPECT_EQ(RunWithOutlook([&] { return SyncAllWithOutlook(app_); }), kResultOutlookContacts);
    EXPECT_EQ(appointments(), 0u);
    EXPECT_TRUE(List(kStorageSmsMe).empty());
    EXPECT_TRUE(List(kStorageCalendar).empty());

    Choose(kContactsId, kCalendarId);
    EXPECT_EQ(RunWithOutlook([&] { return SyncAllWithOutlook(app_); }), 0);
    EXPECT_EQ(appointments(), 2u);
    EXPECT_EQ(List(kStorageCalendar).size(), 2u);
}

} // namespace
