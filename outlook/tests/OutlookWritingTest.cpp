// The Outlook writers given a merged list directly: a replaced record changes the item it was
// read from in place, found by its entry id, or, without one, the item whose own record has the
// same key fields exactly, whatever Outlook's filters make of case, numbers and dates. Only what
// the phone changed is set: everything the phone has no field for stays, and nothing is deleted.
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "OutlookTestFields.h"
#include "OutlookWriting.h"

#include <gtest/gtest.h>

namespace {

using standin::ItemKind;

class OutlookWritingTest : public OutlookSyncFixture {
protected:
    OutlookWritingTest() : OutlookSyncFixture(PhoneWith({})) {}

    int WriteContacts(const RecordList& records) {
        return RunWithOutlook(
            [&] { return WriteOutlookContacts(app_, records, Fields(kStoragePbMe)); });
    }
    int WriteCalendar(const RecordList& records) {
        return RunWithOutlook(
            [&] { return WriteOutlookCalendar(app_, records, Fields(kStorageCalendar)); });
    }

    // The values of one property of the folder's items, in folder order.
    std::vector<std::wstring> Left(size_t folder, const wchar_t* property) {
        const standin::COutlookStore store = outlook_.Read();
        std::vector<std::wstring> values;
        for (const auto& item : store.stores.at(0).root->folders.at(folder)->items) {
            const auto found = item->properties.find(property);
            values.push_back(found == item->properties.end() ? L"" : found->second);
        }
        return values;
    }

    // The record the merge hands on for an item of the store: as read, marked for replacement.
    static RecValue ReadFrom(const standin::StoreItem& item, std::map<int, std::wstring> values) {
        RecValue record = MakeRecord(values, kSyncMarkDelete);
        record.SetOutlookEntryId(item.entryId);
        return record;
    }
};

TEST_F(OutlookWritingTest, AReplacementWithoutEntryIdChangesTheItemOfExactlyItsKeys) {
    for (const auto& [name, mobile, job] :
         {std::tuple{L"JOHN SMITH", L"+49 (30) 111", L"upper case"},
          {L"John Smith", L"+49 30 999", L"other number"},
          {L"John Smith", L"+49 (30) 111", L"the one"},
          {L"John Smith", L"+4930111", L"the second of its keys"}}) {
        contacts_->AddItem(ItemKind::Contact,
                           {{L"FullName", name}, {L"MobileTelephoneNumber", mobile},
                            {L"JobTitle", job}});
    }
    EXPECT_EQ(
        WriteContacts(
            {MakeRecord({{1, L"John Smith"}, {2, L"+4930111"}, {13, L"the one"}}, kSyncMarkDelete),
             MakeRecord({{1, L"John Smith"}, {2, L"+4930111"}, {13, L"replaced"}}, kSyncMarkAdd)}),
        0);
    EXPECT_EQ(Left(0, L"JobTitle"),
              (std::vector<std::wstring>{L"upper case", L"other number", L"replaced",
                                         L"the second of its keys"}));
    // The number keeps the form Outlook holds it in: the phone did not change it.
    EXPECT_EQ(Left(0, L"MobileTelephoneNumber")[2], L"+49 (30) 111");
}

TEST_F(OutlookWritingTest, AnAppointmentWithoutEntryIdIsFoundByItsDateNotByTheLocale) {
    store_.userLocale = L"en-US";
    for (const auto& [start, room] : {std::pair{L"2008-05-03 09:30:00", L"May"},
                                      {L"2008-03-05 09:30:00", L"March"}}) {
        calendar_->AddItem(ItemKind::Appointment,
                           {{L"Subject", L"Dentist"}, {L"Location", room}, {L"Start", start},
                            {L"End", start}, {L"ReminderSet", L"0"}, {L"AllDayEvent", L"0"}});
    }
    const std::map<int, std::wstring> march = {{1, L"Dentist"}, {4, L"05/03/08"}, {5, L"09:30"}};
    std::map<int, std::wstring> moved = march;
    moved[2] = L"Room 5";
    EXPECT_EQ(WriteCalendar({MakeRecord(march, kSyncMarkDelete), MakeRecord(moved, kSyncMarkAdd)}),
              0);
    EXPECT_EQ(Left(1, L"Location"), (std::vector<std::wstring>{L"May", L"Room 5"}));
}

TEST_F(OutlookWritingTest, ARecordNamesItsItemByEntryIdAndAGoneItemIsAddedAnew) {
    for (const wchar_t* job : {L"first", L"second"}) {
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}, {L"JobTitle", job}});
    }
    outlook_.Write(store_); // gives the items their entry ids
    RecValue gone = MakeRecord({{1, L"Anna Berg"}, {13, L"second"}}, kSyncMarkDelete);
    gone.SetOutlookEntryId(L"E999");

    EXPECT_EQ(WriteContacts({ReadFrom(*contacts_->items[1], {{1, L"Anna Berg"}, {13, L"second"}}),
                             MakeRecord({{1, L"Anna Berg"}, {13, L"new"}}, kSyncMarkAdd), gone,
                             MakeRecord({{1, L"Anna Berg"}, {13, L"anew"}}, kSyncMarkAdd)}),
              0);
    EXPECT_EQ(Left(0, L"JobTitle"), (std::vector<std::wstring>{L"first", L"new", L"anew"}));
    EXPECT_EQ(ProgressMessages(kWmProgressUpdated).back(), ToProgress(kWmProgressUpdated, 2));
}

// Outlook finds an item by its entry id wherever it lies: one the user moved out of the
// synchronised folder, or deleted into Deleted Items, since it was read is left where it lies,
// and the phone's version is added anew to the synchronised folder.
TEST_F(OutlookWritingTest, AnItemNoLongerInTheFolderIsLeftWhereItLies) {
    standin::StoreFolder& deleted =
        store_.stores[0].root->AddFolder(standin::kDeletedItemsName, L"F-DELETED", 0);
    standin::StoreFolder& archive = store_.stores[0].root->AddFolder(L"Archive", L"F-ARCHIVE", 2);
    deleted.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"}, {L"JobTitle", L"old"}});
    archive.AddItem(ItemKind::Contact, {{L"FullName", L"Carl Dahl"}, {L"JobTitle", L"old"}});
    outlook_.Write(store_);
    const standin::StoreItem ben = *deleted.items[0];
    const standin::StoreItem carl = *archive.items[0];

    EXPECT_EQ(WriteContacts({ReadFrom(ben, {{1, L"Ben Cole"}, {13, L"old"}}),
                             MakeRecord({{1, L"Ben Cole"}, {13, L"new"}}, kSyncMarkAdd),
                             ReadFrom(carl, {{1, L"Carl Dahl"}, {13, L"old"}}),
                             MakeRecord({{1, L"Carl Dahl"}, {13, L"new"}}, kSyncMarkAdd)}),
              0);

    const standin::COutlookStore after = outlook_.Read();
    const auto& folders = after.stores[0].root->folders;
    ASSERT_EQ(folders.size(), 5u);
    for (const auto& [folder, item] :
         {std::pair{folders[3].get(), &ben}, {folders[4].get(), &carl}}) {
        ASSERT_EQ(folder->items.size(), 1u) << testing::PrintToString(folder->name);
        EXPECT_EQ(folder->items[0]->entryId, item->entryId);
        EXPECT_EQ(folder->items[0]->properties.at(L"JobTitle"), L"old");
    }
    EXPECT_EQ(Left(0, L"FullName"), (std::vector<std::wstring>{L"Ben Cole", L"Carl Dahl"}));
    EXPECT_EQ(Left(0, L"JobTitle"), (std::vector<std::wstring>{L"new", L"new"}));
}

// A replaced contact keeps its entry id and every property the phone has no field for; what the
// phone holds cut (the note) stays whole; what the phone changed or emptied of its content is
// set, in the property it was read from; the work mobile, which takes no part in the
// comparison, stays as Outlook has it.
TEST_F(OutlookWritingTest, AReplacementKeepsWhatThePhoneHasNoFieldFor) {
    const std::wstring note(150, L'n');
    standin::PropertyMap anna = {{L"FullName", L"Anna Berg"},
                                 {L"MobileTelephoneNumber", L"+49 (30) 111"},
                                 {L"Business2TelephoneNumber", L"0301"},
                                 {L"Email1Address", L"anna@old.example"},
                                 {L"Email2Address", L"anna@home.example"},
                                 {L"Email3Address", L"anna@club.example"},
                                 {L"Home2TelephoneNumber", L"0402"},
                                 {L"PagerNumber", L"0777"},
                                 {L"OtherAddress", L"Lake Rd 3"},
                                 {L"Birthday", L"1970-04-02 00:00:00"},
                                 {L"Categories", L"Friends"},
                                 {L"Body", note}};
    contacts_->AddItem(ItemKind::Contact, anna);
    outlook_.Write(store_);
    const std::wstring entryId = contacts_->items[0]->entryId;
    const std::map<int, std::wstring> read = {
        {1, L"Anna Berg"},  {2, L"+4930111"},          {3, L"0301"}, {7, L"0777"},
        {14, L"Lake Rd 3"}, {15, L"anna@old.example"}, {17, note}};
    std::map<int, std::wstring> phone = read;
    phone[3] = L"";
    phone[7] = L"";
    phone[15] = L"anna@new.example";
    phone[17] = note.substr(0, 100);
    RecValue readFromOutlook = ReadFrom(*contacts_->items[0], read);
    readFromOutlook.SetOutlookProperty(7, L"PagerNumber");

    EXPECT_EQ(WriteContacts({readFromOutlook, MakeRecord(phone, kSyncMarkAdd)}), 0);

    anna[L"PagerNumber"] = L"";
    anna[L"Email1Address"] = L"anna@new.example";
    const standin::COutlookStore after = outlook_.Read();
    EXPECT_EQ(
        after.Dump(),
        StoreDump([&](standin::StoreFolder& folder) { folder.AddItem(ItemKind::Contact, anna); },
                  NoItems));
    EXPECT_EQ(after.stores[0].root->folders[0]->items.at(0)->entryId, entryId);
    EXPECT_EQ(ProgressMessages(kWmProgressUpdated).back(), ToProgress(kWmProgressUpdated, 1));
}

// A replaced appointment keeps what the phone cannot say: the user's categories, a reminder the
// phone's codes round, and a series' pattern, changed only where the phone changed it (its
// repeat with the day of its first day, and its end).
TEST_F(OutlookWritingTest, AReplacedAppointmentKeepsWhatThePhoneCannotSay) {
    const standin::PropertyMap dentist = {{L"Subject", L"Dentist"},
                                          {L"Location", L"Room 9"},
                                          {L"Start", L"2008-03-05 09:30:00"},
                                          {L"End", L"2008-03-05 10:15:00"},
                                          {L"ReminderSet", L"1"},
                                          {L"ReminderMinutesBeforeStart", L"20"},
                                          {L"Categories", L"Health"},
                                          {L"AllDayEvent", L"0"}};
    const standin::PropertyMap pattern = {{L"RecurrenceType", L"1"},
                                          {L"DayOfWeekMask", L"32"},
                                          {L"PatternStartDate", L"2008-03-07 00:00:00"},
                                          {L"PatternEndDate", L"2008-06-27 00:00:00"},
                                          {L"StartTime", L"2008-03-07 09:00:00"},
                                          {L"EndTime", L"2008-03-07 09:30:00"},
                                          {L"NoEndDate", L"0"}};
    calendar_->AddItem(ItemKind::Appointment, dentist);
    calendar_
        ->AddItem(ItemKind::Appointment, {{L"Subject", L"Jour fixe"},
                                          {L"Categories", L"Work"},
                                          {L"ReminderSet", L"0"},
                                          {L"AllDayEvent", L"0"}})
        .recurrence = pattern;
    outlook_.Write(store_);
    const std::map<int, std::wstring> dentistRead = {
        {1, L"Dentist"},  {2, L"Room 9"}, {3, L"0"}, {4, L"05/03/08"}, {5, L"09:30"},
        {6, L"05/03/08"}, {7, L"10:15"},  {8, L"4"}, {10, L"1"}};
    std::map<int, std::wstring> dentistPhone = dentistRead;
    dentistPhone[2] = L"Room 1";
    const std::map<int, std::wstring> jourFixeRead = {
        {1, L"Jour fixe"}, {3, L"2"},     {4, L"07/03/08"}, {5, L"09:00"},
        {6, L"27/06/08"},  {7, L"09:30"}, {8, L"0"},        {10, L"1"}};
    std::map<int, std::wstring> jourFixePhone = jourFixeRead;
    jourFixePhone[3] = L"3"; // monthly
    jourFixePhone[6] = L"07/06/08";

    EXPECT_EQ(WriteCalendar({ReadFrom(*calendar_->items[0], dentistRead),
                             MakeRecord(dentistPhone, kSyncMarkAdd),
                             ReadFrom(*calendar_->items[1], jourFixeRead),
                             MakeRecord(jourFixePhone, kSyncMarkAdd)}),
              0);

    standin::PropertyMap dentistAfter = dentist;
    dentistAfter[L"Location"] = L"Room 1";
    EXPECT_EQ(outlook_.Read().Dump(), StoreDump(NoItems, [&](standin::StoreFolder& calendar) {
                  calendar.AddItem(ItemKind::Appointment, dentistAfter);
                  calendar
                      .AddItem(ItemKind::Appointment, {{L"Subject", L"Jour fixe"},
                                                       {L"Categories", L"Work"},
                                                       {L"ReminderSet", L"0"},
                                                       {L"AllDayEvent", L"0"}})
                      .recurrence =
                      standin::PropertyMap{{L"RecurrenceType", L"2"},
                                           {L"DayOfMonth", L"7"},
                                           {L"DayOfWeekMask", L"32"},
                                           {L"PatternStartDate", L"2008-03-07 00:00:00"},
                                           {L"PatternEndDate", L"2008-06-07 00:00:00"},
                                           {L"StartTime", L"2008-03-07 09:00:00"},
                                           {L"EndTime", L"2008-03-07 09:30:00"},
                                           {L"NoEndDate", L"0"}};
              }));
}

// The merge never asks for a deletion alone; given one, the writer deletes nothing, neither in
// the synchronisation folder nor, for good, in Deleted Items.
TEST_F(OutlookWritingTest, ADeletionAloneDeletesNothing) {
    standin::StoreFolder& deleted =
        store_.stores[0].root->AddFolder(standin::kDeletedItemsName, L"F-DELETED", 0);
    deleted.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Carl Dahl"}});
    outlook_.Write(store_);
    const std::wstring before = store_.Dump();

    EXPECT_EQ(WriteContacts({ReadFrom(*deleted.items[0], {{1, L"Ben Cole"}}),
                             ReadFrom(*contacts_->items[0], {{1, L"Carl Dahl"}})}),
              0);
    EXPECT_EQ(outlook_.Read().Dump(), before);
}

// A replaced contact is changed in place and saved at once: whatever fails before it is saved (a
// property, Save, Outlook closing) leaves it as it was, and nothing else is lost.
TEST_F(OutlookWritingTest, AReplacementThatFailsLeavesTheOldItem) {
    using standin::CallFailure;
    const struct {
        const char* what;
        const wchar_t* member;
        CallFailure how;
    } cases[] = {
        {"a property raises", L"ContactItem.JobTitle", CallFailure::Raise},
        {"Save raises", L"ContactItem.Save", CallFailure::Raise},
        {"Outlook closes at a property", L"ContactItem.JobTitle", CallFailure::Close},
        {"Outlook closes at Save", L"ContactItem.Save", CallFailure::Close},
    };
    for (const auto& c : cases) {
        store_.failingCalls.clear();
        contacts_->items.clear();
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}, {L"JobTitle", L"old"}});
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"}});
        outlook_.Write(store_);
        const std::wstring before = store_.Dump();
        store_.FailCall(c.member, 1, c.how);

        EXPECT_EQ(WriteContacts({ReadFrom(*contacts_->items[0], {{1, L"Anna Berg"}, {13, L"old"}}),
                                 MakeRecord({{1, L"Anna Berg"}, {13, L"new"}}, kSyncMarkAdd),
                                 MakeRecord({{1, L"Carl Dahl"}}, kSyncMarkAdd)}),
                  kResultOutlookContacts)
            << c.what;

        EXPECT_EQ(outlook_.Read().Dump(), before) << c.what;
    }
}

} // namespace
