// The journey of a phone book and a calendar kept with Outlook, each synchronised from its editor
// page: one way with the conflicts answered Replace and Bypass, then, the program started again
// with the directions turned, the other way with a conflict answered Replace and one cancelled;
// what reached the phone is read from the simulator, what reached Outlook from the stand-in's
// store.
#include "JourneyFixture.h"
#include "OutlookIds.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"
#include "SyncResources.h"
#include "TestOutlook.h"

#include <map>

namespace {

using Fields = std::map<int, std::wstring>;

constexpr wchar_t kMama[] = L"Mama";
constexpr wchar_t kPapa[] = L"Papa";
constexpr wchar_t kOutlookOnly[] = L"Neu Outlook";
constexpr wchar_t kMeeting[] = L"Team meeting";
constexpr int kNameField = 1;
constexpr int kHomeField = 4;
constexpr int kLocationField = 2;

// The fields of the storage's record with the value in the field; empty when none has it.
Fields RecordWith(const CSimStorage& storage, int field, const std::wstring& value) {
    for (const auto& [index, record] : storage.Records()) {
        const auto found = record.find(field);
        if (found != record.end() && found->second == value) {
            return Fields(record.begin(), record.end());
        }
    }
    return {};
}

// The item of the folder whose property has the value; null when none has it.
const standin::StoreItem* ItemWith(const standin::StoreFolder& folder, const std::wstring& name,
                                   const std::wstring& value) {
    for (const auto& item : folder.items) {
        const auto found = item->properties.find(name);
        if (found != item->properties.end() && found->second == value) {
            return item.get();
        }
    }
    return nullptr;
}

class OutlookJourney : public JourneyTest {
protected:
    void SetUp() override {
        standin::StoreFolder& root = store_.AddStore(L"Personal Folders", L"S1");
        standin::StoreFolder& contacts = root.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem);
        standin::StoreFolder& calendar =
            root.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem);
        // Mama and Papa with another home number than the phone has, and a contact the phone
        // lacks; the team meeting in another room.
        contacts.AddItem(standin::ItemKind::Contact, {{L"FullName", kMama},
                                                      {L"MobileTelephoneNumber", L"+4915112345626"},
                                                      {L"HomeTelephoneNumber", L"+49309999999"}});
        contacts.AddItem(standin::ItemKind::Contact, {{L"FullName", kPapa},
                                                      {L"MobileTelephoneNumber", L"+4915112345627"},
                                                      {L"HomeTelephoneNumber", L"+49308888888"}});
        contacts.AddItem(standin::ItemKind::Contact,
                         {{L"FullName", kOutlookOnly}, {L"MobileTelephoneNumber", L"+4917011112222"}});
        calendar.AddItem(standin::ItemKind::Appointment, {{L"Subject", kMeeting},
                                                          {L"Location", L"Room 3"},
                                                          {L"Start", L"2025-03-11 14:00:00"},
                                                          {L"End", L"2025-03-11 15:00:00"},
                                                          {L"ReminderSet", L"0"},
                                                          {L"AllDayEvent", L"0"}});
        outlook_.Write(store_);
        JourneyTest::SetUp();
    }

    // The program started again with the directions, every conflict asked, the folders above.
    void RestartSyncing(DWORD phoneBookDirection, DWORD calendarDirection) {
        CloseProgram();
        const struct {
            const wchar_t* kind;
            DWORD direction;
            const wchar_t* folder;
            const wchar_t* entryId;
        } settings[] = {{L"PB", phoneBookDirection, L"Contacts", L"F-CONTACTS"},
                        {L"CLD", calendarDirection, L"Calendar", L"F-CALENDAR"}};
        for (const auto& setting : settings) {
            const std::wstring name = std::wstring(setting.kind) + L" Sync ";
            const DWORD values[] = {setting.direction, kConflictPrompt};
            RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, (name + L"Direction").c_str(),
                            REG_DWORD, &values[0], sizeof(DWORD));
            RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, (name + L"Conflict").c_str(),
                            REG_DWORD, &values[1], sizeof(DWORD));
            PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L"Folder").c_str(), setting.folder);
            PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L"Folder Entry").c_str(),
                      setting.entryId);
            PutString(HKEY_CURRENT_USER, kSettingsKey, (name + L"Folder Store").c_str(), L"S1");
        }
        StartConnected();
    }
    // The page's Sync command, the conflicts answered in turn; the progress window's log.
    std::wstring Synchronise(HWND grid, int syncCommand, std::initializer_list<int> answers,
                             const wchar_t* picture) {
        HWND toolBar = Control(GetParent(grid), IDC_EDITOR_TOOLBAR);
        EXPECT_TRUE(
            WaitUntil([&] { return IsToolBarButtonEnabled(toolBar, syncCommand); }, kWindowMs));
        EXPECT_TRUE(ClickToolBarButton(toolBar, syncCommand));
        for (int answer : answers) {
            HWND conflict = WaitForWindow(L"Data Conflict Process");
            EXPECT_NE(conflict, nullptr);
            if (conflict == nullptr) {
                break;
            }
            if (picture != nullptr) {
                SaveScreenshot(conflict, Screenshot(picture));
                picture = nullptr;
            }
            Click(Control(conflict, answer));
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(conflict); }, kWindowMs));
        }
        return FinishOperation();
    }
    // Both synchronisations, each from its editor page.
    void SynchroniseBoth(std::initializer_list<int> phoneBookAnswers,
                         std::initializer_list<int> calendarAnswers, bool phoneBookSucceeds,
                         bool calendarSucceeds) {
        OpenPage(kPhoneBookPage, false);
        const std::wstring phoneBookLog = Synchronise(Part(IDC_PB_GRID_ME), ID_PB_SYNC_OUTLOOK,
                                                      phoneBookAnswers, L"journey-conflict.png");
        EXPECT_EQ(phoneBookLog.find(L"Process Success") != std::wstring::npos, phoneBookSucceeds)
            << phoneBookLog;
        CloseEditor();
        OpenPage(kOrganizerPage, false);
        const std::wstring calendarLog = Synchronise(OrganizerGrid(kCalendarTab),
                                                     ID_CLD_SYNC_OUTLOOK, calendarAnswers, nullptr);
        EXPECT_EQ(calendarLog.find(L"Process Success") != std::wstring::npos, calendarSucceeds)
            << calendarLog;
        CloseEditor();
    }
    const standin::StoreFolder& OutlookFolder(const standin::COutlookStore& store, size_t folder) {
        return *store.stores.at(0).root->folders.at(folder);
    }

    CTestOutlook outlook_;
    standin::COutlookStore store_;
};

TEST_F(OutlookJourney, SynchronisesBothWaysWithEachAnswerToAConflict) {
    const CSimPhone original = PhoneContents(contentsFile_);

    // Outlook to the phone for the phone book: Mama replaced, Papa bypassed, the new contact
    // added; the phone's calendar to Outlook, the meeting bypassed.
    RestartSyncing(kSyncOutlookToPhone, kSyncPhoneToOutlook);
    SynchroniseBoth({IDC_CONFLICT_REPLACE, IDC_CONFLICT_BYPASS}, {IDC_CONFLICT_BYPASS}, true,
                    true);
    CSimPhone phone = PhoneContents(contentsFile_);
    const CSimStorage& memory = phone.Storage(kStoragePbMe);
    EXPECT_EQ(RecordWith(memory, kNameField, kMama)[kHomeField], L"+49309999999");
    EXPECT_EQ(RecordWith(memory, kNameField, kPapa)[kHomeField], L"+49301234526");
    EXPECT_FALSE(RecordWith(memory, kNameField, kOutlookOnly).empty());
    standin::COutlookStore outlook = outlook_.Read();
    const standin::StoreFolder& calendar = OutlookFolder(outlook, 1);
    EXPECT_EQ(calendar.items.size(), original.Storage(kStorageCalendar).Records().size());
    ASSERT_NE(ItemWith(calendar, L"Subject", kMeeting), nullptr);
    EXPECT_EQ(ItemWith(calendar, L"Subject", kMeeting)->properties.at(L"Location"), L"Room 3");

    // The phone book to Outlook, Papa replaced there: Outlook holds every contact of the phone's
    // memory; Outlook's calendar to the phone, the meeting's conflict cancelled: the phone's
    // calendar stays as it was.
    RestartSyncing(kSyncPhoneToOutlook, kSyncOutlookToPhone);
    SynchroniseBoth({IDC_CONFLICT_REPLACE}, {IDC_CONFLICT_CANCEL}, true, false);
    phone = PhoneContents(contentsFile_);
    outlook = outlook_.Read();
    const standin::StoreFolder& contacts = OutlookFolder(outlook, 0);
    Rows outlookContacts;
    for (const auto& item : contacts.items) {
        const auto number = item->properties.find(L"MobileTelephoneNumber");
        outlookContacts.push_back({item->properties.at(L"FullName"),
                                   number == item->properties.end() ? L"" : number->second});
    }
    Rows phoneContacts = NamesAndNumbers(phone.Storage(kStoragePbMe));
    std::sort(outlookContacts.begin(), outlookContacts.end());
    std::sort(phoneContacts.begin(), phoneContacts.end());
    EXPECT_EQ(outlookContacts, phoneContacts);
    ASSERT_NE(ItemWith(contacts, L"FullName", kPapa), nullptr);
    EXPECT_EQ(ItemWith(contacts, L"FullName", kPapa)->properties.at(L"HomeTelephoneNumber"),
              L"+49301234526");
    EXPECT_EQ(FieldValues(phone.Storage(kStorageCalendar), kLocationField),
              FieldValues(original.Storage(kStorageCalendar), kLocationField));
}

} // namespace
