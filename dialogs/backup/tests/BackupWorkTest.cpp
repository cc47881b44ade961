// The backup page's operations in process, on the engine over the simulated sample phone, as the
// page's worker runs them: what the data file holds afterwards, what happens to an earlier file
// when a backup fails, what a restore writes and asks, and that no temporary document is left.
#include "BackupFileContents.h"
#include "BackupWork.h"
#include "WindowTextIds.h"

#include "EngineHarness.h"
#include "PathUtil.h"
#include "ScratchTempFolder.h"
#include "ScratchFolder.h"
#include "SmsTextRules.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Every choice but the ones named.
BackupChoices AllBut(std::initializer_list<BackupChoice> left) {
    BackupChoices choices;
    choices.fill(true);
    for (BackupChoice choice : left) {
        choices[choice] = false;
    }
    return choices;
}

// The phone memory, then the calendar that the failing tests refuse, then the to-do list: enough
// to fail mid-way, with few storages to read.
BackupChoices AroundTheCalendar() {
    BackupChoices choices{};
    choices[kChoicePbMe] = true;
    choices[kChoiceCalendar] = true;
    choices[kChoiceTodo] = true;
    return choices;
}

std::string Bytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class BackupWorkTest : public EngineFixture {
protected:
    // As the page's worker: COM for the file coder, then the operation.
    int Run(const std::function<int()>& operation) {
        return RunOperation([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            const int result = operation();
            CoUninitialize();
            return result;
        });
    }
    int Backup(const BackupChoices& choices, const std::wstring& path) {
        return Run([&] { return BackupPhone(app_, choices, path); });
    }
    int Restore(const BackupChoices& choices, const std::wstring& path) {
        return Run([&] { return RestorePhone(app_, choices, path); });
    }
    BackupFileContents FileContents(const std::wstring& path) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        BackupFileContents contents =
            ReadBackupFile(path, app_.GetPhoneDatabase(), scratch_.File(L"document.xml"));
        CoUninitialize();
        return contents;
    }
    void EmptyPhone() { EmptyPhoneBut({}); }
    void EmptyPhoneBut(const std::vector<StorageIndex>& kept) {
        for (int storage = 0; storage < kStorageCount; ++storage) {
            if (std::find(kept.begin(), kept.end(), storage) == kept.end()) {
                phone_.Phone().Storage(storage).EraseAll();
            }
        }
    }
    void FailReadingCalendar() {
        phone_.Device().Responder().Faults().SetStatusAtRecord(kStorageCalendar, 1, 2);
    }
    bool TempDocumentLeft() const { return PathExists(CTavikApp::GetTempRecordFilePath()); }
    // The text ids of the messages the last operation showed in the progress window.
    std::vector<WPARAM> MessageIds() const {
        std::vector<WPARAM> ids;
        for (const JournalEntry& message : ProgressMessages(kWmProgressMessage)) {
            ids.push_back(message.wParam);
        }
        return ids;
    }
    // The last count of them, or all where there are fewer.
    std::vector<WPARAM> LastMessageIds(size_t count) const {
        const std::vector<WPARAM> ids = MessageIds();
        return {ids.end() - static_cast<std::ptrdiff_t>(std::min(count, ids.size())), ids.end()};
    }

    ScratchFolder scratch_;
    ScratchTempFolder temp_{scratch_.File(L"temp\\")};
};

TEST(BackupChoicesTest, EachChoiceStandsForItsStoragesInTheOrderOfTheTree) {
    EXPECT_EQ(ChosenStorages(AllBut({})),
              (std::vector<StorageIndex>{kStoragePbMe, kStoragePbSim1, kStoragePbSim2,
                                         kStorageSmsMe, kStorageSmsSim1, kStorageSmsSim2,
                                         kStorageChMissed, kStorageChReceived, kStorageChDialed,
                                         kStorageCalendar, kStorageTodo, kStorageNotepad}));
    BackupChoices two{};
    two[kChoiceCallHistory] = true;
    two[kChoicePbSim2] = true;
    EXPECT_EQ(ChosenStorages(two),
              (std::vector<StorageIndex>{kStoragePbSim2, kStorageChMissed, kStorageChReceived,
                                         kStorageChDialed}));
    EXPECT_TRUE(ChosenStorages(BackupChoices{}).empty());
}

TEST(BackupChoicesTest, TheProposedNameCarriesTheDay) {
    SYSTEMTIME day{};
    day.wYear = 2027;
    day.wMonth = 3;
    day.wDay = 9;
    EXPECT_EQ(DefaultBackupName(day), L"Backup_20270309.qzd");
}

// Every chosen storage, into a folder that did not exist yet; the file is complete and holds the
// phone's records, the record lists are empty again and no temporary document is left.
TEST_F(BackupWorkTest, ABackupHoldsEveryChosenStorageAndIsMarkedComplete) {
    const std::wstring path = scratch_.File(L"new\\folder\\Backup.qzd");
    ASSERT_EQ(Backup(AllBut({kChoiceSmsSim2}), path), 0);

    const BackupFileContents file = FileContents(path);
    ASSERT_EQ(file.decoded, 0);
    EXPECT_TRUE(file.complete);
    for (StorageIndex storage : ChosenStorages(AllBut({kChoiceSmsSim2}))) {
        EXPECT_EQ(file.storages.at(storage), PhoneRecords(phone_.Phone(), storage))
            << kStorages[storage].DataFileNode;
    }
    EXPECT_TRUE(file.storages.at(kStorageSmsSim2).empty()) << "not chosen";
    for (int storage = 0; storage < kStorageCount; ++storage) {
        EXPECT_TRUE(List(static_cast<StorageIndex>(storage)).empty());
    }
    EXPECT_FALSE(TempDocumentLeft());
}

// A backup that fails (the calendar cannot be read) leaves an earlier file as it was; where no
// file was, it leaves what it saved, marked incomplete. A folder that cannot be made fails first.
TEST_F(BackupWorkTest, AFailedBackupNeverReplacesAnEarlierFile) {
    FailReadingCalendar();
    const std::wstring earlier = scratch_.File(L"earlier.qzd");
    scratch_.Put(L"earlier.qzd", "an earlier backup");
    EXPECT_NE(Backup(AroundTheCalendar(), earlier), 0);
    EXPECT_EQ(Bytes(earlier), "an earlier backup");
    EXPECT_FALSE(TempDocumentLeft());

    const std::wstring fresh = scratch_.File(L"fresh.qzd");
    EXPECT_NE(Backup(AroundTheCalendar(), fresh), 0);
    const BackupFileContents partial = FileContents(fresh);
    ASSERT_EQ(partial.decoded, 0);
    EXPECT_FALSE(partial.complete);
    EXPECT_EQ(partial.storages.at(kStorageTodo), Records{}) << "after the failure";
    EXPECT_EQ(partial.storages.at(kStoragePbMe), PhoneRecords(phone_.Phone(), kStoragePbMe));

    scratch_.Put(L"file", "a file, no folder");
    EXPECT_EQ(Backup(AroundTheCalendar(), scratch_.File(L"file\\Backup.qzd")),
              kResultFileUnwritable);
    EXPECT_FALSE(TempDocumentLeft());
}

// A temporary folder that takes no file (here a file stands where its folder would be): the backup
// says so, naming the record document it could not write and the system's reason, and leaves the
// earlier file as it was.
TEST_F(BackupWorkTest, ATemporaryFolderThatTakesNoFileIsToldAndLeavesTheEarlierFile) {
    app_.SetTextLookup([](int id) { return L"text " + std::to_wstring(id) + L" %s | %s"; });
    scratch_.Put(L"file", "a file, no folder");
    const std::wstring earlier = scratch_.File(L"earlier.qzd");
    scratch_.Put(L"earlier.qzd", "an earlier backup");
    {
        const ScratchTempFolder unusable(scratch_.File(L"file\\temp\\"));
        EXPECT_EQ(Backup(AroundTheCalendar(), earlier), kResultFileUnwritable);
    }
    const std::wstring told =
        L"text 4144 " + scratch_.File(L"file\\temp\\TavikRecord.xml") + L" | ";
    ASSERT_EQ(progress_->messageTexts.size(), 1u);
    EXPECT_TRUE(progress_->messageTexts[0].starts_with(told)) << progress_->messageTexts[0];
    EXPECT_GT(progress_->messageTexts[0].size(), told.size()) << "the system's reason";
    EXPECT_EQ(Bytes(earlier), "an earlier backup");
}

// Backed up, emptied, restored with Overwrite: the phone holds what it held.
TEST_F(BackupWorkTest, ARestoreWritesTheFileBackWithTheWriteRuleAskedOnce) {
    const std::wstring path = scratch_.File(L"Backup.qzd");
    ASSERT_EQ(Backup(AllBut({}), path), 0);
    const CSimPhone before = phone_.Phone();
    EmptyPhone();
    app_.GetWritePrompt().Prompt.OfferRemember = 1;
    answers_ = {kAnswerOverwrite};
    rememberWriteRule_ = true;
    ASSERT_EQ(Restore(AllBut({}), path), 0);
    EXPECT_TRUE(answers_.empty());
    for (StorageIndex storage : ChosenStorages(AllBut({}))) {
        EXPECT_EQ(PhoneRecords(phone_.Phone(), storage), PhoneRecords(before, storage))
            << kStorages[storage].DataFileNode;
    }
    EXPECT_FALSE(TempDocumentLeft());
}

// The backup's phone held in the storage only records that the phone cannot take back: contacts
// with a name alone, locked messages, events and tasks without their text.
void MakeUnwritable(CSimStorage& storage, DataKind kind) {
    const std::map<int32_t, SimRecord> records = storage.Records();
    for (auto [index, record] : records) {
        if (kind == kDataKindPb) {
            record = {{1, record[1]}};
        } else if (kind == kDataKindSms) {
            record[kSmsFieldStatusFlag10] = L"1";
        } else {
            record.erase(1);
        }
        storage.Put(index, record);
    }
}

// A phone with SIM1 only: its own backup of every storage goes back onto it whole (SIM2 has
// nothing to write); the backup of a phone with SIM2 restores every other storage, and the run
// ends with an error that names the SIM2 storages left out. Phones that report the missing SIM
// as a storage without room and phones that refuse to select it meet the same. A storage of the
// backup none of whose records the phone can take is met alike: the write says what the records
// lack and erases nothing there, the run goes on, and its end names the storage as not restored.
TEST_F(BackupWorkTest, ARestoreGoesOnPastStoragesThePhoneLacksOrCanTakeNothingOf) {
    struct Case {
        const char* name;
        bool backupHasSim2;
        bool refusesSelection;
        std::vector<StorageIndex> unwritable;
        std::vector<WPARAM> whyNotWritten;
        int result;
        std::vector<WPARAM> leftOut;
    };
    const Case cases[] = {
        {"its own backup", false, false, {}, {}, 0, {}},
        {"its own backup, SIM2 refused", false, true, {}, {}, 0, {}},
        {"a backup with SIM2", true, false, {}, {}, kResultStoragesLeftOut,
         {kStrNotRestoredPbSim2, kStrNotRestoredSmsSim2}},
        {"a backup with SIM2, SIM2 refused", true, true, {}, {}, kResultStoragesLeftOut,
         {kStrNotRestoredPbSim2, kStrNotRestoredSmsSim2}},
        {"its own backup, SIM1 contacts without numbers",
         false,
         false,
         {kStoragePbSim1},
         {kStrNoContactWritable},
         kResultStoragesLeftOut,
         {kStrNotTakenPbSim1}},
        {"a backup with SIM2, locked SMS and tasks without text",
         true,
         false,
         {kStorageSmsMe, kStorageTodo},
         {kStrNoSmsWritable, kStrNoTaskWritable},
         kResultStoragesLeftOut,
         {kStrNotRestoredPbSim2, kStrNotTakenSmsMe, kStrNotRestoredSmsSim2, kStrNotTakenTodo}},
        {"its own backup, events without subject", false, false, {kStorageCalendar},
         {kStrNoEventWritable}, kResultStoragesLeftOut, {kStrNotTakenCalendar}},
    };
    const std::wstring path = scratch_.File(L"Backup.qzd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phone_.Phone() = BuildSamplePhone();
        phone_.Phone().SetSimPresent(2, c.backupHasSim2);
        phone_.Phone().SetRefusesAbsentSimSelection(c.refusesSelection);
        for (StorageIndex storage : c.unwritable) {
            MakeUnwritable(phone_.Phone().Storage(storage), kStorages[storage].Kind);
        }
        ASSERT_EQ(Backup(AllBut({}), path), 0);
        const CSimPhone before = phone_.Phone();
        phone_.Phone().SetSimPresent(2, false);
        // What the phone cannot take stays on it, so that the restore shows it erased nothing.
        EmptyPhoneBut(c.unwritable);
        app_.GetWritePrompt().Prompt.OfferRemember = 1;
        answers_ = {kAnswerOverwrite};
        rememberWriteRule_ = true;

        EXPECT_EQ(Restore(AllBut({}), path), c.result);

        for (StorageIndex storage : ChosenStorages(AllBut({kChoicePbSim2, kChoiceSmsSim2}))) {
            EXPECT_EQ(PhoneRecords(phone_.Phone(), storage), PhoneRecords(before, storage))
                << kStorages[storage].DataFileNode;
        }
        const std::vector<WPARAM> messages = MessageIds();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), kStrNoSim2), 2)
            << "the phone book's and the SMS' missing-storage messages";
        for (WPARAM why : c.whyNotWritten) {
            EXPECT_EQ(std::count(messages.begin(), messages.end(), why), 1)
                << "the write tells what the records lack: " << why;
        }
        EXPECT_EQ(LastMessageIds(c.leftOut.size()), c.leftOut) << "the end names what was left out";
        EXPECT_FALSE(TempDocumentLeft());
    }
}

// The backup of a phone with SIM2 restored onto one without: a calendar the phone then refuses,
// or the user's cancel at the SMS' write rule, ends the restore with its own failure, and the end
// still names the SIM2 storages met before it as not restored.
TEST_F(BackupWorkTest, ARestoreThatFailsLaterStillNamesTheStoragesItLeftOut) {
    struct Case {
        const char* name;
        bool calendarRefused;
        std::deque<int> answers;
        bool remembered;
        int result;
        std::vector<WPARAM> leftOut;
    };
    const Case cases[] = {
        {"the calendar refused",
         true,
         {kAnswerOverwrite},
         true,
         kResultPhoneAbort,
         {kStrNotRestoredPbSim2, kStrNotRestoredSmsSim2}},
        {"the SMS' write rule cancelled",
         false,
         {kAnswerOverwrite, kAnswerOverwrite, kAnswerWriteCancel},
         false,
         kResultAborted,
         {kStrNotRestoredPbSim2}},
    };
    const std::wstring path = scratch_.File(L"Backup.qzd");
    ASSERT_EQ(Backup(AllBut({}), path), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phone_.Phone() = BuildSamplePhone();
        phone_.Phone().SetSimPresent(2, false);
        EmptyPhone();
        phone_.Device().Responder().Faults().Clear();
        if (c.calendarRefused) {
            // The phone's abort at the calendar's first record, which the restore writes.
            phone_.Device().Responder().Faults().SetStatusAtRecord(kStorageCalendar, 1, 2);
        }
        app_.GetWritePrompt().Prompt.OfferRemember = c.remembered ? 1 : 0;
        answers_ = c.answers;
        rememberWriteRule_ = c.remembered;

        EXPECT_EQ(Restore(AllBut({}), path), c.result);

        EXPECT_TRUE(answers_.empty());
        EXPECT_EQ(LastMessageIds(c.leftOut.size()), c.leftOut) << "the end names what was left out";
        EXPECT_FALSE(TempDocumentLeft());
    }
}

// A file whose backup did not complete is restored only after the user agreed; No writes
// nothing. A file that is no data file writes nothing either; no temporary document is left.
TEST_F(BackupWorkTest, AnIncompleteFileIsRestoredOnlyWhenTheUserAgrees) {
    FailReadingCalendar();
    const std::wstring path = scratch_.File(L"partial.qzd");
    ASSERT_NE(Backup(AroundTheCalendar(), path), 0);
    phone_.Device().Responder().Faults().Clear();
    const Records memory = PhoneRecords(phone_.Phone(), kStoragePbMe);
    EmptyPhone();

    answers_ = {kAnswerNo};
    EXPECT_EQ(Restore(AroundTheCalendar(), path), kResultAborted);
    EXPECT_TRUE(PhoneRecords(phone_.Phone(), kStoragePbMe).empty());
    EXPECT_FALSE(TempDocumentLeft());

    answers_ = {kAnswerYes, kAnswerOverwrite};
    rememberWriteRule_ = true;
    app_.GetWritePrompt().Prompt.OfferRemember = 1;
    EXPECT_EQ(Restore(AroundTheCalendar(), path), 0);
    EXPECT_EQ(PhoneRecords(phone_.Phone(), kStoragePbMe), memory);
    EXPECT_FALSE(TempDocumentLeft());

    scratch_.Put(L"damaged.qzd", "not a data file");
    EXPECT_NE(Restore(AroundTheCalendar(), scratch_.File(L"damaged.qzd")), 0);
    EXPECT_FALSE(TempDocumentLeft());
}

} // namespace
