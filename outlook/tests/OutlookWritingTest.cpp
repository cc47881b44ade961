// The Outlook writers given a merged list directly: a record marked for deletion names the item
// it was read from by its entry id; one without an entry id (a member of a distribution list)
// the item whose own record has the same key fields exactly, whatever Outlook's filters make of
// case, numbers and dates.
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
};

TEST_F(OutlookWritingTest, ARecordWithoutEntryIdDeletesTheItemOfExactlyItsKeys) {
    for (const auto& [name, mobile, job] :
         {std::tuple{L"JOHN SMITH", L"+49 (30) 111", L"upper case"},
          {L"John Smith", L"+49 30 999", L"other number"},
          {L"John Smith", L"+49 (30) 111", L"the one"},
          {L"John Smith", L"+4930111", L"the second of its keys"}}) {
        contacts_->AddItem(ItemKind::Contact,
                           {{L"FullName", name}, {L"MobileTelephoneNumber", mobile},
                            {L"JobTitle", job}});
    }
    EXPECT_EQ(WriteContacts({MakeRecord({{1, L"John Smith"}, {2, L"+4930111"}},
                                        kSyncMarkDelete)}),
              0);
    EXPECT_EQ(Left(0, L"JobTitle"),
              (std::vector<std::wstring>{L"upper case", L"other number",
                                         L"the second of its keys"}));
}

TEST_F(OutlookWritingTest, AnAppointmentWithoutEntryIdIsFoundByItsDateNotByTheLocale) {
    store_.userLocale = L"en-US";
    for (const auto& [start, room] : {std::pair{L"2008-05-03 09:30:00", L"May"},
                                      {L"2008-03-05 09:30:00", L"March"}}) {
        calendar_->AddItem(ItemKind::Appointment,
                           {{L"Subject", L"Dentist"}, {L"Location", room}, {L"Start", start},
                            {L"End", start}, {L"ReminderSet", L"0"}, {L"AllDayEvent", L"0"}});
    }
    EXPECT_EQ(WriteCalendar({MakeRecord({{1, L"Dentist"}, {4, L"05/03/08"}, {5, L"09:30"}},
                                        kSyncMarkDelete)}),
              0);
    EXPECT_EQ(Left(1, L"Location"), std::vector<std::wstring>{L"May"});
}

TEST_F(OutlookWritingTest, ARecordNamesItsItemByEntryIdAndAGoneItemIsNotLookedForElsewhere) {
    for (const wchar_t* job : {L"first", L"second"}) {
        contacts_->AddItem(ItemKind::Contact,
                           {{L"FullName", L"Anna Berg"}, {L"JobTitle", job}});
    }
    outlook_.Write(store_); // gives the items their entry ids
    RecValue second = MakeRecord({{1, L"Anna Berg"}}, kSyncMarkDelete);
    second.SetOutlookEntryId(contacts_->items[1]->entryId);
    RecValue gone = MakeRecord({{1, L"Anna Berg"}}, kSyncMarkDelete);
    gone.SetOutlookEntryId(L"E999");

    EXPECT_EQ(WriteContacts({second, gone}), 0);
    EXPECT_EQ(Left(0, L"JobTitle"), std::vector<std::wstring>{L"first"});
}

} // namespace
