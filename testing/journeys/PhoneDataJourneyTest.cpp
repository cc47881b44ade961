// The journeys of a phone's data through the program: read everything and see the phone's own
// records; change them in every editor, keep them in data files and get them back after the
// program was closed; write them back to the phone by each write rule, and see nothing erased
// where nothing of the list can be written.
#include "BackupFileContents.h"
#include "DataFileReadback.h"
#include "JourneyFixture.h"

#include <map>
#include <optional>

namespace {

using PhoneDataJourney = JourneyTest;
using StorageRecords = std::map<StorageIndex, Records>;

// The phone's records of the storages, as a data file holds them.
StorageRecords PhoneStorages(const CSimPhone& phone, std::initializer_list<StorageIndex> storages) {
    StorageRecords records;
    for (StorageIndex storage : storages) {
        records[storage] = PhoneRecords(phone, storage);
    }
    return records;
}

// The records of a storage read back from a data file, in the form of PhoneRecords: the
// non-empty fields, without the index (the phone keeps that as the record's place).
Records AsPhoneRecords(const std::vector<ReadbackRecord_s>& written) {
    Records records;
    for (const ReadbackRecord_s& record : written) {
        Fields& fields = records.emplace_back();
        for (const auto& [field, value] : record.fields) {
            if (field != 0 && !value.empty()) {
                fields[field] = value;
            }
        }
    }
    return records;
}

// The data file, read back by the tests' own decoder, holds exactly these records in these
// storages, marked complete, and nothing in any other storage.
void ExpectDataFile(const std::filesystem::path& file, const StorageRecords& expected) {
    SCOPED_TRACE(file.filename().string());
    DataFileReadback_s contents;
    std::string error;
    ASSERT_TRUE(ReadBackDataFile(file, PHONESIM_DATABASE, contents, error)) << error;
    EXPECT_EQ(contents.complete, L"1");
    for (size_t index = 0; index < kReadbackStorageCount; ++index) {
        const auto storage = static_cast<StorageIndex>(index);
        const ReadbackStorage_s& written = contents.storages[index];
        const auto wanted = expected.find(storage);
        const Records none;
        const Records& records = wanted != expected.end() ? wanted->second : none;
        const std::optional<std::wstring> count =
            records.empty() ? std::nullopt : std::optional(std::to_wstring(records.size()));
        EXPECT_EQ(written.num, count) << kStorages[storage].DataFileNode;
        EXPECT_EQ(AsPhoneRecords(written.records), records) << kStorages[storage].DataFileNode;
    }
}

// Number and message of each SMS of a storage, sorted: the grids show them box by box.
Rows SortedMessages(const std::vector<std::wstring>& numbers,
                    const std::vector<std::wstring>& messages) {
    Rows rows;
    for (size_t i = 0; i < numbers.size() && i < messages.size(); ++i) {
        rows.push_back({numbers[i], messages[i]});
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Start, connect, and read every storage of every kind the phone has: each grid shows the
// phone's records as the phone holds them.
TEST_F(PhoneDataJourney, ReadsEveryStorageAsThePhoneHoldsIt) {
    const CSimPhone phone = PhoneContents(contentsFile_);

    OpenPage(kPhoneBookPage, true);
    const std::pair<int, int> phoneBooks[] = {
        {IDC_PB_ME, kStoragePbMe}, {IDC_PB_SIM1, kStoragePbSim1}, {IDC_PB_SIM2, kStoragePbSim2}};
    for (const auto& [button, storage] : phoneBooks) {
        EXPECT_EQ(GridNamesAndNumbers(button), NamesAndNumbers(phone.Storage(storage))) << button;
    }
    CloseEditor();

    OpenPage(kSmsPage, true);
    const std::pair<int, int> smsStorages[] = {
        {IDC_SMS_ME, kStorageSmsMe}, {IDC_SMS_SIM1, kStorageSmsSim1}, {IDC_SMS_SIM2, kStorageSmsSim2}};
    for (const auto& [button, storage] : smsStorages) {
        const Rows shown = SmsStorageRows(button);
        EXPECT_EQ(SortedMessages(Column(shown, L"Number"), Column(shown, L"Message")),
                  SortedMessages(FieldValues(phone.Storage(storage), 1),
                                 FieldValues(phone.Storage(storage), 4)))
            << button;
    }
    SaveScreenshot(editor_, Screenshot(L"journey-sms-read.png"));
    CloseEditor();

    OpenPage(kOrganizerPage, false);
    const std::pair<int, int> organizer[] = {{kCalendarTab, kStorageCalendar},
                                             {kToDoTab, kStorageTodo}};
    for (const auto& [tab, storage] : organizer) {
        HWND grid = OrganizerGrid(tab);
        ASSERT_NE(grid, nullptr);
        RunCommandOf(grid, tab == kCalendarTab ? ID_CLD_READ : ID_TDL_READ);
        EXPECT_NE(FinishOperation(L"progress-window.png").find(L"Process Success"),
                  std::wstring::npos);
        EXPECT_EQ(Column(CopyAll(grid), L"Subject"), FieldValues(phone.Storage(storage), 1))
            << storage;
    }
    CloseEditor();
}

// Records changed in every editor and kept in a data file each, which holds the phone's records
// with the change; the program closed and started again; each file loaded back gives the grids
// exactly as they were.
TEST_F(PhoneDataJourney, KeepsEveryEditorsRecordsInDataFilesAcrossARestart) {
    const std::filesystem::path files[] = {ScratchFile(L"contacts.qzd"), ScratchFile(L"sms.qzd"),
                                           ScratchFile(L"calendar.qzd"), ScratchFile(L"todo.qzd")};

    OpenPage(kPhoneBookPage, true);
    HWND me = Part(IDC_PB_GRID_ME);
    FocusFirstCell(me);
    EditFocusCell(me, L"Zo\u00eb Brandt-Adler");
    const Rows phoneBook[] = {GridNamesAndNumbers(IDC_PB_ME), GridNamesAndNumbers(IDC_PB_SIM1),
                              GridNamesAndNumbers(IDC_PB_SIM2)};
    ASSERT_FALSE(phoneBook[0].empty()) << "the copy of ME's grid holds its records";
    EXPECT_EQ(phoneBook[0][0][0], L"Zo\u00eb Brandt-Adler");
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_EXPORT);
    ChooseFile(files[0], 1);
    FinishOperation();
    StorageRecords contacts = PhoneStorages(PhoneContents(contentsFile_),
                                            {kStoragePbMe, kStoragePbSim1, kStoragePbSim2});
    ASSERT_FALSE(contacts[kStoragePbMe].empty());
    contacts[kStoragePbMe][0][1] = L"Zo\u00eb Brandt-Adler";
    ExpectDataFile(files[0], contacts);
    CloseEditor();

    OpenPage(kSmsPage, true);
    HWND inbox = SmsPart(IDC_SMS_GRID_ME);
    const Rows inboxShown = CopyAll(inbox);
    ASSERT_GE(inboxShown.size(), 2u) << "a title row and a message";
    ASSERT_GE(inboxShown[1].size(), 2u) << "the row's number and its first value";
    FocusFirstCell(inbox);
    PickRecordMenuItem(inbox, ID_RECORD_DELETE_ROW);
    ConfirmDeletion(1, inboxShown[1][1]);
    ASSERT_TRUE(WaitUntil([&] { return Text(SmsPart(IDC_SMS_ME)) == L"ME (5)"; }, kWindowMs));
    const Rows sms[] = {SmsStorageRows(IDC_SMS_ME), SmsStorageRows(IDC_SMS_SIM1),
                        SmsStorageRows(IDC_SMS_SIM2)};
    RunCommandOf(inbox, ID_SMS_EXPORT);
    ChooseFile(files[1], 1);
    FinishOperation();
    StorageRecords messages = PhoneStorages(PhoneContents(contentsFile_),
                                            {kStorageSmsMe, kStorageSmsSim1, kStorageSmsSim2});
    // The deleted message is the grid's first of the inbox: its number and its text.
    const std::vector<std::wstring> numbers = Column(inboxShown, L"Number");
    const std::vector<std::wstring> texts = Column(inboxShown, L"Message");
    ASSERT_FALSE(numbers.empty() || texts.empty()) << "the inbox showed numbers and texts";
    Records& smsMe = messages[kStorageSmsMe];
    const auto deleted = std::find_if(smsMe.begin(), smsMe.end(), [&](const Fields& message) {
        return message.count(1) != 0 && message.at(1) == numbers[0] && message.count(4) != 0 &&
               message.at(4) == texts[0];
    });
    ASSERT_NE(deleted, smsMe.end()) << "the deleted message is the phone's";
    smsMe.erase(deleted);
    ExpectDataFile(files[1], messages);
    CloseEditor();

    OpenPage(kOrganizerPage, false);
    const struct {
        int tab, read, exportCommand, importCommand;
    } organizer[] = {{kCalendarTab, ID_CLD_READ, ID_CLD_EXPORT, ID_CLD_IMPORT},
                     {kToDoTab, ID_TDL_READ, ID_TDL_EXPORT, ID_TDL_IMPORT}};
    Rows organizerRows[2];
    for (int i = 0; i < 2; ++i) {
        HWND grid = OrganizerGrid(organizer[i].tab);
        ASSERT_NE(grid, nullptr);
        RunCommandOf(grid, organizer[i].read);
        FinishOperation();
        // The appointment changed in its cell, the task in the edit dialog.
        FocusFirstCell(grid);
        if (organizer[i].tab == kCalendarTab) {
            EditFocusCell(grid, L"Changed \u2013 " + std::to_wstring(i));
        } else {
            PickRecordMenuItem(grid, ID_RECORD_EDIT);
            FillEditDialog({L"Changed \u2013 " + std::to_wstring(i)});
        }
        organizerRows[i] = CopyAll(grid);
        const std::vector<std::wstring> subjects = Column(organizerRows[i], L"Subject");
        ASSERT_FALSE(subjects.empty()) << "the copy of the grid holds its records";
        EXPECT_EQ(subjects[0], L"Changed \u2013 " + std::to_wstring(i));
        RunCommandOf(grid, organizer[i].exportCommand);
        ChooseFile(files[2 + i], 1);
        FinishOperation();
        const StorageIndex storage = i == 0 ? kStorageCalendar : kStorageTodo;
        StorageRecords changed = PhoneStorages(PhoneContents(contentsFile_), {storage});
        ASSERT_FALSE(changed[storage].empty());
        changed[storage][0][1] = L"Changed \u2013 " + std::to_wstring(i);
        ExpectDataFile(files[2 + i], changed);
    }
    CloseEditor();

    Restart();

    OpenPage(kPhoneBookPage, false);
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_IMPORT);
    ChooseFile(files[0], 1);
    FinishOperation();
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), phoneBook[0]);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), phoneBook[1]);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM2), phoneBook[2]);
    CloseEditor();

    OpenPage(kSmsPage, false);
    RunCommandOf(SmsPart(IDC_SMS_GRID_ME), ID_SMS_IMPORT);
    ChooseFile(files[1], 1);
    FinishOperation();
    EXPECT_EQ(SmsStorageRows(IDC_SMS_ME), sms[0]);
    EXPECT_EQ(SmsStorageRows(IDC_SMS_SIM1), sms[1]);
    EXPECT_EQ(SmsStorageRows(IDC_SMS_SIM2), sms[2]);
    CloseEditor();

    OpenPage(kOrganizerPage, false);
    for (int i = 0; i < 2; ++i) {
        HWND grid = OrganizerGrid(organizer[i].tab);
        ASSERT_NE(grid, nullptr);
        RunCommandOf(grid, organizer[i].importCommand);
        ChooseFile(files[2 + i], 1);
        FinishOperation();
        EXPECT_EQ(CopyAll(grid), organizerRows[i]) << organizer[i].tab;
    }
    CloseEditor();
    for (const std::filesystem::path& file : files) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

// New records appended to what the phone holds, then the storage read, changed and written
// over: after each write the phone holds what the rule says.
TEST_F(PhoneDataJourney, WritesBackByEachWriteRule) {
    const CSimPhone original = PhoneContents(contentsFile_);
    OpenPage(kPhoneBookPage, false);
    ShowStorage(IDC_PB_SIM2);
    HWND sim2 = Part(IDC_PB_GRID_SIM2);
    FocusFirstCell(sim2);
    PickRecordMenuItem(sim2, ID_RECORD_ADD);
    FillEditDialog({L"Neu Kontakt", L"+4917000000"});
    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_WRITE);
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    SaveScreenshot(rule, Screenshot(L"journey-write-rule.png"));
    Click(Control(rule, IDC_PROMPT_APPEND));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    Rows expected = NamesAndNumbers(original.Storage(kStoragePbSim2));
    expected.push_back({L"Neu Kontakt", L"+4917000000"});
    EXPECT_EQ(NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbSim2)), expected);

    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_READ);
    FinishOperation();
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM2), expected);
    FocusFirstCell(sim2);
    PickRecordMenuItem(sim2, ID_RECORD_DELETE_ROW);
    ConfirmDeletion(1, expected.front()[0]);
    // The deleted row took the focus cell with it.
    FocusFirstCell(sim2);
    EditFocusCell(sim2, L"Kuehn, Joerg");
    expected.erase(expected.begin());
    expected[0][0] = L"Kuehn, Joerg";
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM2), expected);
    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_WRITE);
    AnswerWriteRule(IDC_PROMPT_OVERWRITE);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const CSimPhone written = PhoneContents(contentsFile_);
    EXPECT_EQ(NamesAndNumbers(written.Storage(kStoragePbSim2)), expected);
    EXPECT_EQ(NamesAndNumbers(written.Storage(kStoragePbSim1)),
              NamesAndNumbers(original.Storage(kStoragePbSim1)))
        << "the other storages stay";
    CloseEditor();

    // A new task appended to the phone's to-do list.
    OpenPage(kOrganizerPage, false);
    HWND todo = OrganizerGrid(kToDoTab);
    ASSERT_NE(todo, nullptr);
    FocusFirstCell(todo);
    PickRecordMenuItem(todo, ID_RECORD_ADD);
    FillEditDialog({L"Pay the rent"});
    RunCommandOf(todo, ID_TDL_WRITE);
    AnswerWriteRule(IDC_PROMPT_APPEND);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    std::vector<std::wstring> subjects = FieldValues(original.Storage(kStorageTodo), 1);
    subjects.push_back(L"Pay the rent");
    EXPECT_EQ(FieldValues(PhoneContents(contentsFile_).Storage(kStorageTodo), 1), subjects);
    CloseEditor();
}

// A list whose one contact has a number the phone cannot take, written over the phone book: the
// phone book stays as it was, and the progress window says why nothing was written.
TEST_F(PhoneDataJourney, WritesNothingOverThePhoneBookWhenNoContactCanBeWritten) {
    const CSimPhone original = PhoneContents(contentsFile_);
    ASSERT_FALSE(original.Storage(kStoragePbSim1).Records().empty());
    OpenPage(kPhoneBookPage, false);
    ShowStorage(IDC_PB_SIM1);
    HWND sim1 = Part(IDC_PB_GRID_SIM1);
    FocusFirstCell(sim1);
    PickRecordMenuItem(sim1, ID_RECORD_ADD);
    FillEditDialog({L"Nur Name", L"unbekannt"});
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_WRITE);
    AnswerWriteRule(IDC_PROMPT_OVERWRITE);
    const std::wstring log = FinishOperation(L"journey-nothing-writable.png");
    EXPECT_NE(log.find(L"None of the contacts has a phone number the mobile can take"),
              std::wstring::npos)
        << log;
    EXPECT_EQ(log.find(L"Process Success"), std::wstring::npos) << log;
    EXPECT_EQ(NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbSim1)),
              NamesAndNumbers(original.Storage(kStoragePbSim1)))
        << "the phone book on the phone was left as it was";
    CloseEditor();
}

} // namespace
