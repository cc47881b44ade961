// The editor window of Tavik.exe as a user meets it: the program started in the test prefix
// against the console phone simulator on a serial pair, driven from outside; what reached the
// phone is read from the simulator's contents file.
#include "CsvReadback.h"
#include "EditorProgramFixture.h"

namespace {

// One journey through the phone book: read everything, see it, change records in every way the
// page offers, write back and find the phone holding exactly that, keep a data file and a CSV
// file and get both back.
TEST_F(EditorProgramTest, PhoneBookJourney) {
    const CSimPhone original = PhoneContents(contentsFile_);
    editor_ = OpenEditor(IDC_MAIN_PHONEBOOK);
    ASSERT_NE(editor_, nullptr);
    EXPECT_FALSE(IsWindowVisible(main_));

    // The first opening with the phone connected offers to read everything; the question holds
    // the whole window, so that neither Exit nor another tab can leave it unanswered.
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"Load all contacts from mobile?");
    EXPECT_TRUE(IsDisabled(editor_));
    Click(Control(question, IDC_PROMPT_YES));
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const auto count = [&](int storage) { return original.Storage(storage).Used(); };
    EXPECT_EQ(Text(Part(IDC_PB_ME)), L"ME (" + std::to_wstring(count(kStoragePbMe)) + L")");
    EXPECT_EQ(Text(Part(IDC_PB_SIM1)), L"SIM1 (" + std::to_wstring(count(kStoragePbSim1)) + L")");
    EXPECT_EQ(Text(Part(IDC_PB_SIM2)), L"SIM2 (" + std::to_wstring(count(kStoragePbSim2)) + L")");
    HWND me = Part(IDC_PB_GRID_ME);
    SaveScreenshot(editor_, Screenshot(L"editor-phone-book.png"));
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), NamesAndNumbers(original.Storage(kStoragePbMe)));

    // A contact whose name fits a SIM copied from the phone memory and pasted into SIM1, then
    // SIM1's second name changed in place, its third number in the edit dialog, and a new
    // contact added.
    const Rows meRecords = NamesAndNumbers(original.Storage(kStoragePbMe));
    const int copiedRow = 18;
    ASSERT_EQ(meRecords[copiedRow - 1][0], L"Anna Svensson");
    FocusFirstCell(me);
    Down(me, copiedRow - 1);
    PickRecordMenuItem(me, ID_RECORD_COPY);
    ShowStorage(IDC_PB_SIM1);
    HWND sim1 = Part(IDC_PB_GRID_SIM1);
    FocusFirstCell(sim1);
    PickRecordMenuItem(sim1, ID_RECORD_PASTE);
    // The user sees the pasted contact counted and goes on with the keys where he was: the paste
    // leaves the keyboard in the grid.
    const std::wstring pastedCount = L"SIM1 (" + std::to_wstring(count(kStoragePbSim1) + 1) + L")";
    ASSERT_TRUE(WaitUntil([&] { return Text(Part(IDC_PB_SIM1)) == pastedCount; }, kWindowMs));
    ASSERT_TRUE(WaitForKeyboard(sim1, kWindowMs)) << "the paste took the keyboard from the grid";
    ToTopLeft(sim1);
    Down(sim1, 1);
    EditFocusCell(sim1, L"Mama Neu");
    PressKeyIn(sim1, VK_DOWN);
    PickRecordMenuItem(sim1, ID_RECORD_EDIT);
    FillEditDialog({L"", L"+49301234500"});
    PickRecordMenuItem(sim1, ID_RECORD_ADD);
    FillEditDialog({L"Neu Kontakt", L"+4917000000"});
    Rows expected = NamesAndNumbers(original.Storage(kStoragePbSim1));
    expected.insert(expected.begin(), meRecords[copiedRow - 1]);
    expected[1][0] = L"Mama Neu";
    expected[2][1] = L"+49301234500";
    expected.insert(expected.begin() + 2, {L"Neu Kontakt", L"+4917000000"});
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), expected);
    EXPECT_EQ(Text(Part(IDC_PB_SIM1)), L"SIM1 (" + std::to_wstring(expected.size()) + L")");

    // Written with Overwrite, the phone's SIM1 holds exactly the grid's records.
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_WRITE);
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    Click(Control(rule, IDC_PROMPT_OVERWRITE));
    FinishOperation();
    EXPECT_EQ(NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbSim1)), expected);

    // A data file keeps all three storages.
    const Rows before[] = {GridNamesAndNumbers(IDC_PB_ME), GridNamesAndNumbers(IDC_PB_SIM1),
                           GridNamesAndNumbers(IDC_PB_SIM2)};
    const std::filesystem::path dataFile = ScratchFile(L"contacts.qzd");
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_EXPORT);
    ChooseFile(dataFile, 1);
    FinishOperation();
    ASSERT_TRUE(std::filesystem::exists(dataFile));

    // SIM2 emptied: writing it asks whether to clear the phone's SIM2, and No keeps it.
    EmptyStorage(IDC_PB_SIM2);
    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_WRITE);
    question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"No Phone Book SIM2 data.\r\nClear data in Mobile?");
    Click(Control(question, IDC_PROMPT_NO));
    // Nothing is written, so no progress shows.
    WaitUntilIdle();
    EXPECT_EQ(PhoneContents(contentsFile_).Storage(kStoragePbSim2).Used(), count(kStoragePbSim2));

    // The data file brings all three storages back as they were, each emptied first.
    EmptyStorage(IDC_PB_ME);
    EmptyStorage(IDC_PB_SIM1);
    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_IMPORT);
    ChooseFile(dataFile, 1);
    FinishOperation();
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), before[0]);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), before[1]);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM2), before[2]);

    // A CSV file holds the shown storage only, and gives it back.
    ShowStorage(IDC_PB_SIM1);
    const std::filesystem::path csvFile = ScratchFile(L"sim1.csv");
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_EXPORT);
    ChooseFile(csvFile, 2);
    FinishOperation();
    CsvReadback_s csv;
    std::string error;
    ASSERT_TRUE(ReadBackCsv(csvFile, csv, error)) << error;
    EXPECT_EQ(csv.header, (std::vector<std::wstring>{L"Name", L"Mobile"}));
    EXPECT_EQ(csv.rows, before[1]) << "SIM1's names and numbers";
    EmptyStorage(IDC_PB_SIM1);
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_IMPORT);
    ChooseFile(csvFile, 2);
    FinishOperation();
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), before[1]);

    CloseEditor();
    std::error_code ignored;
    std::filesystem::remove(dataFile, ignored);
    std::filesystem::remove(csvFile, ignored);
}

// What the organizer's grids show of each appointment and task: its texts, dates and times,
// in the day/month/year order the phone also keeps.
const std::vector<ShownField_s> kCalendarFields = {
    {L"Subject", 1},  {L"Location", 2}, {L"Start Date", 4},  {L"Start Time", 5},
    {L"End Date", 6}, {L"End Time", 7}, {L"Description", 9},
};
const std::vector<ShownField_s> kToDoFields = {{L"Subject", 1}, {L"Due Date", 2}, {L"Due Time", 3}};

// The organizer opens on the calendar beside the to-do list; each reads its records and shows
// them as the phone holds them.
TEST_F(EditorProgramTest, OrganizerShowsCalendarAndToDoList) {
    editor_ = OpenEditor(IDC_MAIN_ORGANIZER);
    ASSERT_NE(editor_, nullptr);
    RunToolBarCommand(IDC_ORGANIZER_GRID, ID_CLD_READ);
    FinishOperation();
    const CSimPhone phone = PhoneContents(contentsFile_);
    HWND calendar = Part(IDC_ORGANIZER_GRID);
    // The picture first: copying selects every row.
    SaveScreenshot(editor_, Screenshot(L"editor-calendar.png"));
    EXPECT_EQ(ShownFields(CopyAll(calendar), kCalendarFields),
              StoredFields(phone.Storage(kStorageCalendar), kCalendarFields));

    HWND tabs = Control(editor_, IDC_EDITOR_TABS);
    ASSERT_TRUE(ClickTab(tabs, 1));
    HWND todo = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            todo = GetDlgItem(FindWindowExW(tabs, GetParent(calendar), kDialogClass, nullptr),
                              IDC_ORGANIZER_GRID);
            return todo && IsShown(todo);
        },
        kWindowMs));
    ASSERT_TRUE(ClickToolBarButton(Control(GetParent(todo), IDC_EDITOR_TOOLBAR), ID_TDL_READ));
    FinishOperation();
    SaveScreenshot(editor_, Screenshot(L"editor-to-do.png"));
    EXPECT_EQ(ShownFields(CopyAll(todo), kToDoFields),
              StoredFields(phone.Storage(kStorageTodo), kToDoFields));
    EXPECT_EQ(TabCount(tabs), 2) << "this phone has no notepad";
    CloseEditor();
}

// The write rule is asked, and the user aborts the write from the progress window instead of
// answering: the question closes by itself, nothing is written, and the window can be closed.
TEST_F(EditorProgramTest, AQuestionOfAnAbortedWriteClosesByItself) {
    const CSimPhone original = PhoneContents(contentsFile_);
    OpenPhoneBook(IDC_PROMPT_YES);
    ASSERT_NE(editor_, nullptr);
    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_WRITE);
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(IsDisabled(editor_)) << "the question holds the editor window";
    HWND progress = FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
    ASSERT_NE(progress, nullptr);
    // The progress window offers Abort once it has shown the operation's start, which the
    // question may come before.
    HWND abort = Control(progress, IDC_PROGRESS_ABORT);
    ASSERT_TRUE(WaitUntil([&] { return IsShown(abort) && IsEnabled(abort); }, kWindowMs))
        << "Abort is not offered while the question waits";
    Click(abort);
    HWND warning = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(warning, nullptr);
    AnswerMessageBox(warning, L"Warning!! Abort process could make data lost.", IDYES);

    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(rule); }, kWindowMs))
        << "the question stayed after its write was aborted";
    EXPECT_NE(FinishOperation().find(L"Process Error"), std::wstring::npos);
    EXPECT_EQ(NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbMe)),
              NamesAndNumbers(original.Storage(kStoragePbMe)));
    HWND exit = Control(editor_, IDOK);
    ASSERT_TRUE(IsEnabled(exit));
    Click(exit);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor_) && IsWindowVisible(main_); },
                          kWindowMs));
}

// A slow phone: a read is aborted from the progress window and keeps what it read; then the
// phone is pulled while a write runs, which ends it with a clear message, and the window and its
// records stay.
class SlowPhoneEditorTest : public EditorProgramTest {
protected:
    SlowPhoneEditorTest() : EditorProgramTest({L"--delay", L"150:AT+WCUSTC=\"PB\""}) {}

    void PullThePhone() {
        const std::wstring device = L"VID_1F9E&PID_0A01\\TavikEditorTest";
        AddUsbDevice(device, phone_.PortName());
        NotifyDeviceChange(main_, DBT_DEVICEREMOVECOMPLETE, device);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kUsbDevicesKey) + L"\\" + device).c_str());
    }
};

TEST_F(SlowPhoneEditorTest, AbortedReadAndPulledPhoneKeepTheRecords) {
    OpenPhoneBook(IDC_PROMPT_NO);
    ASSERT_NE(editor_, nullptr);

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_READ);
    WaitForProgress();
    HWND progress = FindTopWindow(program_.Id(), kDialogClass, L"Process Status");
    ASSERT_NE(progress, nullptr);
    Click(Control(progress, IDC_PROGRESS_ABORT));
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    AnswerMessageBox(box, L"Warning!! Abort process could make data lost.", IDYES);
    EXPECT_NE(FinishOperation().find(L"Process Error"), std::wstring::npos);
    const std::wstring partly = Text(Part(IDC_PB_ME));
    EXPECT_NE(partly, L"ME (0)");
    EXPECT_NE(partly, L"ME (" + std::to_wstring(PhoneContents(contentsFile_)
                                                    .Storage(kStoragePbMe)
                                                    .Used()) +
                          L")");

    HWND toolBar = ToolBarOf(IDC_PB_GRID_ME);
    ASSERT_TRUE(ClickToolBarButton(toolBar, ID_PB_WRITE));
    HWND rule = WaitForWindow(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    Click(Control(rule, IDC_PROMPT_APPEND));
    WaitForProgress();
    PullThePhone();
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Mobile USB connection lost"), std::wstring::npos);
    EXPECT_EQ(Text(Part(IDC_PB_ME)), partly) << "the records on screen stay";
    EXPECT_TRUE(IsToolBarButtonDisabled(toolBar, ID_PB_READ)) << "no phone";
    EXPECT_TRUE(IsToolBarButtonEnabled(toolBar, ID_PB_IMPORT)) << "the window is usable";
    EXPECT_TRUE(IsEnabled(Control(editor_, IDOK)));
    SaveScreenshot(editor_, Screenshot(L"editor-phone-pulled.png"));
    CloseEditor();
}

} // namespace
