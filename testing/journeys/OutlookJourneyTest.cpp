// The journey of a phone book and a calendar kept with Outlook, each synchronised from its editor
// page: one way with the conflicts answered Replace and Bypass, then, the program started again
// with the directions turned, the other way with a conflict answered Replace and one cancelled;
// what reached the phone is read from the simulator, what reached Outlook from the stand-in's
// store. And the journey of a contact kept with Outlook whose office number changed on the
// phone: synchronised phone to PC with the conflict answered Replace, then once more, which asks
// nothing and changes nothing. And the journey of a series Outlook repeats on two weekdays, which
// the phone holds as a weekly one: its time changed on the phone and synchronised to Outlook, and
// again.
#include "JourneyFixture.h"
#include "OutlookIds.h"
#include "SimContents.h"
#include "SyncDrivers.h"
#include "SyncMerge.h"
#include "SyncResources.h"
#include "TestOutlook.h"

#include <filesystem>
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
    explicit OutlookJourney(const std::wstring& phoneContents = PHONESIM_SAMPLE)
        : JourneyTest({}, phoneContents) {}

    void SetUp() override {
        standin::StoreFolder& root = store_.AddStore(L"Personal Folders", L"S1");
        standin::StoreFolder& contacts = root.AddFolder(L"Contacts", L"F-CONTACTS", kOlContactItem);
        Fill(contacts, root.AddFolder(L"Calendar", L"F-CALENDAR", kOlAppointmentItem));
        outlook_.Write(store_);
        JourneyTest::SetUp();
    }

    // What Outlook holds when the journey begins.
    virtual void Fill(standin::StoreFolder& contacts, standin::StoreFolder& calendar) {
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
        StartSync(grid, syncCommand);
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
    void StartSync(HWND grid, int syncCommand) {
        HWND toolBar = Control(GetParent(grid), IDC_EDITOR_TOOLBAR);
        EXPECT_TRUE(
            WaitUntil([&] { return IsToolBarButtonEnabled(toolBar, syncCommand); }, kWindowMs));
        EXPECT_TRUE(ClickToolBarButton(toolBar, syncCommand));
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

// A series Outlook repeats on Mondays and Wednesdays comes to the phone as a weekly one; its
// owner lets it end later on the phone; synchronised to Outlook with the meeting's conflict
// answered Replace, the series keeps both weekdays and its times there, and the progress window
// says so, naming it; a second run asks nothing and changes nothing.
TEST_F(OutlookJourney, ASeriesOnTwoWeekdaysKeepsThemWhenThePhoneChangesItsTime) {
    constexpr wchar_t kYoga[] = L"Yoga";
    constexpr int kSubjectField = 1;
    constexpr int kEndTimeField = 7;
    const standin::PropertyMap mondaysAndWednesdays = {
        {L"RecurrenceType", L"1"},
        {L"DayOfWeekMask", L"10"},
        {L"PatternStartDate", L"2025-03-03 00:00:00"},
        {L"StartTime", L"2025-03-03 18:00:00"},
        {L"EndTime", L"2025-03-03 19:00:00"},
        {L"NoEndDate", L"0"},
        {L"PatternEndDate", L"2025-06-30 00:00:00"}};
    store_.stores[0]
        .root->folders[1]
        ->AddItem(standin::ItemKind::Appointment,
                  {{L"Subject", kYoga}, {L"ReminderSet", L"0"}, {L"AllDayEvent", L"0"}})
        .recurrence = mondaysAndWednesdays;
    outlook_.Write(store_);

    // The series to the phone, the meeting's conflict bypassed.
    RestartSyncing(kSyncOutlookToPhone, kSyncOutlookToPhone);
    OpenPage(kOrganizerPage, false);
    const std::wstring toPhone = Synchronise(OrganizerGrid(kCalendarTab), ID_CLD_SYNC_OUTLOOK,
                                             {IDC_CONFLICT_BYPASS}, nullptr);
    EXPECT_NE(toPhone.find(L"Process Success"), std::wstring::npos) << toPhone;
    CloseEditor();
    CSimPhone phone = PhoneContents(contentsFile_);
    Fields yoga = RecordWith(phone.Storage(kStorageCalendar), kSubjectField, kYoga);
    const Fields weekly = {{1, kYoga},       {3, L"2"},     {4, L"03/03/25"}, {5, L"18:00"},
                           {6, L"30/06/25"}, {7, L"19:00"}, {8, L"0"},        {10, L"1"}};
    yoga.erase(0);
    std::erase_if(yoga, [](const auto& field) { return field.second.empty(); });
    EXPECT_EQ(yoga, weekly) << "the phone holds the series as a weekly one";

    // On the phone, the series ends half an hour later.
    CloseProgram();
    CSimStorage& calendar = phone.Storage(kStorageCalendar);
    for (const auto& [index, record] : std::map<int32_t, SimRecord>(calendar.Records())) {
        if (record.count(kSubjectField) != 0 && record.at(kSubjectField) == kYoga) {
            SimRecord later = record;
            later[kEndTimeField] = L"19:30";
            calendar.Put(index, later);
        }
    }
    const std::filesystem::path changedPhone = ScratchFile(L"phone-changed.xml");
    std::wstring error;
    ASSERT_TRUE(SaveSimContents(phone, changedPhone.wstring(), error))
        << std::string(error.begin(), error.end());
    phone_.Restart(WithContentsOut({}, contentsFile_), changedPhone.wstring());
    ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
    StartConnected();

    // To Outlook: only the meeting is asked about; the series is left as it is, and named.
    RestartSyncing(kSyncPhoneToOutlook, kSyncPhoneToOutlook);
    OpenPage(kOrganizerPage, false);
    const std::wstring toOutlook = Synchronise(OrganizerGrid(kCalendarTab), ID_CLD_SYNC_OUTLOOK,
                                               {IDC_CONFLICT_REPLACE}, nullptr);
    EXPECT_NE(toOutlook.find(L"Process Success"), std::wstring::npos) << toOutlook;
    EXPECT_NE(toOutlook.find(L"The series \"Yoga\" repeats in Outlook in a way the phone cannot "
                             L"hold"),
              std::wstring::npos)
        << toOutlook;
    standin::COutlookStore outlook = outlook_.Read();
    const standin::StoreItem* series = ItemWith(OutlookFolder(outlook, 1), L"Subject", kYoga);
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(series->recurrence.has_value());
    EXPECT_EQ(*series->recurrence, mondaysAndWednesdays) << "the series kept both weekdays";
    const std::wstring outlookAfter = outlook.Dump();

    // Again: nothing is asked, and nothing changes on either side.
    const CSimPhone phoneBefore = PhoneContents(contentsFile_);
    HWND toolBar = Control(GetParent(OrganizerGrid(kCalendarTab)), IDC_EDITOR_TOOLBAR);
    ASSERT_TRUE(
        WaitUntil([&] { return IsToolBarButtonEnabled(toolBar, ID_CLD_SYNC_OUTLOOK); }, kWindowMs));
    ASSERT_TRUE(ClickToolBarButton(toolBar, ID_CLD_SYNC_OUTLOOK));
    HWND conflict = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            conflict = FindTopWindow(program_.Id(), kDialogClass, L"Data Conflict Process");
            HWND progress = FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
            return conflict != nullptr || (progress && IsEnabled(Control(progress, IDOK)));
        },
        kOperationMs));
    EXPECT_EQ(conflict, nullptr) << "the second run asked about a conflict";
    if (conflict != nullptr) {
        Click(Control(conflict, IDC_CONFLICT_BYPASS));
    }
    const std::wstring again = FinishOperation(L"journey-series-kept.png");
    EXPECT_NE(again.find(L"Process Success"), std::wstring::npos) << again;
    EXPECT_EQ(outlook_.Read().Dump(), outlookAfter);
    EXPECT_EQ(PhoneContents(contentsFile_).Storage(kStorageCalendar).Records(),
              phoneBefore.Storage(kStorageCalendar).Records());
    CloseEditor();
    std::error_code ignored;
    std::filesystem::remove(changedPhone, ignored);
}

// The phone's Mama as she was last synchronised with Outlook, but for her office number, changed
// on the phone: the phone holds her home and office address and, as her office number, the
// company's main number Outlook keeps for her.
constexpr int kMamaIndex = 28;
const SimRecord kMamaOnPhone = {{1, kMama},
                                {2, L"+4915112345626"},
                                {4, L"+49301234526"},
                                {5, L"+49309998"},
                                {8, L"1"},
                                {14, L"Elm St 1"},
                                {15, L"mama@home.example"},
                                {18, L"Main St 2"}};
// Outlook's Mama: her e-mail address is her second one, her office number the company's main
// number.
const standin::PropertyMap kMamaInOutlook = {{L"FullName", kMama},
                                             {L"MobileTelephoneNumber", L"+4915112345626"},
                                             {L"HomeTelephoneNumber", L"+49301234526"},
                                             {L"CompanyMainTelephoneNumber", L"+49 30 9999"},
                                             {L"HomeAddress", L"Elm St 1"},
                                             {L"BusinessAddress", L"Main St 2"},
                                             {L"Email2Address", L"mama@home.example"},
                                             {L"Birthday", L"1950-06-01 00:00:00"}};

// The sample phone with Mama as above, in a contents file of the test.
std::wstring PhoneWithMamaChanged() {
    CSimPhone phone = PhoneContents(PHONESIM_SAMPLE);
    phone.Storage(kStoragePbMe).Put(kMamaIndex, kMamaOnPhone);
    const std::filesystem::path file = ScratchFile(L"mama-phone.xml");
    std::wstring error;
    EXPECT_TRUE(SaveSimContents(phone, file.wstring(), error))
        << std::string(error.begin(), error.end());
    return file.wstring();
}

class SettlingOutlookJourney : public OutlookJourney {
protected:
    SettlingOutlookJourney() : OutlookJourney(PhoneWithMamaChanged()) {}

    void TearDown() override {
        OutlookJourney::TearDown();
        std::error_code ignored;
        std::filesystem::remove(ScratchFile(L"mama-phone.xml"), ignored);
    }

    void Fill(standin::StoreFolder& contacts, standin::StoreFolder&) override {
        contacts.AddItem(standin::ItemKind::Contact, kMamaInOutlook);
    }

    // The page's Sync command once more, over what the last run left: the run ends without a
    // question. A question that comes all the same fails the journey and is answered Bypass.
    std::wstring SynchroniseAskingNothing(HWND grid, int syncCommand) {
        StartSync(grid, syncCommand);
        for (;;) {
            HWND conflict = nullptr;
            HWND progress = nullptr;
            EXPECT_TRUE(WaitUntil(
                [&] {
                    conflict = FindTopWindow(program_.Id(), kDialogClass, L"Data Conflict Process");
                    progress = FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
                    return conflict || (progress && IsEnabled(Control(progress, IDOK)));
                },
                kOperationMs));
            if (conflict == nullptr) {
                return FinishOperation();
            }
            ADD_FAILURE() << "the run over what the last one left asked about a conflict";
            Click(Control(conflict, IDC_CONFLICT_BYPASS));
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(conflict); }, kWindowMs));
        }
    }
};

// Phone to Outlook with a conflict answered Replace: Mama's office number changed on the phone
// reaches the company's main number it was read from, and nothing the phone holds besides, nor
// what it has no field for, is lost; the same synchronisation again asks nothing and changes
// nothing on either side.
TEST_F(SettlingOutlookJourney, AChangeOnThePhoneReachesOutlookWhereItCameFromAndSettles) {
    RestartSyncing(kSyncPhoneToOutlook, kSyncPhoneToOutlook);
    OpenPage(kPhoneBookPage, false);
    const std::wstring first = Synchronise(Part(IDC_PB_GRID_ME), ID_PB_SYNC_OUTLOOK,
                                           {IDC_CONFLICT_REPLACE}, L"journey-settle-conflict.png");
    EXPECT_NE(first.find(L"Process Success"), std::wstring::npos) << first;

    const standin::COutlookStore outlook = outlook_.Read();
    const standin::StoreFolder& contacts = OutlookFolder(outlook, 0);
    const standin::StoreItem* mama = ItemWith(contacts, L"FullName", kMama);
    ASSERT_NE(mama, nullptr);
    standin::PropertyMap expected = kMamaInOutlook;
    expected[L"CompanyMainTelephoneNumber"] = L"+49309998";
    for (const auto& [name, value] : expected) {
        const auto found = mama->properties.find(name);
        EXPECT_EQ(found == mama->properties.end() ? L"" : found->second, value)
            << testing::PrintToString(name);
    }
    const auto office = mama->properties.find(L"BusinessTelephoneNumber");
    EXPECT_TRUE(office == mama->properties.end() || office->second.empty())
        << "the office number went to the company's main number only";
    EXPECT_EQ(mama->entryId, store_.stores.at(0).root->folders.at(0)->items.at(0)->entryId);
    const CSimPhone phone = PhoneContents(contentsFile_);

    const std::wstring second = SynchroniseAskingNothing(Part(IDC_PB_GRID_ME), ID_PB_SYNC_OUTLOOK);
    EXPECT_NE(second.find(L"Process Success"), std::wstring::npos) << second;
    EXPECT_EQ(outlook_.Read().Dump(), outlook.Dump());
    EXPECT_EQ(PhoneContents(contentsFile_).Storage(kStoragePbMe).Records(),
              phone.Storage(kStoragePbMe).Records());
    EXPECT_EQ(phone.Storage(kStoragePbMe).Records().at(kMamaIndex), kMamaOnPhone);
    CloseEditor();
}

} // namespace
