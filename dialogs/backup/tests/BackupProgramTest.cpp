// The backup and restore page in Tavik.exe as a user meets it: the program started in the test
// prefix against the console phone simulator on a serial pair, driven from outside; the data file
// it writes is decoded here and compared with what the simulator holds.
#include "BackupFileContents.h"
#include "BackupPageDriver.h"
#include "BackupWork.h"
#include "EngineHarness.h"
#include "PhoneContents.h"
#include "ProgramFixture.h"
#include "ScratchTempFolder.h"
#include "SimContents.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace uidriver;

namespace {

// The tree's items on a phone of the program's phone type: two groups of ME, SIM1 and SIM2,
// then calendar and to-do list, at these positions.
constexpr size_t kPhoneBookItem = 0;
constexpr size_t kPbSim2Item = 3;
constexpr size_t kSmsItem = 4;
constexpr size_t kItemCount = 10;

// The files of this test, in a folder of its own that is also the program's temporary folder.
const std::wstring kScratch =
    GetTempDir() + L"tavik-backup-" + std::to_wstring(GetCurrentProcessId()) + L"\\";

std::filesystem::path BackupFile(const std::wstring& name) {
    return std::filesystem::path(kScratch) / name;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}


BackupFileContents DecodedBackup(const std::filesystem::path& file) {
    return ReadDataFileWithPlainDatabase(file.wstring(), PHONESIM_DATABASE,
                                         BackupFile(L"document.xml").wstring());
}

// A backup of the sample phone's storages that the program offers, made by the page's own
// operation in this process over the simulated phone.
void BackUpSamplePhone(const std::wstring& path) {
    SimulatedPhone phone(BuildSamplePhone());
    CEngineHarness engine(phone.Factory());
    engine.Wire();
    BackupChoices everything;
    everything.fill(true);
    everything[kChoiceCallHistory] = false;
    everything[kChoiceNotepad] = false;
    const int result = engine.RunOperation([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int backedUp = BackupPhone(engine.app_, everything, path);
        CoUninitialize();
        return backedUp;
    });
    EXPECT_EQ(result, 0);
}

// A contents file of the sample phone emptied: its storages keep their room, and hold nothing.
std::wstring WriteEmptiedPhone(const std::filesystem::path& file) {
    SaveEmptiedPhone(BuildSamplePhone(), file);
    return file.wstring();
}

class BackupProgramTest : public ProgramFixture {
protected:
    explicit BackupProgramTest(const std::vector<std::wstring>& simulatorOptions = {},
                               const std::wstring& phoneContents = PHONESIM_SAMPLE)
        : ProgramFixture(simulatorOptions, phoneContents) {}

    void SetUp() override {
        ProgramFixture::SetUp();
        std::filesystem::create_directories(BackupFile(L"out"));
        StartConnected();
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(kScratch, ignored);
    }

    HWND OpenPage(int button, const wchar_t* title) {
        Click(Control(main_, button));
        HWND page = WaitForWindow(title);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void ClosePage(HWND page) {
        ClickCloseBox(page);
        EXPECT_TRUE(
            WaitUntil([&] { return !IsWindow(page) && IsWindowVisible(main_); }, kWindowMs));
    }

    ScratchTempFolder temp_{kScratch};
};

// Any progress window of the program, shown or not.
bool HasProgressWindow(DWORD processId) {
    for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", L"Process Status"); window;
         window = FindWindowExW(nullptr, window, L"#32770", L"Process Status")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            return true;
        }
    }
    return false;
}

// Whether the screen shows the window's caption in the colours of the active window's: the
// caption runs from one colour to another, those of an inactive window are others.
bool CaptionShownActive(HWND window) {
    WINDOWINFO info{};
    info.cbSize = sizeof(info);
    if (!GetWindowInfo(window, &info)) {
        return false;
    }
    const POINT middle{(info.rcWindow.left + info.rcWindow.right) / 2,
                       info.rcWindow.top + static_cast<LONG>(info.cyWindowBorders) +
                           GetSystemMetrics(SM_CYCAPTION) / 2};
    HDC screen = GetDC(nullptr);
    const COLORREF shown = GetPixel(screen, middle.x, middle.y);
    ReleaseDC(nullptr, screen);
    const auto distance = [shown](int colourIndex) {
        const COLORREF colour = GetSysColor(colourIndex);
        return std::abs(GetRValue(shown) - GetRValue(colour)) +
               std::abs(GetGValue(shown) - GetGValue(colour)) +
               std::abs(GetBValue(shown) - GetBValue(colour));
    };
    return std::min(distance(COLOR_ACTIVECAPTION), distance(COLOR_GRADIENTACTIVECAPTION)) <
           std::min(distance(COLOR_INACTIVECAPTION), distance(COLOR_GRADIENTINACTIVECAPTION));
}

// The storages of the phone type, all ticked; a parent unticks and ticks its children; the backup
// of what stays ticked (all but the phone book's SIM2) holds those storages as
// the phone has them and is marked complete.
TEST_F(BackupProgramTest, BacksUpTheTickedStoragesIntoOneCompleteFile) {
    HWND page = OpenPage(IDC_MAIN_BACKUP, L"Backup");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsHidden(Control(page, IDC_BACKUP_RESTORE)));
    EXPECT_TRUE(IsHidden(Control(page, IDC_BACKUP_FILE_NAME)));
    HWND tree = StorageTree(page);
    const std::vector<TreeItemState> items = TreeItems(tree);
    ASSERT_EQ(items.size(), kItemCount);
    EXPECT_EQ(items[kPhoneBookItem].depth, 0);
    EXPECT_EQ(items[kPbSim2Item].depth, 1);
    EXPECT_EQ(TickedItems(tree), std::vector<bool>(kItemCount, true));
    SaveScreenshot(page, Screenshot(L"backup-page.png"));

    ASSERT_TRUE(ClickTreeCheckBox(tree, items[kSmsItem].item));
    std::vector<bool> ticked(kItemCount, true);
    for (size_t i = kSmsItem; i < kSmsItem + 4; ++i) {
        ticked[i] = false;
    }
    EXPECT_TRUE(WaitUntil([&] { return TickedItems(tree) == ticked; }, kWindowMs));
    ASSERT_TRUE(ClickTreeCheckBox(tree, items[kPbSim2Item].item));
    ticked[kPbSim2Item] = false;
    EXPECT_TRUE(WaitUntil([&] { return TickedItems(tree) == ticked; }, kWindowMs));
    ASSERT_TRUE(ClickTreeCheckBox(tree, items[kSmsItem].item));
    for (size_t i = kSmsItem; i < kSmsItem + 4; ++i) {
        ticked[i] = true;
    }
    EXPECT_TRUE(WaitUntil([&] { return TickedItems(tree) == ticked; }, kWindowMs));

    // The file dialog cancelled: nothing starts, and the page is ready for the next backup.
    HWND backupButton = Control(page, IDC_BACKUP_BACKUP);
    Click(backupButton);
    HWND dialog = WaitForFileDialog(program_.Id(), kWindowMs);
    ASSERT_NE(dialog, nullptr);
    // It comes up as the window the user works in, though a thread of its own shows it.
    EXPECT_TRUE(WaitUntil([&] { return CaptionShownActive(dialog); }, kWindowMs))
        << "the save dialog is drawn as a window in the background";
    SaveScreenshot(dialog, Screenshot(L"backup-save-dialog.png"));
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) && IsEnabled(backupButton); }, kWindowMs));
    EXPECT_TRUE(
        WaitUntil([&] { return GetForegroundWindow() == GetAncestor(page, GA_ROOT); }, kWindowMs))
        << "the program's window did not get the activation back from the save dialog";
    EXPECT_FALSE(HasProgressWindow(program_.Id())) << "made for the backup that did not start";

    const std::filesystem::path file = BackupFile(L"out") / L"Backup_test.qzd";
    StartBackup(program_.Id(), page, file);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);

    const BackupFileContents backup = DecodedBackup(file);
    ASSERT_EQ(backup.decoded, 0);
    EXPECT_TRUE(backup.complete);
    const CSimPhone phone = BuildSamplePhone();
    for (StorageIndex storage : {kStoragePbMe, kStoragePbSim1, kStorageSmsMe, kStorageSmsSim1,
                                 kStorageSmsSim2, kStorageCalendar, kStorageTodo}) {
        EXPECT_EQ(backup.storages.at(storage), PhoneRecords(phone, storage))
            << kStorages[storage].DataFileNode;
    }
    EXPECT_TRUE(backup.storages.at(kStoragePbSim2).empty()) << "unticked";
    ClosePage(page);
}

// The phone refuses to give the first calendar entry: the backup fails mid-way, says so, and the
// file chosen keeps the earlier backup it held.
class FailingBackupProgramTest : public BackupProgramTest {
protected:
    FailingBackupProgramTest() : BackupProgramTest({L"--status", L"CLD:1:2"}) {}
};

TEST_F(FailingBackupProgramTest, KeepsTheEarlierFileWhenTheBackupFails) {
    const std::filesystem::path file = BackupFile(L"out") / L"Backup.qzd";
    std::ofstream(file, std::ios::binary) << "the earlier backup";
    HWND page = OpenPage(IDC_MAIN_BACKUP, L"Backup");
    ASSERT_NE(page, nullptr);
    StartBackup(program_.Id(), page, file);
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Process Error"), std::wstring::npos)
        << std::string(log.begin(), log.end());
    EXPECT_EQ(Bytes(file), "the earlier backup");
    ClosePage(page);
}

// The phone emptied: the sample phone's backup chosen with Select and restored with Overwrite,
// asked once for every storage, gives the phone back what it held.
class RestoreProgramTest : public BackupProgramTest {
protected:
    explicit RestoreProgramTest(const std::vector<std::wstring>& simulatorOptions = {})
        : BackupProgramTest(WithContentsOut(simulatorOptions, BackupFile(L"phone-out.xml")),
                            WriteEmptiedPhone(BackupFile(L"phone-in.xml"))) {}

    // The phone's storages as the simulator last wrote them out.
    CSimPhone RestoredPhone() {
        CSimPhone restored = BuildEmptyShippedPhone();
        std::wstring error;
        EXPECT_TRUE(LoadSimContents(BackupFile(L"phone-out.xml").wstring(), restored, error))
            << std::string(error.begin(), error.end());
        return restored;
    }
};

TEST_F(RestoreProgramTest, RestoresTheBackupIntoAnEmptiedPhone) {
    const std::filesystem::path file = BackupFile(L"out") / L"Backup_sample.qzd";
    BackUpSamplePhone(file.wstring());
    HWND page = OpenPage(IDC_MAIN_RESTORE, L"Restore");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsHidden(Control(page, IDC_BACKUP_BACKUP)));
    EXPECT_TRUE(IsDisabled(Control(page, IDC_BACKUP_RESTORE))) << "no file chosen yet";
    ChooseBackupFile(program_.Id(), page, file);
    HWND restore = Control(page, IDC_BACKUP_RESTORE);
    EXPECT_EQ(Text(Control(page, IDC_BACKUP_FILE_NAME)), L"Backup_sample.qzd");
    SaveScreenshot(page, Screenshot(L"restore-page.png"));

    Click(restore);
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    SaveScreenshot(rule, Screenshot(L"restore-write-rule.png"));
    AnswerWriteRuleForAll(rule, IDC_PROMPT_OVERWRITE);
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Process Success"), std::wstring::npos)
        << std::string(log.begin(), log.end());

    const CSimPhone restored = RestoredPhone();
    const CSimPhone sample = BuildSamplePhone();
    for (StorageIndex storage :
         {kStoragePbMe, kStoragePbSim1, kStoragePbSim2, kStorageSmsMe, kStorageSmsSim1,
          kStorageSmsSim2, kStorageCalendar, kStorageTodo}) {
        EXPECT_EQ(PhoneRecords(restored, storage), PhoneRecords(sample, storage))
            << kStorages[storage].DataFileNode;
    }
    ClosePage(page);
}

// The sample phone's backup restored onto a phone without SIM2: the user overwrites the phone
// book's ME and SIM1, each asked in turn, and cancels at the SMS' ME. The phone book's SIM2,
// passed over on the way, is named as not restored, and the restore ends as an error.
class RestoreWithoutSim2ProgramTest : public RestoreProgramTest {
protected:
    RestoreWithoutSim2ProgramTest() : RestoreProgramTest({L"--no-sim", L"2"}) {}
};

TEST_F(RestoreWithoutSim2ProgramTest, NamesWhatItLeftOutAlsoWhenTheUserCancelsLater) {
    const std::filesystem::path file = BackupFile(L"out") / L"Backup_sample.qzd";
    BackUpSamplePhone(file.wstring());
    HWND page = OpenPage(IDC_MAIN_RESTORE, L"Restore");
    ASSERT_NE(page, nullptr);
    ChooseBackupFile(program_.Id(), page, file);
    Click(Control(page, IDC_BACKUP_RESTORE));
    // SIM2, missing, asks nothing; Escape cancels.
    for (int answer : {IDC_PROMPT_OVERWRITE, IDC_PROMPT_OVERWRITE, IDCANCEL}) {
        HWND rule = WaitForWindow(L"Write data to Mobile");
        ASSERT_NE(rule, nullptr);
        if (answer == IDCANCEL) {
            PressKeyIn(rule, VK_ESCAPE);
        } else {
            Click(Control(rule, answer));
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(rule); }, kWindowMs));
    }
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"The backup's SIM2 phone book was not restored: this phone has no SIM2."),
              std::wstring::npos)
        << std::string(log.begin(), log.end());
    EXPECT_NE(log.find(L"Process Error"), std::wstring::npos);

    const CSimPhone restored = RestoredPhone();
    const CSimPhone sample = BuildSamplePhone();
    for (StorageIndex storage : {kStoragePbMe, kStoragePbSim1}) {
        EXPECT_EQ(PhoneRecords(restored, storage), PhoneRecords(sample, storage))
            << kStorages[storage].DataFileNode;
    }
    EXPECT_TRUE(PhoneRecords(restored, kStorageSmsMe).empty()) << "cancelled";
    ClosePage(page);
}

} // namespace
