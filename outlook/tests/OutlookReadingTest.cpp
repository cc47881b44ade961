// Reading Outlook through the stand-in: the version probe, contacts among distribution lists and
// items of other kinds, the per-item guard and what a read that left items unread gives, the
// calls a read makes, a busy Outlook (waited for within a bound, and no longer once the user
// aborts), and the folders offered for synchronisation.
#include "ContactReading.h"
#include "OutlookBusyRetry.h"
#include "OutlookFolders.h"
#include "OutlookIds.h"
#include "OutlookSyncFixture.h"
#include "OutlookVersion.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using standin::ItemKind;

class OutlookReadingTest : public OutlookSyncFixture {
protected:
    OutlookReadingTest() : OutlookSyncFixture(PhoneWith({})) {}

    std::vector<std::wstring> ReadNames(int* result = nullptr) {
        const int code = RunWithOutlook(
            [&] { return ReadOutlookContacts(app_, records_, Fields(kStoragePbMe)); });
        if (result) {
            *result = code;
        }
        std::vector<std::wstring> names;
        for (const RecValue& record : records_) {
            names.push_back(record.GetValue(1) + L"|" + record.GetValue(15));
        }
        return names;
    }
    std::vector<LPARAM> ProgressDone() const {
        std::vector<LPARAM> done;
        for (const JournalEntry& entry : ProgressMessages(kWmProgressPosition)) {
            done.push_back(entry.lParam);
        }
        return done;
    }

    RecordList records_ = {RecValue()};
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

// A distribution list is passed over before its members are read: they are no contacts, and
// the user may have declined Outlook's prompt for access to their addresses.
TEST_F(OutlookReadingTest, DistributionListsAndOtherItemsGiveNoRecord) {
    contacts_->AddItem(ItemKind::Contact,
                       {{L"FullName", L"Anna Berg"}, {L"Email2Address", L"anna@b.de"}});
    standin::StoreItem& team = contacts_->AddItem(ItemKind::DistList, {{L"DLName", L"Team"}});
    team.members = {{L"Ben", L"ben@c.de"}, {L"Carl", L"carl@d.de"}, {L"Dora", L"dora@e.de"}};
    contacts_->AddItem(ItemKind::DistList, {{L"DLName", L"Nobody yet"}});
    contacts_->AddItem(ItemKind::Note, {{L"Subject", L"a note among the contacts"}});
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Eve"}});

    store_.FailCall(L"Recipient.Address", 0);
    store_.countCalls = true;
    int result = -1;
    EXPECT_EQ(ReadNames(&result), (std::vector<std::wstring>{L"Anna Berg|anna@b.de", L"Eve|"}));
    EXPECT_EQ(result, 0);
    // Every item but the note reports its progress.
    EXPECT_EQ(ProgressDone(), (std::vector<LPARAM>{0, 1, 2, 3, 5}));
    EXPECT_FALSE(outlook_.Read().calls.contains(L"DistListItem.GetMember"));
    // A contact's record names the item it came from.
    std::vector<std::wstring> entryIds;
    for (const RecValue& record : records_) {
        entryIds.push_back(record.GetOutlookEntryId());
    }
    const auto& items = contacts_->items;
    EXPECT_EQ(entryIds, (std::vector<std::wstring>{items[0]->entryId, items[4]->entryId}));
}

// One failing item never ends the walk; but a read that left items unread is refused, saying
// how many, so that a synchronisation neither adds them again nor goes on without them.
TEST_F(OutlookReadingTest, ItemsThatCannotBeReadAreDroppedAndRefuseTheRead) {
    ShowUnreadCountAs(L"%d unread");
    const struct {
        const char* what;
        std::function<void(standin::COutlookStore&)> spoil;
        std::vector<std::wstring> names;
        std::vector<LPARAM> progress;
        const wchar_t* warning;
    } cases[] = {
        {"an item Outlook cannot open in the middle",
         [](standin::COutlookStore& store) {
             store.stores[0].root->folders[0]->items[1]->cannotOpen = true;
         },
         {L"Anna|", L"Carl|"}, {0, 1, 3}, L"1 unread"},
        {"a property that fails",
         [](standin::COutlookStore& store) { store.FailCall(L"ContactItem.Department", 2); },
         {L"Anna|", L"Carl|"}, {0, 1, 3}, L"1 unread"},
        {"every item refusing its address, as when the user refuses Outlook's prompt",
         [](standin::COutlookStore& store) { store.FailCall(L"ContactItem.Email1Address", 0); },
         {}, {0}, L"3 unread"},
    };
    for (const auto& c : cases) {
        contacts_->items.clear();
        store_.failingCalls.clear();
        for (const wchar_t* name : {L"Anna", L"Ben", L"Carl"}) {
            contacts_->AddItem(ItemKind::Contact, {{L"FullName", name}});
        }
        c.spoil(store_);
        int result = -1;
        EXPECT_EQ(ReadNames(&result), c.names) << c.what;
        EXPECT_EQ(result, kResultOutlookContacts) << c.what;
        EXPECT_EQ(ProgressDone(), c.progress) << c.what;
        ASSERT_FALSE(progress_->messageTexts.empty()) << c.what;
        EXPECT_EQ(progress_->messageTexts.back(), c.warning) << c.what;
    }
}

// Outlook answers in a process of its own: a member's id is asked once per kind of object in a
// run, and each property once per item.
TEST_F(OutlookReadingTest, AMembersIdIsAskedOnceARunAndAPropertyOnceAnItem) {
    for (const wchar_t* name : {L"Anna", L"Ben", L"Carl"}) {
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", name}});
    }
    store_.countCalls = true;
    ReadNames();
    const std::map<std::wstring, standin::CallCount> calls = outlook_.Read().calls;
    for (const auto& [member, count] : calls) {
        EXPECT_LE(count.names, 1) << testing::PrintToString(member);
    }
    const standin::CallCount threeTimes{1, 3};
    for (const wchar_t* member : {L"Items.Item", L"ContactItem.FullName",
                                  L"ContactItem.BusinessTelephoneNumber",
                                  L"ContactItem.BusinessAddress", L"ContactItem.EntryID"}) {
        EXPECT_EQ(calls.at(member), threeTimes) << testing::PrintToString(member);
    }
}

// Outlook refuses calls while it starts; the read waits for it instead of failing.
TEST_F(OutlookReadingTest, ABusyOutlookIsWaitedFor) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna"}});
    store_.busyMs = 1000;
    int result = -1;
    EXPECT_EQ(ReadNames(&result), std::vector<std::wstring>{L"Anna|"});
    EXPECT_EQ(result, 0);
}

// An Outlook that stays busy (a dialog box open in it) is waited for a bounded time in all, not
// per call: the walk ends at the first call given up, with the busy message, instead of waiting
// for every item in turn.
TEST_F(OutlookReadingTest, AnOutlookThatStaysBusyEndsTheReadWithItsMessage) {
    for (int i = 1; i <= 20; ++i) {
        contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Contact " + std::to_wstring(i)}});
    }
    store_.FailCall(L"Items.Item", 3, standin::CallFailure::Busy);
    store_.countCalls = true;
    int result = -1;
    EXPECT_EQ(ReadNames(&result).size(), 2u);
    EXPECT_EQ(result, kResultOutlookContacts);
    EXPECT_EQ(Messages(), std::vector<WPARAM>{kStrOutlookBusy});
    EXPECT_EQ(outlook_.Read().calls.at(L"Items.Item").invokes, 3);
}

// Abort ends the wait for a busy Outlook at once; the read ends as aborted, without the busy
// message.
TEST_F(OutlookReadingTest, AbortEndsTheWaitForABusyOutlook) {
    contacts_->AddItem(ItemKind::Contact, {{L"FullName", L"Anna"}});
    store_.busyMs = 10 * 60 * 1000;
    const int result = RunWithOutlook([&] {
        // The user aborts while the read waits for Outlook.
        std::thread user([this] {
            Sleep(300);
            app_.AbortOperation();
        });
        const int read = ReadOutlookContacts(app_, records_, Fields(kStoragePbMe));
        user.join();
        return read;
    });
    EXPECT_EQ(result, kResultAborted);
    EXPECT_TRUE(Messages().empty());
}

constexpr DWORD kGiveUp = static_cast<DWORD>(-1);

TEST(OutlookBusyRetry, RefusedCallsAreTriedAgainForABoundedTimeInAll) {
    const struct {
        DWORD waitedMs;
        DWORD rejectType;
        bool aborted;
        DWORD wait;
    } cases[] = {
        {0, SERVERCALL_RETRYLATER, false, kOutlookBusyRetryMs},
        {kOutlookBusyLimitMs - kOutlookBusyRetryMs, SERVERCALL_RETRYLATER, false,
         kOutlookBusyRetryMs},
        {kOutlookBusyLimitMs - kOutlookBusyRetryMs + 1, SERVERCALL_RETRYLATER, false, kGiveUp},
        {0, SERVERCALL_RETRYLATER, true, kGiveUp},
        {0, SERVERCALL_REJECTED, false, kGiveUp},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RetryDelayForRefusedCall(c.waitedMs, c.rejectType, c.aborted), c.wait)
            << c.waitedMs << " ms waited, reject type " << c.rejectType << ", aborted "
            << c.aborted;
    }
}

// The message filter registered on this thread; the caller releases it.
IMessageFilter* CurrentMessageFilter() {
    IMessageFilter* current = nullptr;
    CoRegisterMessageFilter(nullptr, &current);
    CoRegisterMessageFilter(current, nullptr);
    return current;
}

// COM counts the time a call has been refused from each call's start; the filter's bound is the
// operation's, over all its calls, and an abort ends the waiting at once.
TEST(OutlookBusyRetry, TheBoundCoversAllTheOperationsCallsAndAbortEndsIt) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int mostTries = 2 * static_cast<int>(kOutlookBusyLimitMs / kOutlookBusyRetryMs);
    for (const int abortAfter : {-1, 3}) {
        int tries = 0;
        const CRetryWhileOutlookBusy retry([&] { return tries == abortAfter; });
        IMessageFilter* filter = CurrentMessageFilter();
        ASSERT_NE(filter, nullptr);
        // Each refused call a new one, refused for 0 ms so far.
        while (tries < mostTries &&
               filter->RetryRejectedCall(nullptr, 0, SERVERCALL_RETRYLATER) != kGiveUp) {
            ++tries;
        }
        filter->Release();
        EXPECT_EQ(tries, abortAfter < 0
                             ? static_cast<int>(kOutlookBusyLimitMs / kOutlookBusyRetryMs)
                             : abortAfter);
        EXPECT_EQ(retry.GaveUpOnAbort(), abortAfter >= 0);
    }
    CoUninitialize();
}

// The filter is the operation's own: the thread's earlier one comes back when it ends.
TEST(OutlookBusyRetry, TheThreadsOwnFilterComesBack) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IMessageFilter* during = nullptr;
    {
        const CRetryWhileOutlookBusy retry;
        CoRegisterMessageFilter(nullptr, &during);
        CoRegisterMessageFilter(during, nullptr);
    }
    IMessageFilter* after = nullptr;
    CoRegisterMessageFilter(nullptr, &after);
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(after, nullptr);
    if (during) {
        during->Release();
    }
    CoUninitialize();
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
