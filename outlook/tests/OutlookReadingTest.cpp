// Reading Outlook through the stand-in: the version probe, contacts with distribution lists and
// items of other kinds, the per-item guard, and the folders offered for synchronisation.
#include "ContactReading.h"
#include "OutlookFolders.h"
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "OutlookVersion.h"

#include <gtest/gtest.h>

namespace {

using standin::ItemKind;

class OutlookReadingTest : public OutlookSyncFixture {
protected:
    OutlookReadingTest() : OutlookSyncFixture(PhoneWith({})) {}

    std::vector<std::wstring> ReadNames(int* result = nullptr) {
        RecordList records = {RecValue()};
        const int code = RunWithOutlook(
            [&] { return ReadOutlookContacts(app_, records, Fields(kStoragePbMe)); });
        if (result) {
            *result = code;
        }
        std::vector<std::wstring> names;
        for (const RecValue& record : records) {
            names.push_back(record.GetValue(1) + L"|" + record.GetValue(15));
        }
        return names;
    }
};

TEST_F(OutlookReadingTest, TheVersionProbeGivesTheMajorVersionsClass) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"11.0.8169", kOutlookVersionOld},
        {L"12.0.6423.1000", kOutlookVersionNew},
        {L"14.0.7015.1000", kOutlookVersionNew},
    };
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const auto& [version, major] : cases) {
        store_.version = version;
        outlook_.Write(store_);
        EXPECT_EQ(GetOutlookMajorVersion(), major) << testing::PrintToString(version);
    }
    SetEnvironmentVariableW(standin::kStoreFileVariable, nullptr);
    EXPECT_EQ(GetOutlookMajorVersion(), kOutlookVersionOld) << "no Outlook";
    CoUninitialize();
}

TEST_F(OutlookReadingTest, DistributionListMembersBecomeRecordsAndOtherItemsAreDropped) {
    contacts_->AddItem(ItemKind::Contact,
                       {{L"FullName", L"Anna Berg"}, {L"Email2Address", L"anna@b.de"}});
    standin::StoreItem& team = contacts_->AddItem(ItemKind::DistList, {{L"DLName", L"Team"}});
    team.members = {{L"Ben", L"ben@c.de"}, {L"Carl", L"carl@d.de"}, {L"Dora", L"dora@e.de"}};
    contacts_->AddItem(ItemKind::DistList, {{L"DLName", L"Nobody yet"}});
    contacts_->AddItem(ItemKind::Note, {{L"Subject", L"a note among the contacts"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Eve"}});

    int result = -1;
    EXPECT_EQ(ReadNames(&result),
              (std::vector<std::wstring>{L"Anna Berg|anna@b.de", L"Ben|ben@c.de", L"Carl|carl@d.de",
                                         L"Dora|dora@e.de", L"Eve|"}));
    EXPECT_EQ(result, 0);
    // Every item but the note reports its progress.
    std::vector<LPARAM> done;
    for (const JournalEntry& entry : ProgressMessages(kWmProgressPosition)) {
        done.push_back(entry.lParam);
    }
    EXPECT_EQ(done, (std::vector<LPARAM>{0, 1, 2, 3, 5}));
}

TEST_F(OutlookReadingTest, AContactThatCannotBeReadIsDroppedAndTheWalkGoesOn) {
    for (const wchar_t* name : {L"Anna", L"Ben", L"Carl"}) {
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", name}});
    }
    store_.FailCall(L"ContactItem.Department", 2);
    int result = -1;
    EXPECT_EQ(ReadNames(&result), (std::vector<std::wstring>{L"Anna|", L"Carl|"}));
    EXPECT_EQ(result, 0);
}

TEST_F(OutlookReadingTest, AnEmptyFolderGivesNoRecordsAndNoProgressRange) {
    int result = -1;
    EXPECT_EQ(ReadNames(&result), std::vector<std::wstring>{});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ProgressMessages(kWmProgressPosition).empty());
    EXPECT_EQ(ProgressMessages(kWmProgressStep),
              std::vector<JournalEntry>{ToProgress(kWmProgressStep, kStrReadingRecord)});
}

TEST_F(OutlookReadingTest, AnAbortStopsTheWalk) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna"}});
    app_.AbortOperation();
    RecordList records;
    outlook_.Write(store_);
    // Started without resetting the events, as an abort during the run leaves them.
    std::atomic<int> result = -1;
    RunWorker([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        result = ReadOutlookContacts(app_, records, Fields(kStoragePbMe));
        CoUninitialize();
    });
    EXPECT_EQ(result, kResultAborted);
    EXPECT_TRUE(records.empty());
}

class OutlookFoldersTest : public OutlookReadingTest {
protected:
    std::vector<OlFolder_s> List(int itemType) {
        outlook_.Write(store_);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::vector<OlFolder_s> folders = ListOutlookFolders(itemType);
        CoUninitialize();
        return folders;
    }
};

TEST_F(OutlookFoldersTest, TheTopFoldersOfTheItemTypeInEveryStore) {
    standin::StoreFolder& archive = store_.AddStore(L"Archive", L"S2");
    archive.AddFolder(L"Old Contacts", L"F-OLD", 2).AddFolder(L"Deeper", L"F-DEEP", 2);
    archive.AddFolder(L"Old Calendar", L"F-OLD-CAL", 1);

    const std::vector<OlFolder_s> contacts = {
        {L"Contacts", L"Personal Folders", L"\\\\Personal Folders\\Contacts", kContactsId,
         kStoreId},
        {L"Old Contacts", L"Archive", L"\\\\Archive\\Old Contacts", L"F-OLD", L"S2"},
    };
    EXPECT_EQ(List(kOlContactItem), contacts);
    const std::vector<OlFolder_s> calendars = {
        {L"Calendar", L"Personal Folders", L"\\\\Personal Folders\\Calendar", kCalendarId,
         kStoreId},
        {L"Old Calendar", L"Archive", L"\\\\Archive\\Old Calendar", L"F-OLD-CAL", L"S2"},
    };
    EXPECT_EQ(List(kOlAppointmentItem), calendars);
}

TEST_F(OutlookFoldersTest, NoOutlookOrAFailingStoreOffersWhatItCan) {
    store_.AddStore(L"Archive", L"S2").AddFolder(L"Old Contacts", L"F-OLD", 2);
    store_.FailCall(L"Folders.Count", 2); // the first store's folders
    ASSERT_EQ(List(kOlContactItem).size(), 1u);
    EXPECT_EQ(List(kOlContactItem).front().StoreName, L"Archive");

    SetEnvironmentVariableW(standin::kStoreFileVariable, nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_TRUE(ListOutlookFolders(kOlContactItem).empty());
    CoUninitialize();
}

} // namespace
