// The phone book synchronised with Outlook end to end: the engine's readers and writers over the
// simulated phone, the Outlook link over the stand-in, compared with what each side holds after.
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"

#include <gtest/gtest.h>

namespace {

using standin::ItemKind;

const SimRecord kAnnaOnPhone = {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040111"}};
const SimRecord kBenOnPhone = {{1, L"Ben Cole"}, {2, L"+4930222"}, {15, L"ben@example.org"}};
// Outlook's Anna, with another home number than the phone's.
const standin::PropertyMap kAnnaOfOutlook = {{L"FullName", L"Anna Berg"},
                                             {L"MobileTelephoneNumber", L"+4930111"},
                                             {L"HomeTelephoneNumber", L"040999"}};

class PhoneBookSyncTest : public OutlookSyncFixture {
protected:
    PhoneBookSyncTest() : OutlookSyncFixture(PhoneWith({{1, kAnnaOnPhone}, {2, kBenOnPhone}})) {}

    // Outlook: Anna with another home number, Ben as on the phone, Carl only here.
    void FillOutlook(standin::StoreFolder& folder) {
        folder.AddItem(ItemKind::Contact, kAnnaOfOutlook);
        folder.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                           {L"MobileTelephoneNumber", L"+4930222"},
                                           {L"Email1Address", L"ben@example.org"}});
        folder.AddItem(ItemKind::Contact, {{L"FullName", L"Carl Dahl"},
                                           {L"MobileTelephoneNumber", L"+4930333"},
                                           {L"CompanyName", L"Dahl & Co"}});
    }

    int Sync() {
        return RunWithOutlook([&] {
            return SyncPhoneBookWithOutlook(app_, 0, List(kStoragePbMe), Fields(kStoragePbMe));
        });
    }

    // The names in the editor's list after the run.
    std::vector<std::wstring> ListedNames() {
        std::vector<std::wstring> names;
        for (const RecValue& record : List(kStoragePbMe)) {
            names.push_back(record.GetValue(1));
        }
        return names;
    }

    // The store with the contacts fill gives.
    static std::wstring ExpectedDump(const FolderFill& fill) { return StoreDump(fill, NoItems); }
};

TEST_F(PhoneBookSyncTest, PhoneToOutlookReplacesTheChangedContactAndAddsWhatOutlookLacks) {
    FillOutlook(*contacts_);
    contacts_->items.erase(contacts_->items.begin() + 1); // Outlook lacks Ben
    SetRule(kSyncPhoneToOutlook, kConflictReplace);

    EXPECT_EQ(Sync(), 0);

    EXPECT_EQ(outlook_.Read().Dump(), ExpectedDump([](standin::StoreFolder& folder) {
                  folder.AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"},
                                                     {L"MobileTelephoneNumber", L"+4930111"},
                                                     {L"HomeTelephoneNumber", L"040111"}});
                  folder.AddItem(ItemKind::Contact, {{L"FullName", L"Carl Dahl"},
                                                     {L"MobileTelephoneNumber", L"+4930333"},
                                                     {L"CompanyName", L"Dahl & Co"}});
                  folder.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                                     {L"MobileTelephoneNumber", L"+4930222"},
                                                     {L"Email1Address", L"ben@example.org"}});
              }));
    const std::map<int, SimRecord> unchanged = {{1, kAnnaOnPhone}, {2, kBenOnPhone}};
    EXPECT_EQ(PhoneBook(), unchanged);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Anna Berg", L"Ben Cole"}));
    // Two contacts saved: Anna changed in place, and Ben.
    EXPECT_EQ(ProgressMessages(kWmProgressUpdated).back(), ToProgress(kWmProgressUpdated, 2));
}

TEST_F(PhoneBookSyncTest, OutlookToPhoneWritesTheMergeAndShowsThePhoneAsWritten) {
    FillOutlook(*contacts_);
    SetRule(kSyncOutlookToPhone, kConflictReplace);
    const std::wstring before =
        ExpectedDump([&](standin::StoreFolder& folder) { FillOutlook(folder); });

    EXPECT_EQ(Sync(), 0);

    // Outlook's Anna is written over the phone's; Carl takes the free index.
    const std::map<int, SimRecord> expected = {
        {1, {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040999"}}},
        {2, kBenOnPhone},
        {3, {{1, L"Carl Dahl"}, {2, L"+4930333"}, {11, L"Dahl & Co"}}},
    };
    EXPECT_EQ(PhoneBook(), expected);
    EXPECT_EQ(outlook_.Read().Dump(), before);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Anna Berg", L"Ben Cole", L"Carl Dahl"}));
    EXPECT_EQ(List(kStoragePbMe).back().GetValue(0), L"3");
}

TEST_F(PhoneBookSyncTest, TheRunShowsItsStepsUnderTheSyncWarning) {
    FillOutlook(*contacts_);
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    EXPECT_EQ(Sync(), 0);
    EXPECT_EQ(progress_->messageTexts.front(), L"text 242");
    std::vector<WPARAM> titles;
    for (const JournalEntry& entry : ProgressMessages(kWmProgressBegin)) {
        titles.push_back(entry.wParam);
    }
    EXPECT_EQ(titles, (std::vector<WPARAM>{kStrReadPbMe, kStrReadOutlookContacts, kStrMergeRecords,
                                           kStrWriteOutlookContacts}));
}

class PhoneBookConflictTest : public PhoneBookSyncTest {
protected:
    // Phone to Outlook with the rule Prompt; Anna is the one conflict and the last record.
    int SyncAnswering(int answer) {
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                               {L"MobileTelephoneNumber", L"+4930222"},
                                               {L"Email1Address", L"ben@example.org"}});
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"},
                                               {L"MobileTelephoneNumber", L"+4930111"},
                                               {L"HomeTelephoneNumber", L"040999"}});
        phone_.Phone().Storage(kStoragePbMe).Erase(1);
        phone_.Phone().Storage(kStoragePbMe).Put(3, kAnnaOnPhone);
        SetRule(kSyncPhoneToOutlook, kConflictPrompt);
        answers_ = {answer};
        outlookBefore_ = store_.Dump();
        return Sync();
    }

    std::wstring outlookBefore_;
};

TEST_F(PhoneBookConflictTest, ReplaceChangesOutlooksVersionInPlace) {
    EXPECT_EQ(SyncAnswering(kAnswerConflictReplace), 0);
    EXPECT_EQ(CountMessages(kWmAskConflict), 1);
    EXPECT_EQ(outlook_.Read().Dump(), ExpectedDump([](standin::StoreFolder& folder) {
                  folder.AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                                     {L"MobileTelephoneNumber", L"+4930222"},
                                                     {L"Email1Address", L"ben@example.org"}});
                  folder.AddItem(ItemKind::Contact, {{L"FullName", L"Anna Berg"},
                                                     {L"MobileTelephoneNumber", L"+4930111"},
                                                     {L"HomeTelephoneNumber", L"040111"}});
              }));
}

TEST_F(PhoneBookConflictTest, BypassLeavesBothSides) {
    EXPECT_EQ(SyncAnswering(kAnswerConflictDoNothing), 0);
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore_);
}

TEST_F(PhoneBookConflictTest, CancelOnTheLastConflictWritesNothing) {
    EXPECT_EQ(SyncAnswering(kAnswerConflictCancel), kResultAborted);
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore_);
    EXPECT_EQ(ProgressMessages(kWmProgressBegin).back(),
              ToProgress(kWmProgressBegin, kStrMergeRecords));
    // The editor still gets the phone's records.
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Ben Cole", L"Anna Berg"}));
}

TEST_F(PhoneBookSyncTest, AFolderNotChosenStopsBeforeAnythingIsWritten) {
    FillOutlook(*contacts_);
    Choose(L"", kCalendarId);
    const std::wstring before = store_.Dump();
    EXPECT_EQ(Sync(), kResultOutlookContacts);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrCheckPhoneBookFolder});
    EXPECT_EQ(outlook_.Read().Dump(), before);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Anna Berg", L"Ben Cole"}));
}

TEST_F(PhoneBookSyncTest, AFolderOfOtherItemsOrGoneIsNotTaken) {
    for (const wchar_t* folder : {kCalendarId, L"F-DELETED"}) {
        Choose(folder, kCalendarId);
        EXPECT_EQ(Sync(), kResultOutlookContacts) << folder;
        EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrCheckPhoneBookFolder}) << folder;
    }
}

TEST_F(PhoneBookSyncTest, WithoutOutlookNothingIsWritten) {
    SetEnvironmentVariableW(standin::kStoreFileVariable, nullptr);
    EXPECT_EQ(RunOperation([&] {
                  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
                  const int result =
                      SyncPhoneBookWithOutlook(app_, 0, List(kStoragePbMe), Fields(kStoragePbMe));
                  CoUninitialize();
                  return result;
              }),
              kResultOutlookContacts);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrOutlookConnectFailed});
    EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{{1, kAnnaOnPhone}, {2, kBenOnPhone}}));
}

// Outlook failing while its folder is walked ends the run before either side is written: a
// contact that could not be read must not be added to Outlook again, nor be missed on the
// phone as if Outlook had no more.
TEST_F(PhoneBookSyncTest, ItemsThatCannotBeReadKeepBothSides) {
    ShowUnreadCountAs(L"%d unread");
    const struct {
        const char* what;
        std::function<void(standin::COutlookStore&, standin::StoreFolder&)> spoil;
        const wchar_t* warning;
    } cases[] = {
        {"fetching the second item fails",
         [](standin::COutlookStore& store, standin::StoreFolder&) {
             store.FailCall(L"Items.Item", 2);
         },
         L"1 unread"},
        {"Outlook cannot open Anna",
         [](standin::COutlookStore&, standin::StoreFolder& folder) {
             folder.items[0]->cannotOpen = true;
         },
         L"1 unread"},
        {"the user refused Outlook's prompt for access to addresses",
         [](standin::COutlookStore& store, standin::StoreFolder&) {
             store.FailCall(L"ContactItem.Email1Address", 0);
         },
         L"3 unread"},
    };
    for (const auto& c : cases) {
        for (const int direction : {kSyncOutlookToPhone, kSyncPhoneToOutlook}) {
            store_ = {};
            standin::StoreFolder& root = store_.AddStore(L"Personal Folders", kStoreId);
            standin::StoreFolder& folder = root.AddFolder(L"Contacts", kContactsId, 2);
            FillOutlook(folder);
            c.spoil(store_, folder);
            SetRule(direction, kConflictReplace);
            const std::wstring before = store_.Dump();

            EXPECT_EQ(Sync(), kResultOutlookContacts) << c.what << ", direction " << direction;

            EXPECT_EQ(outlook_.Read().Dump(), before) << c.what << ", direction " << direction;
            EXPECT_EQ(PhoneBook(),
                      (std::map<int, SimRecord>{{1, kAnnaOnPhone}, {2, kBenOnPhone}}))
                << c.what << ", direction " << direction;
            EXPECT_EQ(ProgressMessages(kWmProgressEnd).back(),
                      ToProgress(kWmProgressEnd, kStrReadOutlookContacts, kResultOutlookContacts))
                << c.what << ", direction " << direction;
            EXPECT_EQ(progress_->messageTexts.back(), c.warning)
                << c.what << ", direction " << direction;
        }
    }
}

// The contact read is the one changed, however Outlook writes its number (which it keeps) or
// however another contact's name differs from it only in case.
TEST_F(PhoneBookSyncTest, PhoneToOutlookReplacesTheVeryContactItRead) {
    using Contacts = std::vector<standin::PropertyMap>;
    const standin::PropertyMap spacedNumber = {{L"FullName", L"Anna Berg"},
                                               {L"MobileTelephoneNumber", L"+49 (30) 111"},
                                               {L"HomeTelephoneNumber", L"040999"}};
    standin::PropertyMap spacedNumberReplaced = spacedNumber;
    spacedNumberReplaced[L"HomeTelephoneNumber"] = L"040111";
    const standin::PropertyMap upperCase = {{L"FullName", L"ANNA BERG"},
                                            {L"MobileTelephoneNumber", L"+4930111"},
                                            {L"HomeTelephoneNumber", L"040555"}};
    const standin::PropertyMap annaOfPhone = {{L"FullName", L"Anna Berg"},
                                              {L"MobileTelephoneNumber", L"+4930111"},
                                              {L"HomeTelephoneNumber", L"040111"}};
    const struct {
        const char* what;
        Contacts outlook;
        Contacts after;
    } cases[] = {
        {"a number stored with spaces and brackets", Contacts{spacedNumber},
         Contacts{spacedNumberReplaced}},
        {"two names that differ only in case", Contacts{upperCase, kAnnaOfOutlook},
         Contacts{upperCase, annaOfPhone}},
    };
    const standin::PropertyMap ben = {{L"FullName", L"Ben Cole"},
                                      {L"MobileTelephoneNumber", L"+4930222"},
                                      {L"Email1Address", L"ben@example.org"}};
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    for (const auto& c : cases) {
        contacts_->items.clear();
        contacts_->AddItem(ItemKind::Contact, ben);
        for (const standin::PropertyMap& contact : c.outlook) {
            contacts_->AddItem(ItemKind::Contact, contact);
        }

        EXPECT_EQ(Sync(), 0) << c.what;

        EXPECT_EQ(outlook_.Read().Dump(), ExpectedDump([&](standin::StoreFolder& folder) {
                      folder.AddItem(ItemKind::Contact, ben);
                      for (const auto& contact : c.after) {
                          folder.AddItem(ItemKind::Contact, contact);
                      }
                  }))
            << c.what;
    }
}

// A distribution list takes no part: its member of a phone contact's name neither takes the
// phone record in place of the contact nor reaches the phone as a contact of its own.
TEST_F(PhoneBookSyncTest, ADistributionListTakesNoPart) {
    phone_.Phone().Storage(kStoragePbMe).Put(3, {{1, L"Eva Fink"}, {4, L"0401"}});
    phone_.Phone().Storage(kStoragePbMe).Put(4, {{1, L"Eva Fink"}, {4, L"0402"}});
    const standin::PropertyMap eva = {{L"FullName", L"Eva Fink"},
                                      {L"HomeTelephoneNumber", L"0402"}};
    const auto fill = [&](standin::StoreFolder& folder) {
        FillOutlook(folder);
        folder.AddItem(ItemKind::Contact, eva);
        folder.AddItem(ItemKind::DistList, {{L"DLName", L"Fink family"}}).members = {
            {L"Eva Fink", L"eva@fink.example"}, {L"Dora Fink", L"dora@fink.example"}};
    };
    fill(*contacts_);
    const std::map<int, SimRecord> phoneBefore = PhoneBook();

    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    EXPECT_EQ(Sync(), 0);
    EXPECT_EQ(outlook_.Read().Dump(), ExpectedDump([&](standin::StoreFolder& folder) {
                  fill(folder);
                  folder.items[0]->properties[L"HomeTelephoneNumber"] = L"040111";
                  folder.AddItem(ItemKind::Contact,
                                 {{L"FullName", L"Eva Fink"}, {L"HomeTelephoneNumber", L"0401"}});
              }));

    SetRule(kSyncOutlookToPhone, kConflictReplace);
    store_ = outlook_.Read();
    EXPECT_EQ(Sync(), 0);
    std::map<int, SimRecord> phoneAfter = phoneBefore;
    phoneAfter[5] = {{1, L"Carl Dahl"}, {2, L"+4930333"}, {11, L"Dahl & Co"}};
    EXPECT_EQ(PhoneBook(), phoneAfter);
}

// Replaced from Outlook, a phone contact keeps what Outlook has no field for: its group, its
// picture and its ring tone.
TEST_F(PhoneBookSyncTest, OutlookToPhoneKeepsThePhonesOwnFields) {
    SimRecord anna = kAnnaOnPhone;
    anna[8] = L"3";
    anna[9] = L"7";
    anna[10] = L"5";
    phone_.Phone().Storage(kStoragePbMe).Put(1, anna);
    contacts_->AddItem(ItemKind::Contact, kAnnaOfOutlook);
    SetRule(kSyncOutlookToPhone, kConflictReplace);

    EXPECT_EQ(Sync(), 0);

    anna[4] = L"040999";
    EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{{1, anna}, {2, kBenOnPhone}}));
}

TEST_F(PhoneBookSyncTest, AFailingSaveEndsTheWriterWithItsCode) {
    FillOutlook(*contacts_);
    store_.FailCall(L"ContactItem.Save", 1);
    SetRule(kSyncPhoneToOutlook, kConflictReplace);
    EXPECT_EQ(Sync(), kResultOutlookContacts);
    EXPECT_EQ(ProgressMessages(kWmProgressEnd).back(),
              ToProgress(kWmProgressEnd, kStrWriteOutlookContacts, kResultOutlookContacts));
}

class PhoneFullTest : public PhoneBookSyncTest {
protected:
    // Outlook to phone with the rule Replace onto a phone with room for so many contacts: Anna
    // and Ben on both sides, Anna changed in Outlook, and the new contacts.
    int SyncOntoPhoneOf(int capacity, const std::vector<const wchar_t*>& newNames) {
        phone_.Phone().Storage(kStoragePbMe).SetCapacity(capacity);
        contacts_->AddItem(ItemKind::Contact, kAnnaOfOutlook);
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Ben Cole"},
                                               {L"MobileTelephoneNumber", L"+4930222"},
                                               {L"Email1Address", L"ben@example.org"}});
        int number = 0;
        for (const wchar_t* name : newNames) {
            contacts_->AddItem(ItemKind::Contact,
                               {{L"FullName", name},
                                {L"MobileTelephoneNumber", L"+49304" + std::to_wstring(++number)}});
        }
        SetRule(kSyncOutlookToPhone, kConflictReplace);
        outlookBefore_ = store_.Dump();
        return Sync();
    }

    const SimRecord annaOfOutlook_ = {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040999"}};
    std::wstring outlookBefore_;
};

// A replaced contact is written over the phone's own record: it needs no free room, and a full
// phone never ends up with both versions.
TEST_F(PhoneFullTest, AReplacementNeedsNoRoom) {
    EXPECT_EQ(SyncOntoPhoneOf(2, {}), 0);
    EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{{1, annaOfOutlook_}, {2, kBenOnPhone}}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore_);
}

// New contacts that do not all fit the free room: the run is refused before it writes anything,
// as a failure with the full message; neither side changes.
TEST_F(PhoneFullTest, NewContactsThatDoNotFitStopTheRunBeforeItWrites) {
    EXPECT_EQ(SyncOntoPhoneOf(3, {L"Carl Dahl", L"Dora Eck"}), kResultMobileStorageFull);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrMobileStorageFull});
    EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{{1, kAnnaOnPhone}, {2, kBenOnPhone}}));
    EXPECT_EQ(outlook_.Read().Dump(), outlookBefore_);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Anna Berg", L"Ben Cole"}));
}

// Two Outlook contacts that share the keys of one phone record, both in conflict with it: the
// first is written over it, the second is a contact of its own, never written over the first.
TEST_F(PhoneFullTest, TwoNewVersionsOfOneRecordBothReachThePhone) {
    standin::PropertyMap annaAtWork = kAnnaOfOutlook;
    annaAtWork[L"HomeTelephoneNumber"] = L"040777";
    contacts_->AddItem(ItemKind::Contact, annaAtWork);
    EXPECT_EQ(SyncOntoPhoneOf(3, {}), 0);
    const SimRecord annaAtWorkOnPhone = {{1, L"Anna Berg"}, {2, L"+4930111"}, {4, L"040777"}};
    EXPECT_EQ(PhoneBook(), (std::map<int, SimRecord>{
                               {1, annaAtWorkOnPhone}, {2, kBenOnPhone}, {3, annaOfOutlook_}}));
}

// A write that fails half-way leaves the editor's list as the phone holds it, read again.
TEST_F(PhoneFullTest, AWriteThatFailsHalfWayListsWhatThePhoneHolds) {
    phone_.Device().Responder().Faults().SetStatusAtRecord(kStoragePbMe, 4, 2);
    EXPECT_EQ(SyncOntoPhoneOf(20, {L"Carl Dahl", L"Dora Eck"}), kResultPhoneAbort);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Anna Berg", L"Ben Cole", L"Carl Dahl"}));
    EXPECT_EQ(PhoneBook().size(), 3u);
}

} // namespace
