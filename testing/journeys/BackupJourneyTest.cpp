// The journey of a user who backs up the whole phone, finds it empty one day, and restores the
// backup: afterwards the phone holds every storage as it did; a phone with SIM1 only every
// storage but SIM2's.
#include "BackupFileContents.h"
#include "BackupPageDriver.h"
#include "JourneyFixture.h"

namespace {

// What a backup of the whole phone holds: the phone book's and the messages' storages, the
// calendar and the to-do list.
constexpr StorageIndex kBackedUpStorages[] = {kStoragePbMe,     kStoragePbSim1,  kStoragePbSim2,
                                              kStorageSmsMe,    kStorageSmsSim1, kStorageSmsSim2,
                                              kStorageCalendar, kStorageTodo};

class BackupJourney : public JourneyTest {
protected:
    explicit BackupJourney(std::vector<std::wstring> phoneOptions = {})
        : JourneyTest(phoneOptions), phoneOptions_(std::move(phoneOptions)) {}

    void TearDown() override {
        JourneyTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(backupFile_, ignored);
        std::filesystem::remove(emptiedPhone_, ignored);
    }

    // The phone comes back from a reset with nothing on it, the program closed meanwhile.
    void EmptyThePhone(const CSimPhone& phone) {
        CloseProgram();
        SaveEmptiedPhone(phone, emptiedPhone_);
        phone_.Restart(WithContentsOut(phoneOptions_, contentsFile_), emptiedPhone_.wstring());
        ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
        StartConnected();
    }

    // The whole phone backed up with every storage ticked, the phone emptied, the backup
    // restored with Overwrite: the restore succeeds and gives back the storages named.
    void BackUpEmptyAndRestore(const std::vector<StorageIndex>& comeBack) {
        const CSimPhone original = PhoneContents(contentsFile_);
        HWND page = OpenFromMain(IDC_MAIN_BACKUP, L"Backup");
        ASSERT_NE(page, nullptr);
        const std::vector<bool> ticked = TickedItems(StorageTree(page));
        EXPECT_FALSE(ticked.empty());
        EXPECT_EQ(ticked, std::vector<bool>(ticked.size(), true)) << "every storage is backed up";
        StartBackup(program_.Id(), page, backupFile_);
        EXPECT_NE(ProgramFixture::FinishOperation().find(L"Process Success"), std::wstring::npos);
        CloseToMain(page);

        EmptyThePhone(original);
        ASSERT_FALSE(HasFatalFailure());
        const CSimPhone emptied = PhoneContents(contentsFile_);
        for (StorageIndex storage : kBackedUpStorages) {
            ASSERT_TRUE(emptied.Storage(storage).Records().empty()) << storage;
        }

        page = OpenFromMain(IDC_MAIN_RESTORE, L"Restore");
        ASSERT_NE(page, nullptr);
        ChooseBackupFile(program_.Id(), page, backupFile_);
        EXPECT_EQ(Text(Control(page, IDC_BACKUP_FILE_NAME)), backupFile_.filename().wstring());
        Click(Control(page, IDC_BACKUP_RESTORE));
        HWND rule = WaitForWindow(L"Write data to Mobile");
        ASSERT_NE(rule, nullptr);
        AnswerWriteRuleForAll(rule, IDC_PROMPT_OVERWRITE);
        const std::wstring log = ProgramFixture::FinishOperation(L"journey-backup.png");
        EXPECT_NE(log.find(L"Process Success"), std::wstring::npos) << testing::PrintToString(log);

        const CSimPhone restored = PhoneContents(contentsFile_);
        for (StorageIndex storage : comeBack) {
            EXPECT_EQ(PhoneRecords(restored, storage), PhoneRecords(original, storage))
                << kStorages[storage].DataFileNode;
        }
        CloseToMain(page);
    }

    const std::vector<std::wstring> phoneOptions_;
    const std::filesystem::path backupFile_ = ScratchFile(L"journey-backup.qzd");
    const std::filesystem::path emptiedPhone_ = ScratchFile(L"emptied-phone.xml");
};

TEST_F(BackupJourney, RestoresEveryStorageOfTheWholePhoneAfterItWasEmptied) {
    BackUpEmptyAndRestore({std::begin(kBackedUpStorages), std::end(kBackedUpStorages)});
}

// The common phone, with SIM1 only: its own backup goes back onto it, every storage but SIM2's.
class SimOneOnlyBackupJourney : public BackupJourney {
protected:
    SimOneOnlyBackupJourney() : BackupJourney({L"--no-sim", L"2"}) {}
};

TEST_F(SimOneOnlyBackupJourney, RestoresEveryStorageButSim2AfterThePhoneWasEmptied) {
    std::vector<StorageIndex> comeBack;
    for (StorageIndex storage : kBackedUpStorages) {
        if (storage != kStoragePbSim2 && storage != kStorageSmsSim2) {
            comeBack.push_back(storage);
        }
    }
    BackUpEmptyAndRestore(comeBack);
}

} // namespace
