// What a contact or an appointment becomes as a phone record, and what a record becomes in
// Outlook: the field tables, the code tables and the find filter.
#include "CalendarReading.h"
#include "ContactFields.h"
#include "ContactReading.h"
#include "FindFilter.h"
#include "OutlookTestFields.h"
#include "RecordToOutlook.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A property as a failure shows it: its name and its value.
void PrintTo(const ContactProperty_s& property, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(property.property)) << "="
         << testing::PrintToString(property.value);
}

namespace {

using Values = std::map<int, std::wstring>;
using Contact = std::map<std::wstring, std::wstring>;

// Wraps ContactToRecord with a lookup into the map: a property the map lacks comes back as an
// empty string, so to the reader a missing property and an empty one are the same. When asked is
// given, every property name the reader requests is appended in request order, with repeats kept.
RecValue ReadContact(const Contact& contact, std::vector<std::wstring>* asked = nullptr) {
    // ContactToRecord pulls properties through this callback one name at a time, so the map's
    // contents and the order of requests are the only inputs the tests control.
    return ContactToRecord([&](const wchar_t* property) {
        if (asked) {
            asked->push_back(property);
        }
        const auto found = contact.find(property);
        return found == contact.end() ? std::wstring() : found->second;
    });
}

// Each case names only the properties it sets; every other field must come out empty. For example,
// "+49 (30) 123-45" in the second business number becomes "+493012345": the spaces, brackets and
// hyphen are dropped and the plus stays.
TEST(ContactToRecord, FieldsFromTheContactsProperties) {
    const struct {
        const char* what;
        Contact contact;
        Values fields;
    } cases[] = {
        {"the second business number is the work mobile, written with spaces and brackets",
         {{L"Business2TelephoneNumber", L"+49 (30) 123-45"}},
         {{3, L"+493012345"}}},
        {"the business number is the office's alone",
         {{L"BusinessTelephoneNumber", L"030 1234"}},
         {{5, L"0301234"}}},
        {"the company's main number when the business number is empty",
         {{L"CompanyMainTelephoneNumber", L"030 9"}},
         {{5, L"0309"}}},
        {"a home number of no number characters counts as empty",
         {{L"HomeTelephoneNumber", L"n/a"}, {L"Home2TelephoneNumber", L"555"}},
         {{4, L"555"}}},
        {"only a home address", {{L"HomeAddress", L"Elm St 1"}}, {{14, L"Elm St 1"}}},
        {"the business address is the office's alone, the home address home's",
         {{L"BusinessAddress", L"Main St 2"}, {L"HomeAddress", L"Elm St 1"}},
         {{14, L"Elm St 1"}, {18, L"Main St 2"}}},
        {"only a business address: no home address",
         {{L"BusinessAddress", L"Main St 2"}},
         {{18, L"Main St 2"}}},
        {"the other address when the home address is empty",
         {{L"OtherAddress", L"Lake Rd 3"}, {L"BusinessAddress", L"Main St 2"}},
         {{14, L"Lake Rd 3"}, {18, L"Main St 2"}}},
        {"the third e-mail address when the first is empty",
         {{L"Email3Address", L"c@example.org"}},
         {{15, L"c@example.org"}}},
        {"lower-case w is dropped, p and upper-case W stay",
         {{L"MobileTelephoneNumber", L"12p34w"}, {L"OtherTelephoneNumber", L"1W2*#"}},
         {{2, L"12p34"}, {7, L"1W2*#"}}},
        {"other numbers in their order: the pager before the car phone",
         {{L"PagerNumber", L"777"}, {L"CarTelephoneNumber", L"888"}},
         {{7, L"777"}}},
        {"the last fallback of the other number",
         {{L"TTYTDDTelephoneNumber", L"999"}},
         {{7, L"999"}}},
        {"texts are taken as they stand",
         {{L"FullName", L"Zoë Brandt"},
          {L"CompanyName", L"Brandt & Söhne"},
          {L"Department", L"Sales"},
          {L"JobTitle", L"Head"},
          {L"WebPage", L"http://b.de"},
          {L"Body", L"line 1\r\nline 2"}},
         {{1, L"Zoë Brandt"},
          {11, L"Brandt & Söhne"},
          {12, L"Sales"},
          {13, L"Head"},
          {16, L"http://b.de"},
          {17, L"line 1\r\nline 2"}}},
    };
    // ValuesOf compares only the fields that hold text, so the size checks below are needed to see
    // that the empty fields exist too.
    for (const auto& c : cases) {
        const RecValue record = ReadContact(c.contact);
        EXPECT_EQ(ValuesOf(record), c.fields) << c.what;
        // Every field from 1 to 18 is set, the empty ones too; the index is not.
        ASSERT_EQ(record.GetValues().size(), 19u) << c.what;
        // The index slot is marked by FieldID -1 rather than 0, so it is never mistaken for a real
        // field.
        EXPECT_EQ(record.GetValues()[0].FieldID, -1) << c.what;
        // Position 8 holds field 8 even though no contact property feeds it, which shows that
        // positions and field ids line up one to one.
        EXPECT_EQ(record.GetValues()[8].FieldID, 8) << c.what;
    }
}

// A property is only read when a field needs it: a failing read drops the whole contact.
TEST(ContactToRecord, FallbacksAreReadOnlyForEmptyFields) {
    // Every field's first property is present here except the second business number, the home
    // address and the company, department, title, web and body, so most fallbacks must not be
    // asked for.
    std::vector<std::wstring> asked;
    ReadContact({{L"FullName", L"A"},
                 {L"MobileTelephoneNumber", L"1"},
                 {L"BusinessTelephoneNumber", L"2"},
                 {L"HomeTelephoneNumber", L"3"},
                 {L"BusinessFaxNumber", L"4"},
                 {L"OtherTelephoneNumber", L"5"},
                 {L"BusinessAddress", L"B"},
                 {L"Email1Address", L"e"}},
                &asked);
    // The first property of each row is read in field order. A fallback is read only when its
    // field is still empty: Home2TelephoneNumber, CompanyMainTelephoneNumber and the later e-mail
    // properties are never read. OtherAddress is read last, after BusinessAddress, and only
    // because the home address is empty. Properties with no fallback, such as CompanyName, are
    // read even when absent.
    const std::vector<std::wstring> expected = {L"FullName",
                                                L"MobileTelephoneNumber",
                                                L"Business2TelephoneNumber",
                                                L"HomeTelephoneNumber",
                                                L"BusinessTelephoneNumber",
                                                L"BusinessFaxNumber",
                                                L"OtherTelephoneNumber",
                                                L"CompanyName",
                                                L"Department",
                                                L"JobTitle",
                                                L"HomeAddress",
                                                L"Email1Address",
                                                L"WebPage",
                                                L"Body",
                                                L"BusinessAddress",
                                                L"OtherAddress"};
    // The whole sequence is compared, so an extra read, a missing read or a change of order each
    // fails this test.
    EXPECT_EQ(asked, expected);
}

// Each value remembers the property it came from, so that a changed value goes back there; an
// empty field came from none.
TEST(ContactToRecord, EachValueKnowsThePropertyItCameFrom) {
    // The map pairs each field id with the property its value was read from; a field that stayed
    // empty must not appear in it at all.
    const struct {
        const char* what;
        Contact contact;
        std::map<int, std::wstring> properties;
    } cases[] = {
        {"the first of each row",
         {{L"FullName", L"A"},
          {L"HomeTelephoneNumber", L"040"},
          {L"BusinessTelephoneNumber", L"030"},
          {L"HomeAddress", L"Elm St 1"},
          {L"Email1Address", L"a@b"}},
         {{1, L"FullName"},
          {4, L"HomeTelephoneNumber"},
          {5, L"BusinessTelephoneNumber"},
          {14, L"HomeAddress"},
          {15, L"Email1Address"}}},
        {"fallbacks",
         {{L"HomeTelephoneNumber", L"n/a"},
          {L"Home2TelephoneNumber", L"0402"},
          {L"CompanyMainTelephoneNumber", L"0309"},
          {L"CarTelephoneNumber", L"0177"},
          {L"OtherAddress", L"Lake Rd 3"},
          {L"Email3Address", L"c@d"}},
         {{4, L"Home2TelephoneNumber"},
          {5, L"CompanyMainTelephoneNumber"},
          {7, L"CarTelephoneNumber"},
          {14, L"OtherAddress"},
          {15, L"Email3Address"}}},
    };
    // In the second case the home number "n/a" has no number characters, so field 4 comes from
    // Home2TelephoneNumber, and that property, not the first one, is the one recorded.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadContact(c.contact).GetOutlookProperties(), c.properties) << c.what;
    }
}

// The reverse direction: a record's non-empty fields become the property list of a new contact, in
// field order, with no entry for an empty field.
TEST(ContactProperties, WhatANewContactGets) {
    const struct {
        const char* what;
        Values record;
        std::vector<ContactProperty_s> properties;
    } cases[] = {
        {"work mobile and office each in a number of its own",
         {{1, L"Anna"}, {3, L"0301"}, {5, L"0302"}},
         {{L"FullName", L"Anna"},
          {L"Business2TelephoneNumber", L"0301"},
          {L"BusinessTelephoneNumber", L"0302"}}},
        {"group, picture and ring have no property; addresses go home then business",
         {{2, L"+4915"},
          {4, L"040"},
          {6, L"041"},
          {7, L"042"},
          {8, L"3"},
          {9, L"1"},
          {10, L"2"},
          {11, L"Co"},
          {12, L"De"},
          {13, L"Jo"},
          {14, L"Home St"},
          {15, L"a@b"},
          {16, L"w.de"},
          {17, L"note"},
          {18, L"Work St"}},
         {{L"MobileTelephoneNumber", L"+4915"},
          {L"HomeTelephoneNumber", L"040"},
          {L"BusinessFaxNumber", L"041"},
          {L"OtherTelephoneNumber", L"042"},
          {L"CompanyName", L"Co"},
          {L"Department", L"De"},
          {L"JobTitle", L"Jo"},
          {L"HomeAddress", L"Home St"},
          {L"Email1Address", L"a@b"},
          {L"WebPage", L"w.de"},
          {L"Body", L"note"},
          {L"BusinessAddress", L"Work St"}}},
    };
    // In the second case fields 8, 9 and 10 produce nothing. Home address 14 comes before business
    // address 18 because the list follows field order.
    for (const auto& c : cases) {
        EXPECT_EQ(ContactPropertiesOf(MakeRecord(c.record)), c.properties) << c.what;
    }
}

// A record written to a new contact reads back with the same fields, whichever of work mobile
// (3) and office (5) it holds: the contact of a work mobile alone has no office number.
TEST(ContactProperties, ARecordWrittenReadsBackTheSame) {
    // Fields 8 to 10, 14 and 18 are left out of these records: 8 to 10 have no property to write
    // to, so they could not survive the round trip.
    const Values cases[] = {
        {{1, L"none"}},
        {{1, L"work mobile"}, {3, L"0301"}},
        {{1, L"office"}, {5, L"0302"}},
        {{1, L"both equal"}, {3, L"0301"}, {5, L"0301"}},
        {{1, L"both different"}, {3, L"0301"}, {5, L"0302"}},
        {{1, L"every field"},
         {2, L"+4915"},
         {3, L"0301"},
         {4, L"040"},
         {5, L"0302"},
         {6, L"041"},
         {7, L"042"},
         {11, L"Co"},
         {12, L"De"},
         {13, L"Jo"},
         {15, L"a@b"},
         {16, L"w.de"},
         {17, L"note"}},
    };
    // Each record is written to properties, the properties are stored in a plain map, and the map
    // is read back. For the work mobile alone, field 5 reads BusinessTelephoneNumber and then
    // CompanyMainTelephoneNumber, finds both absent, and stays empty, as the record had it.
    for (const Values& record : cases) {
        Contact contact;
        for (const ContactProperty_s& property : ContactPropertiesOf(MakeRecord(record))) {
            contact[property.property] = property.value;
        }
        // Equal values show that writing and reading agree on each property, including the case
        // where 3 and 5 hold the same number and both must come back.
        EXPECT_EQ(ValuesOf(ReadContact(contact)), record) << testing::PrintToString(record);
    }
}

// A contact that a record replaces gets the content fields the phone changed, and only those,
// each in the property its value was read from: a field the phone emptied is emptied there; a
// value the phone holds cut, the beginning of Outlook's longer one, is no change, and one the
// phone changed keeps the rest beyond it; a field that takes no part in the comparison (SyncItem
// 0, as the shipped database's work mobile and home address), or that the phone does not hold
// (not valid), is never one.
TEST(ContactProperties, WhatAReplacedContactGets) {
    // 50 'n' characters followed by the 8 characters "the rest" give 58 characters, longer than
    // the 50 the note's definition gives the phone, so the phone sees only the first 50.
    const std::wstring longNote = std::wstring(50, L'n') + L"the rest";
    // The definitions here give fields 3 and 14 a 0 in the third place, and field 18 a trailing 0.
    // The test's own comment describes these as taking no part and as not held by the phone, and
    // the cases check exactly those effects.
    const RecFieldList fields = MakeFields({{0},
                                            {1, 1, 0, L"FullName", 40},
                                            {2, 1, 0, L"MobileTelephoneNumber"},
                                            {3, 0, 0, L"Business2TelephoneNumber"},
                                            {4, 0, 1, L"HomeTelephoneNumber"},
                                            {14, 0, 0, L"HomeAddress"},
                                            {15, 0, 1, L"Email1Address"},
                                            {17, 0, 1, L"Body", 50},
                                            {18, 0, 1, L"BusinessAddress", -1, 0}});
    // As read from Outlook: the home number from its second property, the e-mail address from
    // the first.
    RecValue outlook = MakeRecord({{1, L"Anna"},
                                   {2, L"+4915"},
                                   {3, L"0301"},
                                   {4, L"0402"},
                                   {14, L"Elm St"},
                                   {15, L"a@old"},
                                   {17, longNote},
                                   {18, L"Work St"}});
    // This overrides the property recorded for field 4, so that a change to the home number is
    // written back to Home2TelephoneNumber rather than to the first property of its row.
    outlook.SetOutlookProperty(4, L"Home2TelephoneNumber");
    outlook.SetOutlookProperty(15, L"Email1Address");
    // The phone's view of the unchanged contact holds the note cut to its first 50 characters,
    // which is exactly what the phone would store.
    const Values unchanged = {{1, L"Anna"},
                              {2, L"+4915"},
                              {3, L"0301"},
                              {4, L"0402"},
                              {14, L"Elm St"},
                              {15, L"a@old"},
                              {17, longNote.substr(0, 50)}};
    // Starts from the unchanged phone values and overwrites only the given ids; an empty string
    // stands for a field the phone emptied.
    const auto with = [&](std::map<int, std::wstring> changes) {
        Values phone = unchanged;
        for (const auto& [id, value] : changes) {
            phone[id] = value;
        }
        return phone;
    };
    // Two results are checked for each case: the set of changed field ids, and the properties
    // written for those fields, in order.
    const struct {
        const char* what;
        Values phone;
        std::set<int> changed;
        std::vector<ContactProperty_s> properties;
    } cases[] = {
        {"nothing changed: the cut note stays", unchanged, {}, {}},
        {"a new e-mail address; the work mobile and the home address take no part",
         with({{3, L""}, {14, L"Oak St"}, {15, L"a@new"}}),
         {15},
         {{L"Email1Address", L"a@new"}}},
        {"a home number read from the second one goes back there, also when emptied",
         with({{4, L""}}),
         {4},
         {{L"Home2TelephoneNumber", L""}}},
        {"a note changed on the phone keeps the rest beyond what the phone holds",
         with({{17, L"N" + longNote.substr(1, 49)}}),
         {17},
         {{L"Body", L"N" + longNote.substr(1)}}},
        {"also when the change shortened it",
         with({{17, L"short"}}),
         {17},
         {{L"Body", L"short" + longNote.substr(50)}}},
        {"a note emptied on the phone is emptied whole", with({{17, L""}}), {17}, {{L"Body", L""}}},
        {"the beginning of the note, shorter than the phone holds, is no change",
         with({{17, longNote.substr(0, 20)}}),
         {},
         {}},
    };
    // ChangedFields decides which fields differ, ReplacementOf merges the phone's values into
    // Outlook's record, and ChangedContactProperties then emits properties only for the ids in the
    // changed set.
    for (const auto& c : cases) {
        const RecValue phone = MakeRecord(c.phone);
        const std::set<int> changed = ChangedFields(outlook, phone, fields);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(ChangedContactProperties(ReplacementOf(outlook, phone, fields), changed),
                  c.properties)
            << c.what;
    }
    // A field the contact gave no value goes to the first property of its row.
    const RecValue noHome = MakeRecord({{1, L"Anna"}, {2, L"+4915"}});
    // noHome records no property for field 4, so the new home number goes to HomeTelephoneNumber,
    // the first property of that row, rather than to Home2TelephoneNumber.
    EXPECT_EQ(
        ChangedContactProperties(
            ReplacementOf(noHome, MakeRecord({{1, L"Anna"}, {2, L"+4915"}, {4, L"040"}}), fields),
            {4}),
        (std::vector<ContactProperty_s>{{L"HomeTelephoneNumber", L"040"}}));
}

// The phone has one code per repeat kind: 1 daily, 2 weekly, 3 monthly, 4 yearly and 0 none. Both
// of Outlook's monthly types (2 and 3) and both yearly types (5 and 6) collapse onto one code, and
// 4, 7 and -1 give 0.
TEST(CalendarCodes, OutlookToPhone) {
    const std::pair<int, int> repeats[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {5, 4},
                                           {6, 4}, {4, 0}, {7, 0}, {-1, 0}};
    for (const auto& [type, code] : repeats) {
        EXPECT_EQ(RecurrenceTypeToRepeatCode(type), code) << type;
    }
    // Minutes map onto codes by range: 0 gives 1, 1 to 7 give 2, 8 to 12 give 3, 13 to 22 give 4,
    // 23 to 45 give 5, 46 to 120 give 6, and anything from 121 up gives 7. A negative value also
    // gives 7. The pairs sit on each range's edges.
    const std::pair<int, int> alarms[] = {{0, 1},  {1, 2},   {7, 2},   {8, 3},    {12, 3},
                                          {13, 4}, {22, 4},  {23, 5},  {45, 5},   {46, 6},
                                          {60, 6}, {120, 6}, {121, 7}, {1440, 7}, {-5, 7}};
    for (const auto& [minutes, code] : alarms) {
        EXPECT_EQ(ReminderMinutesToCode(minutes), code) << minutes;
    }
}

// The way back picks one Outlook type per code: 3 becomes monthly type 2 and 4 becomes yearly type
// 5. A monthly-nth series therefore returns as type 2, and codes 0 and 5 fall back to 0.
TEST(CalendarCodes, PhoneToOutlook) {
    const std::pair<int, int> repeats[] = {{1, 0}, {2, 1}, {3, 2}, {4, 5}, {0, 0}, {5, 0}};
    for (const auto& [code, type] : repeats) {
        EXPECT_EQ(RepeatCodeToRecurrenceType(code), type) << code;
    }
    // Each code maps to a fixed number of minutes, so 7 minutes become code 2 and then 5 minutes.
    // The unknown codes 0 and 8 give 0.
    const std::pair<int, int> alarms[] = {{1, 0},  {2, 5},    {3, 10}, {4, 15}, {5, 30},
                                          {6, 60}, {7, 1440}, {0, 0},  {8, 0}};
    for (const auto& [code, minutes] : alarms) {
        EXPECT_EQ(ReminderCodeToMinutes(code), minutes) << code;
    }
}

// The calendar's definitions as far as the reader looks: the limits of its start and end dates,
// as the phone database gives them.
RecFieldList CalendarFields() {
    // Eleven plain definitions are made, for the index and fields 1 to 10. Only positions 4 and 6,
    // the start and end dates, get limits, and the reader uses those limits to decide between
    // two-digit and four-digit years and to end a series that has no end.
    RecFieldList fields = MakeFields({{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}});
    RecFieldList withLimit;
    // Each definition is copied, changed where needed, and added to a new list, so the list
    // MakeFields built is never changed.
    for (int position = 0; position < fields.GetCount(); ++position) {
        RecField_s field = fields[position];
        if (position == 4 || position == 6) {
            field.Control.DateLimitMin = L"1980/01/01";
            field.Control.DateLimitMax = L"2037/12/31";
        }
        withLimit.Add(field);
    }
    return withLimit;
}

// A timed appointment with only a subject and its two times set; the remaining fields stay at
// whatever AppointmentData_s defaults to.
AppointmentData_s OneOff(DATE start, DATE end) {
    AppointmentData_s appointment;
    appointment.subject = L"Dentist";
    appointment.start = start;
    appointment.end = end;
    return appointment;
}

// A recurring appointment whose pattern runs 09:00 to 09:30 between first and last. noEnd marks a
// series with no last date, in which case last is passed as 0.
AppointmentData_s Series(int type, DATE first, DATE last, bool noEnd) {
    AppointmentData_s appointment;
    appointment.subject = L"Jour fixe";
    appointment.isRecurring = true;
    RecurrenceData_s pattern;
    pattern.recurrenceType = type;
    pattern.patternStart = first;
    pattern.patternEnd = last;
    pattern.noEndDate = noEnd;
    pattern.startTime = TimeOfDay(9, 0);
    pattern.endTime = TimeOfDay(9, 30);
    appointment.recurrence = pattern;
    return appointment;
}

TEST(AppointmentToRecord, FieldsOfOneAppointment) {
    // The 15-minute reminder is set, so field 8 takes code 4. The location and body fill fields 2
    // and 9, which the other cases leave empty.
    AppointmentData_s reminded = OneOff(At(2008, 3, 5, 9, 30), At(2008, 3, 5, 10, 15));
    reminded.reminderSet = true;
    reminded.reminderMinutes = 15;
    reminded.location = L"Room 1";
    reminded.body = L"bring the card";
    AppointmentData_s notReminded = OneOff(At(2008, 3, 5, 9, 30), At(2008, 3, 5, 10, 15));
    // 60 minutes without reminderSet must still give code 0, so the minutes are only read when the
    // reminder is set.
    notReminded.reminderMinutes = 60;
    // Outlook's all-day end is the next midnight, At(2008, 3, 6). The record shows the last day
    // itself, 05/03/08, with the times 00:00 and 23:59 and the flag "10".
    AppointmentData_s allDay = OneOff(At(2008, 3, 5), At(2008, 3, 6));
    allDay.allDay = true;
    AppointmentData_s allDaySeries = Series(0, At(2008, 3, 5), At(2008, 3, 9), false);
    allDaySeries.allDay = true;
    // isRecurring is set without a recurrence, so the reader finds no pattern and has to fall back
    // to the zero dates.
    AppointmentData_s withoutPattern = OneOff(At(2008, 3, 5, 9, 30), At(2008, 3, 5, 10, 15));
    withoutPattern.isRecurring = true;
    // The trip ends at midnight on 17 April, so its last whole day is the 16th, and 16/04/08 is
    // the end date the record must show.
    AppointmentData_s trip = OneOff(At(2008, 4, 14), At(2008, 4, 17));
    trip.allDay = true;
    // A yearly series with no end that starts in 1965, before the date field's 1980 limit, so its
    // start keeps four digits and its end becomes 31/12/37.
    AppointmentData_s birthday = Series(5, At(1965, 5, 12), 0, true);
    birthday.subject = L"Birthday";
    birthday.allDay = true;

    const struct {
        const char* what;
        AppointmentData_s appointment;
        Values fields;
    } cases[] = {
        {"a one-off appointment with a 15-minute reminder",
         reminded,
         {{1, L"Dentist"},
          {2, L"Room 1"},
          {3, L"0"},
          {4, L"05/03/08"},
          {5, L"09:30"},
          {6, L"05/03/08"},
          {7, L"10:15"},
          {8, L"4"},
          {9, L"bring the card"},
          {10, L"1"}}},
        {"no reminder set, whatever its minutes",
         notReminded,
         {{1, L"Dentist"},
          {3, L"0"},
          {4, L"05/03/08"},
          {5, L"09:30"},
          {6, L"05/03/08"},
          {7, L"10:15"},
          {8, L"0"},
          {10, L"1"}}},
        {"an all-day one-off event ends on its start day",
         allDay,
         {{1, L"Dentist"},
          {3, L"0"},
          {4, L"05/03/08"},
          {5, L"00:00"},
          {6, L"05/03/08"},
          {7, L"23:59"},
          {8, L"0"},
          {10, L"10"}}},
        {"a weekly series with an end",
         Series(1, At(2008, 3, 5), At(2008, 6, 25), false),
         {{1, L"Jour fixe"},
          {3, L"2"},
          {4, L"05/03/08"},
          {5, L"09:00"},
          {6, L"25/06/08"},
          {7, L"09:30"},
          {8, L"0"},
          {10, L"1"}}},
        {"a weekly series without end ends at the calendar's last date",
         Series(1, At(2008, 3, 5), 0, true),
         {{1, L"Jour fixe"},
          {3, L"2"},
          {4, L"05/03/08"},
          {5, L"09:00"},
          {6, L"31/12/37"},
          {7, L"09:30"},
          {8, L"0"},
          {10, L"1"}}},
        {"a yearly series on the n-th weekday",
         Series(6, At(2008, 3, 5), At(2010, 3, 3), false),
         {{1, L"Jour fixe"},
          {3, L"4"},
          {4, L"05/03/08"},
          {5, L"09:00"},
          {6, L"03/03/10"},
          {7, L"09:30"},
          {8, L"0"},
          {10, L"1"}}},
        {"an all-day series keeps its pattern's end",
         allDaySeries,
         {{1, L"Jour fixe"},
          {3, L"1"},
          {4, L"05/03/08"},
          {5, L"00:00"},
          {6, L"09/03/08"},
          {7, L"23:59"},
          {8, L"0"},
          {10, L"10"}}},
        {"an all-day one-off event of three days ends on its last day",
         trip,
         {{1, L"Dentist"},
          {3, L"0"},
          {4, L"14/04/08"},
          {5, L"00:00"},
          {6, L"16/04/08"},
          {7, L"23:59"},
          {8, L"0"},
          {10, L"10"}}},
        {"a birthday series of 1965 keeps its whole year",
         birthday,
         {{1, L"Birthday"},
          {3, L"4"},
          {4, L"12/05/1965"},
          {5, L"00:00"},
          {6, L"31/12/37"},
          {7, L"23:59"},
          {8, L"0"},
          {10, L"10"}}},
        {"years the phone's date fields cannot hold keep their whole year",
         OneOff(At(1975, 1, 2, 9, 0), At(2075, 1, 2, 10, 0)),
         {{1, L"Dentist"},
          {3, L"0"},
          {4, L"02/01/1975"},
          {5, L"09:00"},
          {6, L"02/01/2075"},
          {7, L"10:00"},
          {8, L"0"},
          {10, L"1"}}},
        {"the phone's first and last days keep two digits",
         OneOff(At(1980, 1, 1, 9, 0), At(2037, 12, 31, 10, 0)),
         {{1, L"Dentist"},
          {3, L"0"},
          {4, L"01/01/80"},
          {5, L"09:00"},
          {6, L"31/12/37"},
          {7, L"10:00"},
          {8, L"0"},
          {10, L"1"}}},
        {"a series whose pattern cannot be had keeps the zero dates",
         withoutPattern,
         {{1, L"Dentist"}, {3, L"0"}, {5, L"00:00"}, {7, L"00:00"}, {8, L"0"}, {10, L"1"}}},
    };
    // Each case builds its record against the limited calendar definitions, so the date formatting
    // depends on CalendarFields.
    for (const auto& c : cases) {
        EXPECT_EQ(ValuesOf(AppointmentToRecord(c.appointment, CalendarFields())), c.fields)
            << c.what;
    }
}

// The phone repeats a series every day, week, month or year, on the days of its first day; a
// series Outlook repeats otherwise keeps its schedule's fields, which the phone's coarser record
// never replaces.
TEST(AppointmentToRecord, ASeriesThePhoneCannotRepeatKeepsItsSchedule) {
    // These are day-of-week mask bits. 3 March 2008, the first day of every series below, is the
    // Monday that the cases name.
    constexpr int kMonday = 2;
    constexpr int kTuesday = 4;
    constexpr int kWednesday = 8;
    const struct {
        const char* what;
        int type;
        int interval;
        int dayOfWeekMask;
        int dayOfMonth;
        int monthOfYear;
        int exceptions;
        bool kept;
    } cases[] = {
        {"daily", 0, 1, 0, 0, 0, 0, false},
        {"every other day", 0, 2, 0, 0, 0, 0, true},
        {"weekly on its first day, a Monday", 1, 1, kMonday, 0, 0, 0, false},
        {"weekly, its days not said", 1, 1, 0, 0, 0, 0, false},
        {"weekly on Mondays and Wednesdays", 1, 1, kMonday | kWednesday, 0, 0, 0, true},
        {"weekly on Tuesdays from a Monday", 1, 1, kTuesday, 0, 0, 0, true},
        {"every two weeks", 1, 2, kMonday, 0, 0, 0, true},
        {"weekly with a deleted occurrence", 1, 1, kMonday, 0, 0, 1, true},
        {"monthly on the day of its first day", 2, 1, 0, 3, 0, 0, false},
        {"monthly on another day", 2, 1, 0, 5, 0, 0, true},
        {"every two months", 2, 2, 0, 3, 0, 0, true},
        {"monthly on the first Monday", 3, 1, kMonday, 0, 0, 0, true},
        {"yearly on the date of its first day", 5, 1, 0, 3, 3, 0, false},
        {"yearly, its interval in months", 5, 12, 0, 3, 3, 0, false},
        {"every two years, in months", 5, 24, 0, 3, 3, 0, true},
        {"yearly in another month", 5, 1, 0, 3, 4, 0, true},
        {"yearly on the first Monday of March", 6, 1, kMonday, 0, 3, 0, true},
    };
    // These are the repeat, start date, start time, end date, end time and all-day fields. A kept
    // series keeps exactly these, so a phone edit of them is never written back.
    const std::vector<int> schedule = {3, 4, 5, 6, 7, 10};
    for (const auto& c : cases) {
        // In each case the first day is 3 March, so dayOfMonth 3 and monthOfYear 3 match it, and
        // any other value is a day the phone cannot express.
        AppointmentData_s appointment = Series(c.type, At(2008, 3, 3), At(2008, 6, 30), false);
        RecurrenceData_s& pattern = *appointment.recurrence;
        pattern.interval = c.interval;
        pattern.dayOfWeekMask = c.dayOfWeekMask;
        pattern.dayOfMonth = c.dayOfMonth;
        pattern.monthOfYear = c.monthOfYear;
        pattern.exceptionCount = c.exceptions;
        const RecValue record = AppointmentToRecord(appointment, CalendarFields());
        // A series is kept only when its interval is one, where a yearly interval of 12 months
        // counts as one year. It must also fall on its first day's weekday, day or month, or leave
        // them unsaid, and have no exceptions. Types 3 and 6 are always kept.
        EXPECT_EQ(record.GetOutlookKeptFields(), c.kept ? schedule : std::vector<int>{}) << c.what;
        // Whether its schedule is kept or not, the record still carries the series' start date, so
        // the phone shows it.
        EXPECT_EQ(record.GetValue(4), L"03/03/08") << c.what;
    }
}

// The phone's category codes that earlier versions wrote into an appointment's categories go,
// the user's own categories stay as they are.
TEST(WithoutPhoneCategoryCodes, OnlyTheCodesGo) {
    // Only "1" and "10" are removed here; "100" and "1x" are kept whole. Items may be separated by
    // "," or ";", and the separators that remain keep their spacing, so "Work,Home" comes back
    // unchanged.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1", L""},
        {L"10", L""},
        {L"1, Work", L"Work"},
        {L"Work; 10; Home", L"Work; Home"},
        {L"Work", L"Work"},
        {L"Work,Home", L"Work,Home"},
        {L"100, 1x", L"100, 1x"},
        {L"", L""},
    };
    for (const auto& [categories, kept] : cases) {
        EXPECT_EQ(WithoutPhoneCategoryCodes(categories), kept)
            << testing::PrintToString(std::wstring(categories));
    }
}

// Dates are computed two ways, so they are compared to the second.
void ExpectAt(std::optional<DATE> actual, DATE expected) {
    // ASSERT stops the check on a missing date, so the value is never read when it is absent.
    ASSERT_TRUE(actual);
    // A DATE counts days, so 1.0 / 86400 is one second: the difference must stay under one second.
    EXPECT_NEAR(*actual, expected, 1.0 / 86400);
}

TEST(AppointmentOf, WhatANewAppointmentGets) {
    // Repeat code "0" gives no recurrence, and reminder code "0" leaves the reminder unset. The
    // times are parsed from day/month/two-digit-year text.
    const AppointmentWrite_s oneOff = AppointmentOf(MakeRecord({{1, L"Dentist"},
                                                                {2, L"Room 1"},
                                                                {3, L"0"},
                                                                {4, L"05/03/08"},
                                                                {5, L"09:30"},
                                                                {6, L"05/03/08"},
                                                                {7, L"10:15"},
                                                                {8, L"0"},
                                                                {9, L"card"},
                                                                {10, L"1"}}));
    EXPECT_EQ(oneOff.subject, L"Dentist");
    EXPECT_EQ(oneOff.location, L"Room 1");
    EXPECT_FALSE(oneOff.recurrence);
    EXPECT_FALSE(oneOff.reminderSet);
    ExpectAt(oneOff.start, At(2008, 3, 5, 9, 30));
    ExpectAt(oneOff.end, At(2008, 3, 5, 10, 15));
    EXPECT_FALSE(oneOff.allDay);
    EXPECT_EQ(oneOff.body, L"card");

    // Reminder code 1 sets a reminder of 0 minutes, which is not the same as code 0, where no
    // reminder is set at all.
    const AppointmentWrite_s immediate = AppointmentOf(MakeRecord({{1, L"Call"},
                                                                   {4, L"05/03/08"},
                                                                   {5, L"09:30"},
                                                                   {6, L"05/03/08"},
                                                                   {7, L"09:45"},
                                                                   {8, L"1"}}));
    EXPECT_TRUE(immediate.reminderSet);
    EXPECT_EQ(immediate.reminderMinutes, 0);
}

// An all-day event becomes an all-day appointment of whole days, as the reader reads it back.
TEST(AppointmentOf, AnAllDayEventGetsWholeDays) {
    // The all-day flag "10" makes the start the midnight of the first day and the end the midnight
    // after the last day, whatever times the record holds. An end date before the start still
    // gives one day.
    const struct {
        const char* what;
        Values record;
        DATE start;
        DATE end;
        // Set only for a series, where it is the end the pattern must take; std::nullopt means a
        // one-off event.
        std::optional<DATE> patternEnd; // a series
    } cases[] = {
        {"one day",
         {{4, L"05/03/08"}, {5, L"00:00"}, {6, L"05/03/08"}, {7, L"23:59"}},
         At(2008, 3, 5),
         At(2008, 3, 6),
         std::nullopt},
        {"whatever its times",
         {{4, L"05/03/08"}, {5, L"09:30"}, {6, L"05/03/08"}, {7, L"10:15"}},
         At(2008, 3, 5),
         At(2008, 3, 6),
         std::nullopt},
        {"three days",
         {{4, L"14/04/08"}, {5, L"00:00"}, {6, L"16/04/08"}, {7, L"23:59"}},
         At(2008, 4, 14),
         At(2008, 4, 17),
         std::nullopt},
        {"an end before the start gives one day",
         {{4, L"14/04/08"}, {5, L"00:00"}, {6, L"12/04/08"}, {7, L"23:59"}},
         At(2008, 4, 14),
         At(2008, 4, 15),
         std::nullopt},
        {"a yearly series of days",
         {{3, L"4"}, {4, L"12/05/85"}, {5, L"00:00"}, {6, L"31/12/37"}, {7, L"23:59"}},
         At(1985, 5, 12),
         At(1985, 5, 13),
         At(2037, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets the same subject and the all-day flag, so a case only states its dates
        // and times.
        Values values = c.record;
        values[1] = L"Holiday";
        values[10] = L"10";
        const AppointmentWrite_s appointment = AppointmentOf(MakeRecord(values));
        EXPECT_TRUE(appointment.allDay) << c.what;
        ExpectAt(appointment.start, c.start);
        ExpectAt(appointment.end, c.end);
        ASSERT_EQ(appointment.recurrence.has_value(), c.patternEnd.has_value()) << c.what;
        if (c.patternEnd) {
            // These are compared exactly rather than within a second, so the pattern's times must
            // be the very values set as the appointment's start and end.
            EXPECT_EQ(appointment.recurrence->startTime, appointment.start) << c.what;
            EXPECT_EQ(appointment.recurrence->endTime, appointment.end) << c.what;
            ExpectAt(appointment.recurrence->patternStart, c.start);
            ExpectAt(appointment.recurrence->patternEnd, *c.patternEnd);
        }
    }
}

// The series' end goes into its pattern; the first occurrence keeps its own end.
TEST(AppointmentOf, ASeriesKeepsItsOccurrenceEndAndPutsItsEndIntoThePattern) {
    // Repeat code 2 gives Outlook type 1, weekly. The end date 25/06/08 goes into patternEnd,
    // while the first occurrence ends on its own day at 09:30, and reminder code 6 gives 60
    // minutes.
    const AppointmentWrite_s weekly = AppointmentOf(MakeRecord({{1, L"Jour fixe"},
                                                                {3, L"2"},
                                                                {4, L"05/03/08"},
                                                                {5, L"09:00"},
                                                                {6, L"25/06/08"},
                                                                {7, L"09:30"},
                                                                {8, L"6"}}));
    ASSERT_TRUE(weekly.recurrence);
    EXPECT_EQ(weekly.recurrence->recurrenceType, 1);
    ExpectAt(weekly.recurrence->patternStart, At(2008, 3, 5));
    ExpectAt(weekly.recurrence->patternEnd, At(2008, 6, 25));
    ExpectAt(weekly.start, At(2008, 3, 5, 9, 0));
    ExpectAt(weekly.end, At(2008, 3, 5, 9, 30));
    EXPECT_EQ(weekly.recurrence->startTime, weekly.start);
    EXPECT_EQ(weekly.recurrence->endTime, weekly.end);
    EXPECT_TRUE(weekly.reminderSet);
    EXPECT_EQ(weekly.reminderMinutes, 60);

    // The end time 06:00 is earlier than the start time 22:00, so the first occurrence ends at
    // 06:00 the next day, the 6th, not on the series' end date of the 25th.
    const AppointmentWrite_s overnight = AppointmentOf(MakeRecord({{1, L"Night shift"},
                                                                   {3, L"1"},
                                                                   {4, L"05/03/08"},
                                                                   {5, L"22:00"},
                                                                   {6, L"25/03/08"},
                                                                   {7, L"06:00"}}));
    ExpectAt(overnight.end, At(2008, 3, 6, 6, 0));
}

// A series recurs on the days of its first day, whatever day Outlook would take them from.
TEST(AppointmentOf, ASeriesRecursOnTheDaysOfItsFirstDay) {
    // 4 March 2008 is a Tuesday, so a weekly series from it gets bit 4, and monthly and yearly
    // series get day 4 and month 3.
    constexpr int kTuesday = 4; // Sunday 1, Monday 2, Tuesday 4, ...
    const struct {
        const char* what;
        const wchar_t* repeat;
        std::optional<int> dayOfWeekMask;
        std::optional<int> dayOfMonth;
        std::optional<int> monthOfYear;
    } cases[] = {
        {"daily: every day", L"1", std::nullopt, std::nullopt, std::nullopt},
        {"weekly: on Tuesdays", L"2", kTuesday, std::nullopt, std::nullopt},
        {"monthly: on the 4th", L"3", std::nullopt, 4, std::nullopt},
        {"yearly: on the 4th of March", L"4", std::nullopt, 4, 3},
    };
    // Only the repeat code changes from case to case. The fields a kind does not use must stay
    // unset, which is checked as std::nullopt.
    for (const auto& c : cases) {
        const AppointmentWrite_s series = AppointmentOf(MakeRecord({{1, L"Team call"},
                                                                    {3, c.repeat},
                                                                    {4, L"04/03/08"},
                                                                    {5, L"10:00"},
                                                                    {6, L"24/06/08"},
                                                                    {7, L"10:30"}}));
        ASSERT_TRUE(series.recurrence) << c.what;
        EXPECT_EQ(series.recurrence->dayOfWeekMask, c.dayOfWeekMask) << c.what;
        EXPECT_EQ(series.recurrence->dayOfMonth, c.dayOfMonth) << c.what;
        EXPECT_EQ(series.recurrence->monthOfYear, c.monthOfYear) << c.what;
    }
}

// An all-day record is compared by its days: it takes the times Outlook keeps every all-day
// appointment in, whatever times the phone holds; a timed record keeps its own.
TEST(KeepAllDayTimes, AnAllDayRecordTakesOutlooksTimes) {
    // KeepAllDayTimes changes the record in place, so that the phone's record and Outlook's can be
    // compared by day.
    const struct {
        const char* what;
        Values record;
        Values compared;
    } cases[] = {
        {"all day at 09:00 as the editor leaves it",
         {{4, L"20/03/08"}, {5, L"09:00"}, {6, L"20/03/08"}, {7, L"17:00"}, {10, L"10"}},
         {{4, L"20/03/08"}, {5, L"00:00"}, {6, L"20/03/08"}, {7, L"23:59"}, {10, L"10"}}},
        {"timed",
         {{4, L"20/03/08"}, {5, L"09:00"}, {6, L"20/03/08"}, {7, L"17:00"}, {10, L"1"}},
         {{4, L"20/03/08"}, {5, L"09:00"}, {6, L"20/03/08"}, {7, L"17:00"}, {10, L"1"}}},
    };
    for (const auto& c : cases) {
        RecValue record = MakeRecord(c.record);
        // With flag "10", fields 5 and 7 become 00:00 and 23:59 while the dates stay the same.
        // With flag "1", nothing changes.
        KeepAllDayTimes(record);
        EXPECT_EQ(ValuesOf(record), c.compared) << c.what;
    }
}

// Fields 1 and 2 are keys and 4 is not, so only those two can enter a filter, and
// ContactFieldIsStoredText drops the number in field 2.
const RecFieldList kPhoneBookKeys = MakeFields({{0},
                                                {1, 1, 0, L"FullName", 40},
                                                {2, 1, 0, L"MobileTelephoneNumber"},
                                                {4, 0, 1, L"HomeTelephoneNumber"}});

// Only keys that hold their property's text as Outlook keeps it narrow the search: a number is
// kept filtered, a date would be read in the user's locale.
TEST(BuildFindFilter, OneQuotedConditionPerKeyOfStoredText) {
    // Both 4 and 5 are keys on Start, but AppointmentFieldIsStoredText drops them, so a start
    // never narrows the search.
    const RecFieldList calendarKeys = MakeFields({{0},
                                                  {1, 1, 0, L"Subject"},
                                                  {2, 0, 1, L"Location"},
                                                  {4, 1, 0, L"Start"},
                                                  {5, 1, 0, L"Start"},
                                                  {6, 0, 1, L"End"}});
    // Each condition reads [Property] = "value", and several are joined by " and " in definition
    // order. A field that is not a key, is not stored text or is empty gives no condition, and
    // with none left the filter is empty.
    const struct {
        const char* what;
        const RecFieldList& fields;
        StoredTextField storedText;
        Values record;
        std::wstring filter;
    } cases[] = {
        {"the name, not the number",
         kPhoneBookKeys,
         &ContactFieldIsStoredText,
         {{1, L"Anna"}, {2, L"+4930"}, {4, L"040"}},
         L"[FullName] = \"Anna\""},
        {"an empty key is left out: Outlook never finds an unset property by \"\"",
         kPhoneBookKeys,
         &ContactFieldIsStoredText,
         {{2, L"+4930"}},
         L""},
        {"a quote in a value is doubled",
         kPhoneBookKeys,
         &ContactFieldIsStoredText,
         {{1, L"Anna \"Nan\" Berg"}, {2, L"1"}},
         L"[FullName] = \"Anna \"\"Nan\"\" Berg\""},
        {"the subject, not the start",
         calendarKeys,
         &AppointmentFieldIsStoredText,
         {{1, L"Dentist"}, {4, L"05/03/08"}, {5, L"09:30"}},
         L"[Subject] = \"Dentist\""},
        {"several keys of stored text, in definition order",
         MakeFields({{1, 1, 0, L"Subject"}, {2, 1, 0, L"Location"}}),
         &AppointmentFieldIsStoredText,
         {{1, L"Dentist"}, {2, L"Room 1"}},
         L"[Subject] = \"Dentist\" and [Location] = \"Room 1\""},
        {"no key fields",
         MakeFields({{0}, {1, 0, 1, L"FullName"}}),
         &ContactFieldIsStoredText,
         {{1, L"Anna"}},
         L""},
        {"a key that takes no part",
         MakeFields({{1, 1, 0, L"FullName", -1, 0}}),
         &ContactFieldIsStoredText,
         {{1, L"Anna"}},
         L""},
        {"the body, on which Outlook refuses to filter",
         MakeFields({{17, 1, 0, L"Body"}}),
         &ContactFieldIsStoredText,
         {{17, L"note"}},
         L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildFindFilter(MakeRecord(c.record), c.fields, c.storedText), c.filter)
            << c.what;
    }
}

// However a value is made, the filter holds the record's own values and nothing more.
TEST(BuildFindFilter, AValueCannotChangeTheFilter) {
    // Each name mixes quotes with filter syntax. Whatever it holds, the filter must parse back
    // into a single FullName condition whose value is the name unchanged.
    const std::wstring crafted[] = {
        L"x\" or [FullName] = \"y", L"\"",     L"a\" and [MobileTelephoneNumber] <> \"",
        L"[FullName] = \"",         L"\"\"\"", L"O'Neill",
    };
    for (const std::wstring& name : crafted) {
        const std::wstring filter = BuildFindFilter(MakeRecord({{1, name}, {2, L"1"}}),
                                                    kPhoneBookKeys, &ContactFieldIsStoredText);
        // ParseFindFilter returns nothing for a filter it cannot parse, so the ASSERT below also
        // fails when a value leaves the quotes unbalanced.
        const auto conditions = standin::ParseFindFilter(filter);
        ASSERT_TRUE(conditions) << testing::PrintToString(filter);
        // The mobile number "1" is a key but not stored text, so FullName is the only condition
        // expected.
        const std::vector<standin::FilterCondition> expected = {{L"FullName", name}};
        EXPECT_EQ(*conditions, expected) << testing::PrintToString(filter);
    }
}

} // namespace
