// The Outlook writers given a merged list directly: a record marked for deletion names the item
// it was read from by its entry id, and only while it lies in the synchronisation folder; one
// without an entry id (a member of a distribution list) the item whose own record has the same
// key fields exactly, whatever Outlook's filters make of case, numbers and dates. A replacement
// saves the new item before the old one goes.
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

// In a personal folders file an item keeps its entry id when the user moves it to another folder
// or deletes it: the writer deletes only what still lies in the synchronisation folder, and
// never deletes anything from Deleted Items for good.
TEST_F(OutlookWritingTest, ARecordDeletesItsItemOnlyFromTheSyncFolder) {
    standin::StoreFolder& root = *store_.stores[0].root;
    standin::StoreFolder& elsewhere = root.AddFolder(L"Old Contacts", L"F-OLD", 2);
    standin::StoreFolder& deleted = root.AddFolder(standin::kDeletedItemsName, L"F-DELETED", 0);
    const standin::PropertyMap anna = {{L"FullName", L"Anna Berg"}, {L"JobTitle", L"moved"}};
    const standin::PropertyMap ben = {{L"FullName", L"Ben Cole"}, {L"JobTitle", L"deleted"}};
    const standin::PropertyMap carl = {{L"FullName", L"Carl Dahl"}, {L"JobTitle", L"in place"}};
    elsewhere.AddItem(ItemKind::Contact, anna);
    deleted.AddItem(ItemKind::Contact, ben);
    contacts_->AddItem(ItemKind::Contact, carl);
    outlook_.Write(store_); // gives the items their entry ids
    const auto readFrom = [](const standin::StoreFolder& folder, int mark) {
        RecValue record = MakeRecord({{1, folder.items[0]->properties.at(L"FullName")}}, mark);
        record.SetOutlookEntryId(folder.items[0]->entryId);
        return record;
    };
    const RecValue annaNew = MakeRecord({{1, L"Anna Berg"}, {13, L"new"}}, kSyncMarkAdd);

    EXPECT_EQ(
        WriteContacts({readFrom(elsewhere, kSyncMarkDelete), annaNew,
                       readFrom(deleted, kSyncMarkDelete), readFrom(*contacts_, kSyncMarkDelete)}),
        0);

    standin::COutlookStore expected;
    standin::StoreFolder& expectedRoot = expected.AddStore(L"Personal Folders", kStoreId);
    expectedRoot.AddFolder(L"Contacts", kContactsId, 2)
        .AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"}, {L"JobTitle", L"new"}});
    expectedRoot.AddFolder(L"Calendar", kCalendarId, 1);
    expectedRoot.AddFolder(L"Inbox", L"F-INBOX", 0);
    expectedRoot.AddFolder(L"Old Contacts", L"F-OLD", 2).AddItem(ItemKind::Contact, anna);
    standin::StoreFolder& expectedDeleted =
        expectedRoot.AddFolder(standin::kDeletedItemsName, L"F-DELETED", 0);
    expectedDeleted.AddItem(ItemKind::Contact, ben);
    expectedDeleted.AddItem(ItemKind::Contact, carl);
    EXPECT_EQ(outlook_.Read().Dump(), expected.Dump());
}

// A replaced contact comes as the old one marked for deletion and the new one marked for
// addition: the new one is saved first, so that whatever fails before it is saved (Items.Add, a
// property, Save, Outlook closing) leaves the old one in place.
TEST_F(OutlookWritingTest, AReplacementThatFailsLeavesTheOldItem) {
    using standin::CallFailure;
    const struct {
        const char* what;
        const wchar_t* member;
        CallFailure how;
    } cases[] = {
        {"Items.Add raises", L"Items.Add", CallFailure::Raise},
        {"a property raises", L"ContactItem.JobTitle", CallFailure::Raise},
        {"Save raises", L"ContactItem.Save", CallFailure::Raise},
        {"Outlook closes at a property", L"ContactItem.FullName", CallFailure::Close},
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
        RecValue annaOld = MakeRecord({{1, L"Anna Berg"}, {13, L"old"}}, kSyncMarkDelete);
        annaOld.SetOutlookEntryId(contacts_->items[0]->entryId);

        EXPECT_EQ(
            WriteContacts({annaOld, MakeRecord({{1, L"Anna Berg"}, {13, L"new"}}, kSyncMarkAdd),
                           MakeRecord({{1, L"Carl Dahl"}}, kSyncMarkAdd)}),
            kResultOutlookContacts)
            << c.what;

        EXPECT_EQ(outlook_.Read().Dump(), before) << c.what;
    }
}

} // namespace
