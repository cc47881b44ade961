// The journey of a user who backs up the whole phone, finds it empty one day, and restores the
// backup: afterwards the phone holds every storage as it did.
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
        phone_.Restart(WithContentsOut({}, contentsFile_), emptiedPhone_.wstring());
        ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
        StartConnected();
    }

    const std::filesystem::path backupFile_ = ScratchFile(L"journey-backup.qzd");
    const std::filesystem::path emptiedPhone_ = ScratchFile(L"emptied-phone.xml");
};

TEST_F(BackupJourney, RestoresEveryStorageOfTheWholePhoneAfterItWasEmptied) {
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
    for (StorageIndex storage : kBackedUpStorages) {
        EXPECT_EQ(PhoneRecords(restored, storage), PhoneRecords(original, storage))
            << kStorages[storage].DataFileNode;
    }
    CloseToMain(page);
}

} // namespace
