// The editor window of Tavik.exe as a user meets it: the program started in the test prefix
// against the console phone simulator on a serial pair, driven from outside; what reached the
// phone is read from the simulator's contents file.
#include "EditorIds.h"
#include "PhoneOnSerialPair.h"
#include "RecordMenu.h"
#include "Resource.h"
#include "SimContents.h"
#include "SimDatabase.h"
#include "ToolBars.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

constexpr DWORD kWindowMs = 15000;
constexpr DWORD kConnectMs = 20000;
constexpr DWORD kOperationMs = 60000;
const std::wstring kProgram = TAVIK_DIST_DIR L"\\Tavik.exe";
constexpr wchar_t kDialogClass[] = L"#32770";
// The grid's own command: select every cell.
constexpr UINT kGridSelectAll = 0xE12A;
// The grid's in-place editor is its child with this id.
constexpr int kInPlaceEditorId = 8;
constexpr int kEditDataGrid = 1049;
// Where a grid's first data row is, whatever the font: below the title row.
constexpr int kFirstRowY = 28;
// The first data column of a record grid: right of the row numbers.
constexpr int kFirstColumnX = 40;

using Rows = std::vector<std::vector<std::wstring>>;

std::wstring Screenshot(const wchar_t* name) {
    return std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" + name;
}

std::filesystem::path ScratchFile(const std::wstring& name) {
    return std::filesystem::temp_directory_path() /
           (L"tavik-editor-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name);
}

// The phone as the simulator last wrote it.
CSimPhone PhoneContents(const std::filesystem::path& file) {
    CSimPhone phone;
    std::wstring error;
    EXPECT_EQ(LoadSimDatabase(PHONESIM_DATABASE, phone, error), 0);
    EXPECT_TRUE(LoadSimContents(file.wstring(), phone, error))
        << std::string(error.begin(), error.end());
    return phone;
}

// Name and number of each record of a phone-book storage, in index order.
Rows NamesAndNumbers(const CSimStorage& storage) {
    Rows rows;
    for (const auto& [index, record] : storage.Records()) {
        const auto text = [&record](int field) {
            auto found = record.find(field);
            return found == record.end() ? std::wstring() : found->second;
        };
        rows.push_back({text(1), text(2)});
    }
    return rows;
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::wstring::npos;
         start = end + separator.size()) {
        pieces.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

// Empties the clipboard, so that what the program copies next is told from what was there.
void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

class EditorProgramTest : public testing::Test {
protected:
    explicit EditorProgramTest(std::vector<std::wstring> options = {})
        : contentsFile_(ScratchFile(L"phone.xml")),
          phone_(WithContentsOut(std::move(options), contentsFile_)) {}

    void SetUp() override {
        ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem();
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
        phone_.RegisterAsPhoneModem();
        ASSERT_TRUE(program_.Start(kProgram));
        main_ = WaitForTopWindow(program_.Id(), kDialogClass, L"Tavik", kWindowMs);
        ASSERT_NE(main_, nullptr);
        const std::wstring connected = L"CONNECT to COM" + std::to_wstring(phone_.PortNumber());
        ASSERT_TRUE(WaitUntil(
            [&] { return StatusBarText(Control(main_, IDC_MAIN_STATUSBAR), 1) == connected; },
            kConnectMs));
    }
    void TearDown() override {
        if (program_.IsRunning() && main_ != nullptr) {
            PostMessageW(main_, WM_CLOSE, 0, 0);
            program_.WaitForExit(kWindowMs);
        }
        std::error_code ignored;
        std::filesystem::remove(contentsFile_, ignored);
    }

    static std::vector<std::wstring> WithContentsOut(std::vector<std::wstring> options,
                                                     const std::filesystem::path& file) {
        options.insert(options.end(), {L"--contents-out", file.wstring()});
        return options;
    }

    // ---- windows ------------------------------------------------------------------------

    HWND OpenEditor(int mainButton) {
        Click(Control(main_, mainButton));
        HWND editor = WaitForTopWindow(program_.Id(), kDialogClass, L"Phone Editor", kWindowMs);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // The control of a page of the editor window.
    HWND Part(int id) { return Descendant(editor_, id); }
    HWND ToolBarOf(int gridId) { return Control(GetParent(Part(gridId)), IDC_EDITOR_TOOLBAR); }
    HWND WaitForDialog(const wchar_t* caption) {
        return WaitForTopWindow(program_.Id(), kDialogClass, caption, kWindowMs);
    }
    // The question dialog's text.
    std::wstring QuestionText(HWND question) { return Text(Control(question, IDC_PROMPT_TEXT)); }

    // Waits for the end of the operation in the progress window, closes the window and returns
    // its log.
    std::wstring FinishOperation() {
        HWND progress = nullptr;
        EXPECT_TRUE(WaitUntil(
            [&] {
                progress = FindTopWindow(program_.Id(), kDialogClass, L"Process Status");
                return progress && IsEnabled(Control(progress, IDOK));
            },
            kOperationMs));
        if (progress == nullptr) {
            return L"";
        }
        const std::wstring log = Text(Control(progress, IDC_PROGRESS_LOG));
        Click(Control(progress, IDOK));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(progress); }, kWindowMs));
        WaitUntilIdle();
        return log;
    }
    // The pages have heard the end of their workers: Exit is offered again.
    void WaitUntilIdle() {
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor_, IDOK)); }, kOperationMs));
    }
    void RunToolBarCommand(int gridId, int command) {
        ASSERT_TRUE(ClickToolBarButton(ToolBarOf(gridId), command)) << command;
    }
    void ChooseFile(const std::filesystem::path& path, int filterIndex) {
        HWND dialog = WaitForFileDialog(program_.Id(), kWindowMs);
        ASSERT_NE(dialog, nullptr);
        AnswerFileDialog(dialog, path.wstring(), filterIndex);
    }

    // ---- the grids ------------------------------------------------------------------------

    void ShowStorage(int button) {
        Click(Part(button));
        HWND grid = Part(IDC_PB_GRID_ME + (button - IDC_PB_ME));
        ASSERT_TRUE(WaitUntil([&] { return IsShown(grid); }, kWindowMs));
    }
    // A page's grid has the keyboard, its focus on the first data cell: a click into the first
    // data row (just below the title row), then to the top left as the keys go. A grid that has
    // the keyboard already is not clicked: a click on its focus cell would open that cell's
    // editor.
    void FocusFirstCell(HWND grid) {
        if (FocusOf(grid) != grid) {
            PostClick(grid, {kFirstColumnX, kFirstRowY});
        }
        ToTopLeft(grid);
    }
    // A new dialog's grid: a click into its first data row at x, then to the top left.
    void ClickFirstRow(HWND grid, int x) {
        PostClick(grid, {x, kFirstRowY});
        ToTopLeft(grid);
    }
    void ToTopLeft(HWND grid) {
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(grid) == grid; }, kWindowMs));
        for (WORD key : {VK_PRIOR, VK_PRIOR, VK_PRIOR, VK_HOME}) {
            PressKeyIn(grid, key);
        }
    }
    void Down(HWND grid, int rows) {
        for (int i = 0; i < rows; ++i) {
            PressKeyIn(grid, VK_DOWN);
        }
    }
    // Types the text into the focus cell in place, as F2, typing and Enter do.
    void EditFocusCell(HWND grid, const std::wstring& text) {
        PressKeyIn(grid, VK_F2);
        HWND edit = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] { return (edit = Descendant(grid, kInPlaceEditorId)) != nullptr; }, kWindowMs));
        TypeText(edit, text);
        PressKeyIn(grid, VK_RETURN);
        ASSERT_TRUE(
            WaitUntil([&] { return Descendant(grid, kInPlaceEditorId) == nullptr; }, kWindowMs));
    }
    // The shown grid's cells, title row first, as its Copy puts them on the clipboard.
    Rows CopyAll(HWND grid) {
        EmptyTheClipboard();
        PickMenuItem(grid, kGridSelectAll);
        PickMenuItem(GetParent(grid), ID_RECORD_COPY);
        std::wstring text;
        EXPECT_TRUE(WaitUntil([&] { return !(text = ClipboardText()).empty(); }, kWindowMs));
        Rows rows;
        for (const std::wstring& line : Split(text, L"\r\n")) {
            rows.push_back(Split(line + L"\t", L"\t"));
        }
        return rows;
    }
    // Names and numbers of a phone-book storage's grid, without its title row; the storage is
    // shown first (Copy copies the grid in sight).
    Rows GridNamesAndNumbers(int storageButton) {
        ShowStorage(storageButton);
        Rows rows;
        const Rows cells = CopyAll(Part(IDC_PB_GRID_ME + (storageButton - IDC_PB_ME)));
        for (size_t row = 1; row < cells.size(); ++row) {
            rows.push_back({cells[row].size() > 1 ? cells[row][1] : L"",
                            cells[row].size() > 2 ? cells[row][2] : L""});
        }
        return rows;
    }
    // The edit dialog of a record: the value of each row (field) typed in, then OK.
    void FillEditDialog(const std::vector<std::wstring>& values) {
        HWND dialog = WaitForDialog(L"Edit Data");
        ASSERT_NE(dialog, nullptr);
        // The values are the right-hand column.
        HWND grid = Control(dialog, kEditDataGrid);
        RECT client{};
        GetClientRect(grid, &client);
        ClickFirstRow(grid, client.right - 20);
        PressKeyIn(grid, VK_RIGHT);
        for (size_t row = 0; row < values.size(); ++row) {
            if (!values[row].empty()) {
                EditFocusCell(grid, values[row]);
            }
            PressKeyIn(grid, VK_DOWN);
        }
        Click(Control(dialog, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kWindowMs));
    }

    std::filesystem::path contentsFile_;
    PhoneOnSerialPair phone_;
    CProgramProcess program_;
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
};

// One journey through the phone book: read everything, see it, change records in every way the
// page offers, write back and find the phone holding exactly that, keep a data file and a CSV
// file and get both back.
TEST_F(EditorProgramTest, PhoneBookJourney) {
    const CSimPhone original = PhoneContents(contentsFile_);
    editor_ = OpenEditor(IDC_MAIN_PHONEBOOK);
    ASSERT_NE(editor_, nullptr);
    EXPECT_FALSE(IsWindowVisible(main_));

    // The first opening with the phone connected offers to read everything.
    HWND question = WaitForDialog(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"Load all contacts from mobile?");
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
    PickMenuItem(GetParent(me), ID_RECORD_COPY);
    ShowStorage(IDC_PB_SIM1);
    HWND sim1 = Part(IDC_PB_GRID_SIM1);
    FocusFirstCell(sim1);
    PickMenuItem(GetParent(sim1), ID_RECORD_PASTE);
    FocusFirstCell(sim1);
    Down(sim1, 1);
    EditFocusCell(sim1, L"Mama Neu");
    PressKeyIn(sim1, VK_DOWN);
    PickMenuItem(GetParent(sim1), ID_RECORD_EDIT);
    FillEditDialog({L"", L"+49301234500"});
    PickMenuItem(GetParent(sim1), ID_RECORD_ADD);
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
    HWND rule = WaitForDialog(L"Write data to Mobile");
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
    ShowStorage(IDC_PB_SIM2);
    HWND sim2 = Part(IDC_PB_GRID_SIM2);
    PickMenuItem(sim2, kGridSelectAll);
    PickMenuItem(GetParent(sim2), ID_RECORD_DELETE_SELECTION);
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              L"Confirm delete " + std::to_wstring(count(kStoragePbSim2)) + L" record?");
    AnswerMessageBox(box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return Text(Part(IDC_PB_SIM2)) == L"SIM2 (0)"; }, kWindowMs));
    RunToolBarCommand(IDC_PB_GRID_SIM2, ID_PB_WRITE);
    question = WaitForDialog(L"Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QuestionText(question), L"No Phone Book SIM2 data.\r\nClear data in Mobile?");
    Click(Control(question, IDC_PROMPT_NO));
    // Nothing is written, so no progress shows.
    WaitUntilIdle();
    EXPECT_EQ(PhoneContents(contentsFile_).Storage(kStoragePbSim2).Used(), count(kStoragePbSim2));

    // The data file brings all three storages back as they were.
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
    FILE* csv = _wfopen(csvFile.c_str(), L"rb");
    ASSERT_NE(csv, nullptr);
    int lines = 0;
    for (int c; (c = fgetc(csv)) != EOF;) {
        lines += c == '\n' ? 1 : 0;
    }
    fclose(csv);
    EXPECT_EQ(lines, static_cast<int>(before[1].size()) + 1) << "a title line and SIM1's records";
    PickMenuItem(sim1, kGridSelectAll);
    PickMenuItem(GetParent(sim1), ID_RECORD_DELETE_SELECTION);
    AnswerMessageBox(WaitForMessageBox(program_.Id(), kWindowMs), IDYES);
    EXPECT_TRUE(WaitUntil([&] { return Text(Part(IDC_PB_SIM1)) == L"SIM1 (0)"; }, kWindowMs));
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_IMPORT);
    ChooseFile(csvFile, 2);
    FinishOperation();
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), before[1]);

    Click(Control(editor_, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor_) && IsWindowVisible(main_); },
                          kWindowMs));
    std::error_code ignored;
    std::filesystem::remove(dataFile, ignored);
    std::filesystem::remove(csvFile, ignored);
}

// The organizer opens on the calendar beside the to-do list; each reads its records.
TEST_F(EditorProgramTest, OrganizerShowsCalendarAndToDoList) {
    editor_ = OpenEditor(IDC_MAIN_ORGANIZER);
    ASSERT_NE(editor_, nullptr);
    RunToolBarCommand(IDC_ORGANIZER_GRID, ID_CLD_READ);
    FinishOperation();
    const CSimPhone phone = PhoneContents(contentsFile_);
    HWND calendar = Part(IDC_ORGANIZER_GRID);
    // The picture first: copying selects every row.
    SaveScreenshot(editor_, Screenshot(L"editor-calendar.png"));
    EXPECT_EQ(CopyAll(calendar).size(), phone.Storage(kStorageCalendar).Records().size() + 1);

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
    EXPECT_EQ(CopyAll(todo).size(), phone.Storage(kStorageTodo).Records().size() + 1);
    EXPECT_FALSE(ClickTab(tabs, 2)) << "this phone has no notepad";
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
    // Waits until the progress window's counter shows that at least some records were done.
    void WaitForProgress() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                HWND progress = FindTopWindow(program_.Id(), kDialogClass, L"Process Status");
                const std::wstring counter =
                    progress ? Text(Control(progress, IDC_PROGRESS_COUNTER)) : L"";
                return counter.size() > 1 && counter.rfind(L"(0/", 0) != 0 &&
                       counter.rfind(L"(1/", 0) != 0;
            },
            kOperationMs));
    }
};

TEST_F(SlowPhoneEditorTest, AbortedReadAndPulledPhoneKeepTheRecords) {
    editor_ = OpenEditor(IDC_MAIN_PHONEBOOK);
    ASSERT_NE(editor_, nullptr);
    HWND question = WaitForDialog(L"Question");
    ASSERT_NE(question, nullptr);
    Click(Control(question, IDC_PROMPT_NO));

    RunToolBarCommand(IDC_PB_GRID_ME, ID_PB_READ);
    WaitForProgress();
    HWND progress = FindTopWindow(program_.Id(), kDialogClass, L"Process Status");
    ASSERT_NE(progress, nullptr);
    Click(Control(progress, IDC_PROGRESS_ABORT));
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    AnswerMessageBox(box, IDYES);
    EXPECT_NE(FinishOperation().find(L"Process Error"), std::wstring::npos);
    const std::wstring partly = Text(Part(IDC_PB_ME));
    EXPECT_NE(partly, L"ME (0)");
    EXPECT_NE(partly, L"ME (" + std::to_wstring(PhoneContents(contentsFile_)
                                                    .Storage(kStoragePbMe)
                                                    .Used()) +
                          L")");

    HWND toolBar = ToolBarOf(IDC_PB_GRID_ME);
    ASSERT_TRUE(ClickToolBarButton(toolBar, ID_PB_WRITE));
    HWND rule = WaitForDialog(L"Write data to Mobile");
    ASSERT_NE(rule, nullptr);
    Click(Control(rule, IDC_PROMPT_APPEND));
    WaitForProgress();
    PullThePhone();
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Mobile USB connection lost"), std::wstring::npos);
    EXPECT_EQ(Text(Part(IDC_PB_ME)), partly) << "the records on screen stay";
    EXPECT_FALSE(IsToolBarButtonEnabled(toolBar, ID_PB_READ)) << "no phone";
    EXPECT_TRUE(IsToolBarButtonEnabled(toolBar, ID_PB_IMPORT)) << "the window is usable";
    EXPECT_TRUE(IsEnabled(Control(editor_, IDOK)));
    SaveScreenshot(editor_, Screenshot(L"editor-phone-pulled.png"));
}

} // namespace
