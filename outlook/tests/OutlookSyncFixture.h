// The engine over a simulated phone, with the Outlook stand-in holding a store of this test:
// "Personal Folders" with a contacts folder (F-CONTACTS), a calendar (F-CALENDAR) and an inbox,
// both chosen in the settings for synchronisation.
#pragma once

#include "EngineHarness.h"
#include "OutlookIds.h"
#include "OutlookStore.h"
#include "SimPhone.h"
#include "TestOutlook.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <map>
#include <string>

constexpr wchar_t kStoreId[] = L"S1";
constexpr wchar_t kContactsId[] = L"F-CONTACTS";
constexpr wchar_t kCalendarId[] = L"F-CALENDAR";

// The shipped phone with room for 20 contacts and 20 calendar entries, holding these records.
inline CSimPhone PhoneWith(const std::map<int, SimRecord>& phoneBook,
                           const std::map<int, SimRecord>& calendar = {}) {
    CSimPhone phone = BuildEmptyShippedPhone();
    phone.Storage(kStoragePbMe).SetCapacity(20);
    phone.Storage(kStorageCalendar).SetCapacity(20);
    for (const auto& [index, record] : phoneBook) {
        phone.Storage(kStoragePbMe).Put(index, record);
    }
    for (const auto& [index, record] : calendar) {
        phone.Storage(kStorageCalendar).Put(index, record);
    }
    return phone;
}

// The non-empty fields of a storage's records by index.
inline std::map<int, SimRecord> StoredRecords(const CSimStorage& storage) {
    std::map<int, SimRecord> records;
    for (const auto& [index, record] : storage.Records()) {
        for (const auto& [field, value] : record) {
            if (!value.empty()) {
                records[index][field] = value;
            }
        }
    }
    return records;
}

class OutlookSyncFixture : public EngineFixture {
protected:
    explicit OutlookSyncFixture(CSimPhone phone) : EngineFixture(std::move(phone)) {
        standin::StoreFolder& root = store_.AddStore(L"Personal Folders", kStoreId);
        contacts_ = &root.AddFolder(L"Contacts", kContactsId, 2);
        calendar_ = &root.AddFolder(L"Calendar", kCalendarId, 1);
        root.AddFolder(L"Inbox", L"F-INBOX", 0);
    }

    using FolderFill = std::function<void(standin::StoreFolder&)>;
    static void NoItems(standin::StoreFolder&) {}

    // The dump of a store such as the fixture's, its contacts and its calendar as the fills give.
    static std::wstring StoreDump(const FolderFill& contacts, const FolderFill& calendar) {
        standin::COutlookStore expected;
        standin::StoreFolder& root = expected.AddStore(L"Personal Folders", kStoreId);
        contacts(root.AddFolder(L"Contacts", kContactsId, 2));
        calendar(root.AddFolder(L"Calendar", kCalendarId, 1));
        root.AddFolder(L"Inbox", L"F-INBOX", 0);
        return expected.Dump();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        app_.SetOutlookVersion(12);
        Choose(kContactsId, kCalendarId);
    }

    // The folders the settings name for synchronisation (empty: none chosen).
    void Choose(const std::wstring& contactsId, const std::wstring& calendarId) {
        AppSetting_s settings;
        app_.GetOptions(settings);
        settings.PhoneBookSync.Folder = {L"Contacts", contactsId,
                                         contactsId.empty() ? L"" : kStoreId};
        settings.CalendarSync.Folder = {L"Calendar", calendarId,
                                        calendarId.empty() ? L"" : kStoreId};
        app_.SetOptions(settings);
    }

    void SetRule(int direction, int conflictRule) {
        AppSetting_s settings;
        app_.GetOptions(settings);
        settings.PhoneBookSync.Direction = settings.CalendarSync.Direction = direction;
        settings.PhoneBookSync.ConflictRule = settings.CalendarSync.ConflictRule = conflictRule;
        app_.SetOptions(settings);
    }

    // Runs an Outlook operation on a worker initialised for COM as the program's workers are,
    // with the store as the test built it.
    int RunWithOutlook(const std::function<int()>& operation) {
        outlook_.Write(store_);
        return RunOperation([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            const int result = operation();
            CoUninitialize();
            return result;
        });
    }

    std::map<int, SimRecord> PhoneBook() {
        return StoredRecords(phone_.Phone().Storage(kStoragePbMe));
    }
    std::map<int, SimRecord> PhoneCalendar() {
        return StoredRecords(phone_.Phone().Storage(kStorageCalendar));
    }

    // Texts as the harness gives them ("text <id>"), but the message of items that could not be
    // read in the given form, so that its number shows.
    void ShowUnreadCountAs(const wchar_t* text) {
        app_.SetTextLookup([text](int id) {
            return id == kStrOutlookItemsUnread ? std::wstring(text)
                                                : L"text " + std::to_wstring(id);
        });
    }

    // The texts of the progress window's messages, in order.
    std::vector<WPARAM> Messages() const {
        std::vector<WPARAM> ids;
        for (const JournalEntry& entry : ProgressMessages(kWmProgressMessage)) {
            ids.push_back(entry.wParam);
        }
        return ids;
    }

    CTestOutlook outlook_;
    standin::COutlookStore store_;
    standin::StoreFolder* contacts_ = nullptr;
    standin::StoreFolder* calendar_ = nullptr;
};
