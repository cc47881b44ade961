// A synchronisation right after a synchronisation, with nothing changed in between, adds
// nothing, deletes nothing and asks nothing, on either side: for both directions, every conflict
// rule and both ways Outlook may read a contact's name back. The phone and Outlook hold every
// kind of record the phone can hold: names written "Last, First" or with a double blank, twins
// without a mobile number, a company's contacts without a name, a work mobile without an office
// number, one-off, all-day and repeating events (an all-day one with the times the editor left
// it, a weekly series on a Tuesday, a yearly birthday), and in Outlook a birthday series of
// 1965, which the phone cannot hold, a series on Mondays and Wednesdays, which the phone holds
// as a weekly one, a distribution list, and a contact with what the phone has no field for (a
// second e-mail address, a birthday, a category). Neither side loses a value the other has no
// field for.
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using standin::FullNameReading;
using standin::ItemKind;

// The phone book: conflicts with Outlook (Ben's and Hans's e-mail addresses; Hans is in a group,
// which Outlook has no field for; Jan's home number, deleted on the phone, which Outlook holds in
// its second home number), names written "Last, First" (one that Outlook holds too, one of a last
// name of two words, which Outlook's composed name splits otherwise), one with a double blank,
// one with a title and a double blank, twins of whom Outlook knows one (and a distribution list
// the other), two contacts of a company without name or mobile number, one of them in Outlook
// too, a work mobile without an office number, and a contact with a home and an office address,
// an office number Outlook holds as the company's main number and a note longer than the phone
// holds.
const std::map<int, SimRecord> kPhoneBook = {
    {1, {{1, L"Berg, Anna"}, {2, L"+4930111"}, {4, L"040111"}}},
    {2, {{1, L"Carl  Dahl"}, {2, L"+4930333"}}},
    {3, {{1, L"Eva Fink"}, {4, L"0401"}}},
    {4, {{1, L"Eva Fink"}, {4, L"0402"}}},
    {5, {{11, L"Acme"}, {5, L"0301"}}},
    {6, {{11, L"Acme"}, {5, L"0302"}}},
    {7, {{1, L"Ben Cole"}, {2, L"+4930222"}, {15, L"ben@new.example"}}},
    {8, {{1, L"van Dijk, Jan"}, {2, L"+4930666"}}},
    {9, {{1, L"Gert Hahn"}, {2, L"+4930777"}, {3, L"+4930888"}}},
    {10, {{1, L"Hans Ilg"}, {2, L"+4930999"}, {8, L"2"}, {15, L"hans@new.example"}}},
    {11, {{1, L"Dr.  Lena Roth"}, {2, L"+4930131"}}},
    {12, {{1, L"Jan Kurz"}, {2, L"+4930132"}}},
    {13,
     {{1, L"Ida Jung"},
      {2, L"+4930133"},
      {5, L"0309"},
      {14, L"Elm St 1"},
      {17, std::wstring(100, L'n')},
      {18, L"Main St 2"}}},
};

constexpr size_t kHansInOutlook = 6;

// The calendar: a conflict with Outlook (the dentist's room), an all-day event of two days, a
// weekly series, a yearly all-day series (a birthday the phone can hold), a weekly all-day
// series, an all-day event at the times the editor leaves it, a weekly series on Tuesdays, and
// the weekly series Outlook holds on Mondays and Wednesdays, ending later on the phone.
const std::map<int, SimRecord> kCalendar = {
    {1,
     {{1, L"Dentist"},
      {2, L"Room 1"},
      {3, L"0"},
      {4, L"05/03/08"},
      {5, L"09:30"},
      {6, L"05/03/08"},
      {7, L"10:15"},
      {8, L"4"},
      {10, L"1"}}},
    {2,
     {{1, L"Holiday"},
      {3, L"0"},
      {4, L"10/03/08"},
      {5, L"00:00"},
      {6, L"11/03/08"},
      {7, L"23:59"},
      {8, L"0"},
      {10, L"10"}}},
    {3,
     {{1, L"Jour fixe"},
      {3, L"2"},
      {4, L"07/03/08"},
      {5, L"09:00"},
      {6, L"27/06/08"},
      {7, L"09:30"},
      {8, L"0"},
      {10, L"1"}}},
    {4,
     {{1, L"Birthday Ben"},
      {3, L"4"},
      {4, L"12/05/85"},
      {5, L"00:00"},
      {6, L"31/12/37"},
      {7, L"23:59"},
      {8, L"0"},
      {10, L"10"}}},
    {5,
     {{1, L"Gym day"},
      {3, L"2"},
      {4, L"03/03/08"},
      {5, L"00:00"},
      {6, L"30/06/08"},
      {7, L"23:59"},
      {8, L"6"},
      {10, L"10"}}},
    {6,
     {{1, L"Conference"},
      {3, L"0"},
      {4, L"20/03/08"},
      {5, L"09:00"},
      {6, L"20/03/08"},
      {7, L"17:00"},
      {8, L"0"},
      {10, L"10"}}},
    {7,
     {{1, L"Team call"},
      {3, L"2"},
      {4, L"04/03/08"},
      {5, L"10:00"},
      {6, L"24/06/08"},
      {7, L"10:30"},
      {8, L"0"},
      {10, L"1"}}},
    {8,
     {{1, L"Yoga"},
      {3, L"2"},
      {4, L"03/03/08"},
      {5, L"18:00"},
      {6, L"30/06/08"},
      {7, L"19:30"},
      {8, L"0"},
      {10, L"1"}}},
};

constexpr size_t kYogaInOutlook = 4;

// A Thursday: an appointment Outlook makes starts then, and a pattern made from that start
// recurs on Thursdays, on the 21st, in February.
constexpr wchar_t kOutlooksNow[] = L"2008-02-21 10:07:00";

void FillContacts(standin::StoreFolder& folder) {
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Berg, Anna"},
                                       {L"MobileTelephoneNumber", L"+4930111"},
                                       {L"HomeTelephoneNumber", L"040111"}});
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                       {L"MobileTelephoneNumber", L"+4930222"},
                                       {L"Email1Address", L"ben@old.example"}});
    folder.AddItem(ItemKind::Contact,
                   {{L"FullName", L"Dora Egg"}, {L"MobileTelephoneNumber", L"+4930444"}});
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Eva Fink"}, {L"HomeTelephoneNumber", L"0402"}});
    folder.AddItem(ItemKind::Contact,
                   {{L"FullName", L"Fink, Gus"}, {L"MobileTelephoneNumber", L"+4930555"}});
    folder.AddItem(ItemKind::Contact,
                   {{L"CompanyName", L"Acme"}, {L"BusinessTelephoneNumber", L"0302"}});
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Hans Ilg"},
                                       {L"MobileTelephoneNumber", L"+4930999"},
                                       {L"Email1Address", L"hans@old.example"},
                                       {L"Email2Address", L"hans@home.example"},
                                       {L"Birthday", L"1970-04-02 00:00:00"},
                                       {L"Categories", L"Friends"}});
    folder.AddItem(ItemKind::DistList, {{L"DLName", L"Fink family"}}).members = {
        {L"Eva Fink", L"eva@fink.example"}, {L"Gus Fink", L"gus@fink.example"}};
    folder.AddItem(ItemKind::Contact,
                   {{L"FullName", L"Dr. Lena Roth"}, {L"MobileTelephoneNumber", L"+4930131"}});
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Jan Kurz"},
                                       {L"MobileTelephoneNumber", L"+4930132"},
                                       {L"Home2TelephoneNumber", L"0405"}});
    folder.AddItem(ItemKind::Contact, {{L"FullName", L"Ida Jung"},
                                       {L"MobileTelephoneNumber", L"+4930133"},
                                       {L"CompanyMainTelephoneNumber", L"030 9"},
                                       {L"HomeAddress", L"Elm St 1"},
                                       {L"BusinessAddress", L"Main St 2"},
                                       {L"Body", std::wstring(150, L'n')}});
}

void FillCalendar(standin::StoreFolder& folder) {
    folder
        .AddItem(ItemKind::Appointment,
                 {{L"Subject", L"Birthday Anna"}, {L"AllDayEvent", L"1"}, {L"ReminderSet", L"0"}})
        .recurrence = standin::PropertyMap{{L"RecurrenceType", L"5"},
                                           {L"PatternStartDate", L"1965-05-12 00:00:00"},
                                           {L"StartTime", L"1965-05-12 00:00:00"},
                                           {L"EndTime", L"1965-05-13 00:00:00"},
                                           {L"NoEndDate", L"1"}};
    folder.AddItem(ItemKind::Appointment, {{L"Subject", L"Dentist"},
                                           {L"Location", L"Room 9"},
                                           {L"Start", L"2008-03-05 09:30:00"},
                                           {L"End", L"2008-03-05 10:15:00"},
                                           {L"ReminderSet", L"1"},
                                           {L"ReminderMinutesBeforeStart", L"15"}});
    folder.AddItem(ItemKind::Appointment, {{L"Subject", L"Meeting"},
                                           {L"Start", L"2008-03-12 14:00:00"},
                                           {L"End", L"2008-03-12 15:00:00"},
                                           {L"ReminderSet", L"0"}});
    folder.AddItem(ItemKind::Appointment, {{L"Subject", L"Trip"},
                                           {L"Start", L"2008-04-14 00:00:00"},
                                           {L"End", L"2008-04-17 00:00:00"},
                                           {L"AllDayEvent", L"1"},
                                           {L"ReminderSet", L"0"}});
    folder
        .AddItem(ItemKind::Appointment,
                 {{L"Subject", L"Yoga"}, {L"AllDayEvent", L"0"}, {L"ReminderSet", L"0"}})
        .recurrence = standin::PropertyMap{{L"RecurrenceType", L"1"},
                                           {L"DayOfWeekMask", L"10"},
                                           {L"PatternStartDate", L"2008-03-03 00:00:00"},
                                           {L"StartTime", L"2008-03-03 18:00:00"},
                                           {L"EndTime", L"2008-03-03 19:00:00"},
                                           {L"NoEndDate", L"0"},
                                           {L"PatternEndDate", L"2008-06-30 00:00:00"}};
}

using SettleCase = std::tuple<FullNameReading, int, int>; // reading, direction, conflict rule

class SyncSettleTest : public OutlookSyncFixture, public testing::WithParamInterface<SettleCase> {
protected:
    SyncSettleTest() : OutlookSyncFixture(PhoneWith(kPhoneBook, kCalendar)) {}

    void SetUp() override {
        OutlookSyncFixture::SetUp();
        const auto [reading, direction, rule] = GetParam();
        store_.fullNameReading = reading;
        store_.now = kOutlooksNow;
        FillContacts(*contacts_);
        FillCalendar(*calendar_);
        SetRule(direction, rule);
    }

    // The synchrony page's run: the phone book, then the calendar, over the store as the last
    // run left it.
    int SyncAgain() {
        return RunOperation([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            const int result = SyncAllWithOutlook(app_);
            CoUninitialize();
            return result;
        });
    }

    // The store as a text, the items' entry ids with it: an item deleted and added again shows.
    std::wstring OutlookNow() const {
        const standin::COutlookStore store = outlook_.Read();
        std::wstring text = store.Dump();
        for (const auto& folder : store.stores.at(0).root->folders) {
            for (const auto& item : folder->items) {
                text += item->entryId + L" ";
            }
        }
        return text;
    }

    // The phone's commands that wrote or cleared a record: of the phone book kinds 3 and 4, of
    // the calendar kinds 2 and 3.
    std::vector<std::string> PhoneWrites() {
        std::vector<std::string> writes;
        for (const std::string& command : phone_.TakeCommands()) {
            for (const char* changing : {"\"PB\",3,", "\"PB\",4,", "\"CLD\",2,", "\"CLD\",3,"}) {
                if (command.find(changing) != std::string::npos) {
                    writes.push_back(command);
                }
            }
        }
        return writes;
    }
};

TEST_P(SyncSettleTest, ASecondRunChangesNothingAndAsksNothing) {
    const auto [reading, direction, rule] = GetParam();
    answers_ = {kAnswerConflictReplace, kAnswerConflictReplace};
    applyConflictToAll_ = true;
    outlook_.Write(store_);
    const standin::StoreItem hansBefore = *contacts_->items[kHansInOutlook];
    ASSERT_EQ(SyncAgain(), 0);

    // The first run carried the records across, the names Outlook rewrites, the birthday of
    // 1965 and the members of the distribution list excepted. A replaced contact kept what the
    // other side has no field for.
    const bool replaced = rule != kConflictDoNothing;
    if (direction == kSyncPhoneToOutlook) {
        const standin::COutlookStore outlook = outlook_.Read();
        const auto& contacts = outlook.stores[0].root->folders[0]->items;
        EXPECT_EQ(contacts.size(), 16u);
        const auto& appointments = outlook.stores[0].root->folders[1]->items;
        EXPECT_EQ(appointments.size(), 11u);
        ASSERT_GT(appointments.size(), kYogaInOutlook);
        EXPECT_EQ(appointments[kYogaInOutlook]->recurrence,
                  calendar_->items[kYogaInOutlook]->recurrence)
            << "the series on two weekdays was kept";
        EXPECT_EQ(outlook.stores[0].root->folders.size(), 3u) << "nothing was deleted";
        ASSERT_GT(contacts.size(), kHansInOutlook);
        const standin::StoreItem& hans = *contacts[kHansInOutlook];
        EXPECT_EQ(hans.entryId, hansBefore.entryId);
        standin::PropertyMap expected = hansBefore.properties;
        if (replaced) {
            expected[L"Email1Address"] = L"hans@new.example";
        }
        std::erase_if(expected, [](const auto& property) { return property.second.empty(); });
        EXPECT_EQ(hans.properties, expected);
    } else {
        const std::map<int, SimRecord> phoneBook = PhoneBook();
        EXPECT_EQ(phoneBook.size(), 15u);
        EXPECT_EQ(PhoneCalendar().size(), 10u);
        const SimRecord hans = {{1, L"Hans Ilg"},
                                {2, L"+4930999"},
                                {8, L"2"},
                                {15, replaced ? L"hans@old.example" : L"hans@new.example"}};
        EXPECT_EQ(phoneBook.at(10), hans);
    }

    const std::wstring outlookBefore = OutlookNow();
    const std::map<int, SimRecord> phoneBookBefore = PhoneBook();
    const std::map<int, SimRecord> calendarBefore = PhoneCalendar();
    // Should a merge ask after all, its question is answered, and counted below.
    answers_ = {kAnswerConflictDoNothing, kAnswerConflictDoNothing};

    EXPECT_EQ(SyncAgain(), 0);

    for (const UINT question : {kWmAskConflict, kWmAskWriteRule, kWmAskYesNo}) {
        EXPECT_EQ(CountMessages(question), 0) << "question " << question - WM_USER;
    }
    EXPECT_EQ(OutlookNow(), outlookBefore);
    EXPECT_EQ(PhoneWrites(), std::vector<std::string>{});
    EXPECT_EQ(PhoneBook(), phoneBookBefore);
    EXPECT_EQ(PhoneCalendar(), calendarBefore);
}

std::string CaseName(const testing::TestParamInfo<SettleCase>& info) {
    const auto [reading, direction, rule] = info.param;
    const char* rules[] = {"Replace", "Prompt", "DoNothing"};
    return std::string(direction == kSyncPhoneToOutlook ? "PhoneToOutlook" : "OutlookToPhone") +
           rules[rule] +
           (reading == FullNameReading::Composed ? "NamesComposed" : "NamesAsWritten");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, SyncSettleTest,
    testing::Combine(testing::Values(FullNameReading::Composed, FullNameReading::AsWritten),
                     testing::Values(kSyncPhoneToOutlook, kSyncOutlookToPhone),
                     testing::Values(kConflictReplace, kConflictPrompt, kConflictDoNothing)),
    CaseName);

} // namespace
