// The editor window and its pages in this process, over the simulated phone of the engine
// harness (whose hidden main window answers the workers' questions): the pages' workers, the
// window's close while one runs, the calendar's date rules and the call-history page.
#include "DlgMainEditor.h"

#include "EditorIds.h"
#include "EngineHarness.h"
#include "EnglishTexts.h"
#include "GridCell.h"
#include "ModalWithUser.h"
#include "PumpMessages.h"
#include "RecordMenu.h"
#include "Resource.h"
#include "ScratchTempFolder.h"
#include "SmsBoxes.h"
#include "SmsIds.h"
#include "StorageButtons.h"
#include "ThemeDatabase.h"
#include "ToolBars.h"
#include "WindowTextIds.h"
#include "UiDriver.h"
#include "ui/MessageBoxRecorder.h"
#include "ui/RichEdit.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <functional>
#include <optional>
#include <thread>

namespace {

// How long a wait for what the window shows may take before the test gives up: only a hang comes
// near it. A read of the phone with many contacts below takes a second on an idle machine and
// more than twenty where the window thread, the worker and the phone wait for a busy core at
// every step; the case's own time limit is two minutes.
constexpr DWORD kDeadlineMs = 90000;

// The phone book's name field, and the calendar's fields, as the phone database gives them.
constexpr int kPbName = 1;
constexpr int kCldStartDate = 4;
constexpr int kCldStartTime = 5;
constexpr int kCldEndDate = 6;
constexpr int kCldEndTime = 7;
constexpr int kCldCategory = 10;
constexpr wchar_t kAllDayEvent[] = L"10";

std::vector<std::vector<std::wstring>> Values(const RecordList& list) {
    std::vector<std::vector<std::wstring>> values;
    for (const RecValue& record : list) {
        std::vector<std::wstring> fields;
        for (const RecValue_s& value : record.GetValues()) {
            fields.push_back(value.Value);
        }
        values.push_back(fields);
    }
    return values;
}

class EditorWindowTest : public EngineFixture {
protected:
    explicit EditorWindowTest(CSimPhone phone = BuildSamplePhone())
        : EngineFixture(std::move(phone)) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // The phone type that has every storage, call history and notepad included.
        app_.SetListSupport(0);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(LoadRichEditLibrary());
        SelectEnglishTexts(texts_);
    }
    void TearDown() override { editor_.DestroyWindow(); }

    [[nodiscard]] bool Open(int page) {
        editor_.SelectPage(page);
        if (!editor_.Create(nullptr)) {
            return false;
        }
        ShowWindow(editor_.GetSafeHwnd(), SW_SHOW);
        return true;
    }
    HWND Editor() const { return editor_.GetSafeHwnd(); }
    // The page of a data kind (pages share control ids, so they are told apart by kind).
    CRecordPage& Page(DataKind kind) {
        HWND tabs = GetDlgItem(Editor(), IDC_EDITOR_TABS);
        for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            auto* page = dynamic_cast<CRecordPage*>(CWnd::FromHandle(child));
            if (page && page->Spec().kind == kind) {
                return *page;
            }
        }
        ADD_FAILURE() << "no page of kind " << kind;
        throw std::runtime_error("no page");
    }
    CThemeGridCtrl& Grid(DataKind kind, int position = 0) {
        CRecordPage& page = Page(kind);
        return *dynamic_cast<CThemeGridCtrl*>(
            CWnd::FromHandle(GetDlgItem(page.GetSafeHwnd(), page.Spec().gridIds[position])));
    }
    void Command(CRecordPage& page, UINT command) {
        PostMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    bool PumpUntil(const std::function<bool()>& condition) {
        return PumpMessagesUntil(condition, kDeadlineMs);
    }
    // Pumps until the page's operation has ended and the page has heard of it.
    bool PumpUntilEnded(CRecordPage& page) {
        return PumpUntil([&] {
            return !ProgressMessages(kWmProgressFinish).empty() && !page.IsWorkerRunning();
        });
    }
    int FinishResult() {
        const std::vector<JournalEntry> finish = ProgressMessages(kWmProgressFinish);
        return finish.empty() ? -1 : static_cast<int>(finish.back().lParam);
    }
    int ColumnOf(CThemeGridCtrl& grid, int field) {
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            if (grid.FieldOfCell(1, col) == field) {
                return col;
            }
        }
        return -1;
    }
    void ReadIntoList(StorageIndex storage, int (CTavikApp::*read)(int, RecordList&, RecFieldList&),
                      int position) {
        ASSERT_EQ(RunOperation([&] { return (app_.*read)(position, List(storage), Fields(storage)); }),
                  0);
        // As the end of an operation does.
        app_.EnableUi(1);
        journal_.clear();
    }

    // The data files' record document is this test's own.
    ScratchTempFolder temp_;
    CPelvarostClient texts_;
    DlgMainEditor editor_{app_, texts_};
};

// Runs the page's file command while another thread answers the file dialog as a user would.
class AnsweredFileDialog {
public:
    AnsweredFileDialog(const std::wstring& path, int filterIndex)
        : user_(UserThread([path, filterIndex] {
              HWND dialog = uidriver::WaitForFileDialog(GetCurrentProcessId(), kDeadlineMs);
              if (dialog) {
                  uidriver::AnswerFileDialog(dialog, path, filterIndex);
              }
          })) {}
    ~AnsweredFileDialog() { user_.join(); }

private:
    std::thread user_;
};

// A quick second command while the first runs is dropped: the read stays a read.
TEST_F(EditorWindowTest, ASecondCommandWhileAReadRunsIsDropped) {
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    phone_.TakeCommands();
    Command(page, ID_PB_READ);
    Command(page, ID_PB_WRITE);
    ASSERT_TRUE(PumpUntilEnded(page));
    EXPECT_EQ(FinishResult(), 0);
    bool read = false;
    // Phone-book records are read by kind 2, written by 3 and cleared by 4.
    for (const std::string& command : phone_.TakeCommands()) {
        read |= command.find("\"PB\",2,0,") != std::string::npos;
        EXPECT_EQ(command.find("\"PB\",3,"), std::string::npos) << "no write: " << command;
        EXPECT_EQ(command.find("\"PB\",4,"), std::string::npos) << "no clear: " << command;
    }
    EXPECT_TRUE(read);
    EXPECT_EQ(Grid(kDataKindPb).GetRowCount(), static_cast<int>(List(kStoragePbMe).size()) + 1);
    EXPECT_GT(List(kStoragePbMe).size(), 30u);
}

// While a write runs, neither Escape nor the close box nor the system menu's Close aborts it
// or closes the window (Exit and the close box are disabled meanwhile): the phone's storage is
// written to its end. Once nothing runs, Escape closes the window.
TEST_F(EditorWindowTest, ClosingWhileAWriteRunsNeitherAbortsNorCloses) {
    ReadIntoList(kStoragePbMe, &CTavikApp::ReadPhoneBookFromPhone, 0);
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"Escape", WM_COMMAND, IDCANCEL},
        {"close box, Alt+F4", WM_CLOSE, 0},
        {"system menu", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        phone_.Phone().Storage(kStoragePbMe).EraseAll();
        answers_ = {kAnswerOverwrite};
        Command(page, ID_PB_WRITE);
        ASSERT_TRUE(PumpUntil([&] { return page.IsWorkerRunning(); }));
        PostMessageW(Editor(), c.message, c.wParam, 0);
        ASSERT_TRUE(PumpUntilEnded(page));
        EXPECT_EQ(FinishResult(), 0) << "not aborted";
        EXPECT_EQ(phone_.Phone().Storage(kStoragePbMe).Used(),
                  static_cast<int>(List(kStoragePbMe).size()));
        EXPECT_TRUE(IsWindowVisible(Editor()));
    }
    PostMessageW(Editor(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Editor()); }));
}

// A dial-up connection holds the phone's port and keeps the phone's commands off, but it is no
// operation of the window: Exit and the close box stay enabled, and every way of closing closes.
TEST_F(EditorWindowTest, ADialUpConnectionNeverKeepsTheWindowOpen) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"Exit", WM_COMMAND, IDOK},
        {"Escape", WM_COMMAND, IDCANCEL},
        {"close box, Alt+F4", WM_CLOSE, 0},
    };
    app_.SetBusy(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(kDataKindPb));
        HWND toolBar = GetDlgItem(Page(kDataKindPb).GetSafeHwnd(), IDC_EDITOR_TOOLBAR);
        EXPECT_FALSE(uidriver::IsToolBarButtonEnabled(toolBar, ID_PB_READ)) << "the port is held";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Editor(), IDOK))) << "Exit";
        EXPECT_TRUE(editor_.IsButtonEnabled(kButtonClose)) << "the close box";
        PostMessageW(Editor(), c.message, c.wParam, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Editor()); })) << "closed";
        editor_.DestroyWindow();
    }
    app_.SetBusy(0);
}

// Answers each question window of this process with Yes as it comes, counting those that came
// while they must not (mustNotAsk says so).
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(std::function<bool()> mustNotAsk)
        : mustNotAsk_(std::move(mustNotAsk)), user_([this](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  HWND question =
                      uidriver::FindTopWindow(GetCurrentProcessId(), L"#32770", L"Question");
                  if (question == nullptr || !IsWindowVisible(question)) {
                      Sleep(uidriver::kPollMs);
                      continue;
                  }
                  ++(mustNotAsk_() ? unfit_ : asked_);
                  uidriver::PostButtonClick(GetDlgItem(question, IDC_PROMPT_YES));
                  uidriver::WaitUntil([question] { return !IsWindow(question); }, kDeadlineMs);
              }
          }) {}

    int Asked() const { return asked_ + unfit_; }
    int AskedWhenItMustNot() const { return unfit_; }

private:
    std::function<bool()> mustNotAsk_;
    std::atomic<int> asked_ = 0;
    std::atomic<int> unfit_ = 0;
    std::jthread user_;
};

// A command chosen before the first-read question came (a write, held here at its own question
// until it is aborted) runs first: the question waits for its end instead of coming over it,
// where its Yes could start nothing, and then its Yes reads every storage.
TEST_F(EditorWindowTest, TheFirstReadQuestionWaitsForAnOperationChosenBeforeIt) {
    app_.PhoneBookReadPending() = 0;
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    QuestionAnswerer user([this] { return app_.IsOperationRunning() == 1; });
    Command(page, ID_PB_WRITE);
    ASSERT_TRUE(PumpUntil([&] { return page.IsWorkerRunning(); }));
    app_.PhoneBookReadPending() = 1;
    // The question's second has come.
    SendMessageW(page.GetSafeHwnd(), WM_TIMER, page.Spec().firstRead.timerId, 0);
    app_.AbortOperation();
    EXPECT_TRUE(PumpUntil([&] {
        return ProgressMessages(kWmProgressFinish).size() == 2 && !page.IsWorkerRunning();
    })) << "the aborted write, then the read of everything";
    EXPECT_EQ(user.AskedWhenItMustNot(), 0);
    EXPECT_EQ(user.Asked(), 1);
    EXPECT_EQ(app_.PhoneBookReadPending(), 0);
    EXPECT_FALSE(List(kStoragePbSim1).empty()) << "every storage was read";
}

// Nor does it come while its Yes could not start a read, or would start one out of the user's
// sight: while a dial-up connection holds the phone's port, and while a window is open above the
// page (the SMS sender, a message; the editor window is disabled under it). It comes once that
// has ended, the page still open and nothing read, and its Yes reads every storage.
TEST_F(EditorWindowTest, TheFirstReadQuestionWaitsUntilAReadCanStartInSight) {
    struct Case {
        const char* what;
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"a dial-up connection", [this](bool held) { app_.SetBusy(held ? 1 : 0); }},
        {"a window above the page", [this](bool held) { EnableWindow(Editor(), !held); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal_.clear();
        app_.PhoneBookReadPending() = 1;
        std::atomic<bool> held = true;
        QuestionAnswerer user([&held] { return held.load(); });
        ASSERT_TRUE(Open(kDataKindPb));
        CRecordPage& page = Page(kDataKindPb);
        c.hold(true);
        // The question's second has come.
        SendMessageW(page.GetSafeHwnd(), WM_TIMER, page.Spec().firstRead.timerId, 0);
        held = false;
        c.hold(false);
        EXPECT_TRUE(PumpUntil([&] {
            return user.Asked() == 1 && !ProgressMessages(kWmProgressFinish).empty() &&
                   !page.IsWorkerRunning();
        })) << "asked once it could be, and its Yes read every storage";
        EXPECT_EQ(user.AskedWhenItMustNot(), 0);
        EXPECT_EQ(app_.PhoneBookReadPending(), 0);
        editor_.DestroyWindow();
    }
}

// A dial-up connection leaves the records already read alone: the SMS page shows the box its
// button marks, at the opening (not the box an earlier opening showed) and at every box button.
TEST_F(EditorWindowTest, WhileOnLineTheSmsPageShowsTheBoxItsButtonMarks) {
    ReadIntoList(kStorageSmsMe, &CTavikApp::ReadSmsFromPhone, 0);
    const auto messagesIn = [this](int box) {
        const RecordList& list = List(kStorageSmsMe);
        return static_cast<int>(std::count_if(list.begin(), list.end(), [box](const RecValue& r) {
            return r.GetSmsBox() == box;
        }));
    };
    const auto chooseBox = [this](int button) {
        CRecordPage& page = Page(kDataKindSms);
        SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page.GetSafeHwnd(), button)));
    };
    ASSERT_GT(messagesIn(1), 0) << "the sample phone has sent messages";
    ASSERT_TRUE(Open(kDataKindSms));
    chooseBox(IDC_SMS_SENTBOX);
    editor_.DestroyWindow();

    app_.SetBusy(1);
    ASSERT_TRUE(Open(kDataKindSms));
    EXPECT_EQ(Grid(kDataKindSms).GetRowCount() - 1, messagesIn(0)) << "the inbox at the opening";
    const std::pair<int, int> boxes[] = {
        {IDC_SMS_SENTBOX, 1}, {IDC_SMS_DRAFTBOX, 2}, {IDC_SMS_INBOX, 0}};
    for (const auto& [button, box] : boxes) {
        SCOPED_TRACE(box);
        chooseBox(button);
        EXPECT_EQ(Grid(kDataKindSms).GetRowCount() - 1, messagesIn(box));
    }
    app_.SetBusy(0);
}

// The sample phone with as many contacts in its memory as a grid takes many steps to show.
CSimPhone SamplePhoneWithManyContacts() {
    constexpr int kContacts = 400;
    CSimPhone phone = BuildSamplePhone();
    CSimStorage& memory = phone.Storage(kStoragePbMe);
    const SimRecord contact = memory.Records().begin()->second;
    memory.SetCapacity(kContacts);
    for (int index = 1; index <= kContacts; ++index) {
        memory.Put(index, contact);
    }
    return phone;
}

class ManyContactsEditorTest : public EditorWindowTest {
protected:
    ManyContactsEditorTest() : EditorWindowTest(SamplePhoneWithManyContacts()) {}
};

// Acts once, as soon as a message that the window thread handled has left a grid's fill begun and
// unfinished: from inside that handling, so that what it does waits in the thread's queue while
// the fill runs, however the machine runs the threads. (A test that acted between two looks at
// the queue could miss a fill that a busy thread takes whole in one look.)
class WhileFilling {
public:
    WhileFilling(const CThemeGridCtrl& grid, std::function<void()> act)
        : hook_(
              SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetCurrentThreadId())) {
        grid_ = &grid;
        act_ = std::move(act);
        acted_ = false;
    }
    ~WhileFilling() { UnhookWindowsHookEx(hook_); }
    WhileFilling(const WhileFilling&) = delete;
    WhileFilling& operator=(const WhileFilling&) = delete;

    bool Acted() const { return acted_; }

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && !acted_ && grid_->IsFilling()) {
            acted_ = true;
            act_();
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline const CThemeGridCtrl* grid_ = nullptr;
    static inline std::function<void()> act_;
    static inline bool acted_ = false;
    HHOOK hook_;
};

// Whether the window thread took a key from its queue while a grid was still filling.
class KeyTakenWhileFilling {
public:
    KeyTakenWhileFilling(const CThemeGridCtrl& grid, WPARAM key)
        : hook_(SetWindowsHookExW(WH_GETMESSAGE, &OnTaken, nullptr, GetCurrentThreadId())) {
        grid_ = &grid;
        key_ = key;
        taken_.reset();
    }
    ~KeyTakenWhileFilling() { UnhookWindowsHookEx(hook_); }
    KeyTakenWhileFilling(const KeyTakenWhileFilling&) = delete;
    KeyTakenWhileFilling& operator=(const KeyTakenWhileFilling&) = delete;

    // Empty until the key was taken.
    std::optional<bool> Taken() const { return taken_; }

private:
    static LRESULT CALLBACK OnTaken(int code, WPARAM removed, LPARAM lParam) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removed == PM_REMOVE && !taken_ &&
            message->message == WM_KEYDOWN && message->wParam == key_) {
            taken_ = grid_->IsFilling();
        }
        return CallNextHookEx(nullptr, code, removed, lParam);
    }

    static inline const CThemeGridCtrl* grid_ = nullptr;
    static inline WPARAM key_ = 0;
    static inline std::optional<bool> taken_;
    HHOOK hook_;
};

// The grid of a read is filled in steps while the window answers. The read has not ended until
// the grid is filled, so a close meanwhile does nothing, as during the rest of the read; the
// grid ends with every row filled, and the window closes once the read has ended.
TEST_F(ManyContactsEditorTest, ACloseWhileTheReadsGridFillsLeavesTheGridFilled) {
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    CThemeGridCtrl& grid = Grid(kDataKindPb);
    {
        const WhileFilling closer(grid, [&] { PostMessageW(Editor(), WM_CLOSE, 0, 0); });
        Command(page, ID_PB_READ);
        ASSERT_TRUE(PumpUntilEnded(page));
        ASSERT_TRUE(closer.Acted()) << "the grid is filled in steps";
    }
    EXPECT_EQ(FinishResult(), 0) << "not aborted";
    EXPECT_TRUE(IsWindowVisible(Editor()));
    EXPECT_FALSE(grid.IsFilling());
    ASSERT_EQ(List(kStoragePbMe).size(), 400u);
    const int lastRow = grid.GetRowCount() - 1;
    ASSERT_EQ(lastRow, 400);
    EXPECT_EQ(grid.GetItemText(lastRow, ColumnOf(grid, kPbName)),
              grid.GetRowRecord(lastRow)->GetValue(kPbName));

    PostMessageW(Editor(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Editor()); }));
}

// A key the user presses while the read's grid fills is answered before the fill goes on, as
// during the rest of the read (so Escape then does nothing), not once the read has ended.
TEST_F(ManyContactsEditorTest, AKeyWhileTheReadsGridFillsIsTakenBeforeTheFillEnds) {
    ASSERT_TRUE(Open(kDataKindPb));
    SetForegroundWindow(Editor());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Editor(); }));
    CRecordPage& page = Page(kDataKindPb);
    CThemeGridCtrl& grid = Grid(kDataKindPb);
    const KeyTakenWhileFilling escape(grid, VK_ESCAPE);
    {
        const WhileFilling user(grid, [] { uidriver::PressKey(VK_ESCAPE); });
        Command(page, ID_PB_READ);
        ASSERT_TRUE(PumpUntilEnded(page));
        ASSERT_TRUE(user.Acted()) << "the grid is filled in steps";
    }
    ASSERT_TRUE(PumpUntil([&] { return escape.Taken().has_value(); })) << "the key never came";
    EXPECT_TRUE(*escape.Taken()) << "taken only after the grid was filled";
    EXPECT_EQ(FinishResult(), 0) << "not aborted";
}

// An in-place change of the category to all-day locks the times, and every row shows it; an end
// put before the start is moved up to the start, and the grid shows what the record holds.
TEST_F(EditorWindowTest, CalendarEditsKeepTheDatesConsistentAndShowThem) {
    ReadIntoList(kStorageCalendar, &CTavikApp::ReadCalendarFromPhone, 0);
    ASSERT_TRUE(Open(kDataKindCld));
    CThemeGridCtrl& grid = Grid(kDataKindCld);
    ASSERT_EQ(grid.GetRowCount(), static_cast<int>(List(kStorageCalendar).size()) + 1);
    const int category = ColumnOf(grid, kCldCategory);
    const int startTime = ColumnOf(grid, kCldStartTime);
    const int endDate = ColumnOf(grid, kCldEndDate);
    ASSERT_GT(category, 0);
    EXPECT_FALSE(grid.GetItemState(1, startTime) & GVIS_READONLY);

    ASSERT_TRUE(grid.ValidateAndModifyCellContents(1, category, L"All Day Event"));
    const RecValue& first = List(kStorageCalendar).front();
    EXPECT_EQ(first.GetValue(kCldCategory), kAllDayEvent);
    EXPECT_EQ(first.GetValueFlag(kCldStartTime), 1);
    EXPECT_EQ(first.GetValueFlag(kCldEndTime), 1);
    EXPECT_TRUE(grid.GetItemState(1, startTime) & GVIS_READONLY) << "the rows were refilled";

    const RecValue& second = *std::next(List(kStorageCalendar).begin());
    const std::wstring start = second.GetValue(kCldStartDate);
    ASSERT_TRUE(grid.ValidateAndModifyCellContents(2, endDate, L"01/01/20"));
    EXPECT_EQ(second.GetValue(kCldEndDate), start);
    EXPECT_EQ(second.GetValue(kCldEndTime), second.GetValue(kCldStartTime));
    EXPECT_EQ(grid.GetCellValue(2, endDate), start) << "the grid shows the record";
}

// An all-day entry's times stay locked (read-only in the grid) on every way the page refreshes
// its commands and rows: at opening, after each row command, after an operation, and for the
// records of a data file, which carry no locks of their own.
TEST_F(EditorWindowTest, AnAllDayEntrysTimesStayLockedOnEveryPath) {
    ReadIntoList(kStorageCalendar, &CTavikApp::ReadCalendarFromPhone, 0);
    const std::wstring path = temp_.Folder().File(L"calendar.qzd");
    ASSERT_TRUE(Open(kDataKindCld));
    CRecordPage& page = Page(kDataKindCld);
    CThemeGridCtrl& grid = Grid(kDataKindCld);
    const int startTime = ColumnOf(grid, kCldStartTime);
    const int endTime = ColumnOf(grid, kCldEndTime);
    const auto send = [&](UINT command) {
        SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    };
    const auto runToEnd = [&](UINT command) {
        journal_.clear();
        Command(page, command);
        ASSERT_TRUE(PumpUntilEnded(page));
        ASSERT_EQ(FinishResult(), 0);
    };
    struct Case {
        const char* path;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"opening", [] {}},
        {"paste", [&] { send(ID_RECORD_PASTE); }},
        {"delete answered No",
         [&] {
             CMessageBoxRecorder no(IDNO);
             grid.SetSelectedRange(2, 1, 2, 1);
             send(ID_RECORD_DELETE_ROW);
             EXPECT_EQ(no.Texts().size(), 1u);
         }},
        {"add cancelled",
         [&] {
             std::thread user = UserThread([] {
                 HWND dialog = uidriver::WaitForTopWindow(GetCurrentProcessId(), L"#32770",
                                                          L"Edit Data", kDeadlineMs);
                 PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
             });
             send(ID_RECORD_ADD);
             user.join();
         }},
        {"read from the phone", [&] { runToEnd(ID_CLD_READ); }},
        {"import of a data file",
         [&] {
             {
                 AnsweredFileDialog user(path, 1);
                 runToEnd(ID_CLD_EXPORT);
             }
             AnsweredFileDialog user(path, 1);
             runToEnd(ID_CLD_IMPORT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.act();
        int allDayRows = 0;
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            const RecValue* record = grid.GetRowRecord(row);
            ASSERT_NE(record, nullptr);
            const bool allDay = record->GetValue(kCldCategory) == kAllDayEvent;
            allDayRows += allDay ? 1 : 0;
            EXPECT_EQ((grid.GetItemState(row, startTime) & GVIS_READONLY) != 0, allDay) << row;
            EXPECT_EQ((grid.GetItemState(row, endTime) & GVIS_READONLY) != 0, allDay) << row;
        }
        EXPECT_EQ(allDayRows, 1) << "the sample calendar's birthday";
    }
}

TEST_F(EditorWindowTest, CallHistoryRefusesToWriteAnEmptyListWithoutTouchingThePhone) {
    ASSERT_TRUE(Open(kDataKindCh));
    CRecordPage& page = Page(kDataKindCh);
    CMessageBoxRecorder boxes;
    phone_.TakeCommands();
    Command(page, ID_CH_WRITE);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }));
    EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{L"No Missed Call data."});
    EXPECT_FALSE(page.IsWorkerRunning());
    EXPECT_TRUE(phone_.TakeCommands().empty());
}

TEST_F(EditorWindowTest, CallHistoryGoesToADataFileAndComesBackEqual) {
    for (int position = 0; position < 3; ++position) {
        ReadIntoList(static_cast<StorageIndex>(kStorageChMissed + position),
                     &CTavikApp::ReadCallHistoryFromPhone, position);
    }
    std::vector<std::vector<std::vector<std::wstring>>> before;
    for (int position = 0; position < 3; ++position) {
        before.push_back(Values(List(static_cast<StorageIndex>(kStorageChMissed + position))));
        ASSERT_FALSE(before.back().empty());
    }
    const std::wstring path = temp_.Folder().File(L"calls.qzd");
    ASSERT_TRUE(Open(kDataKindCh));
    CRecordPage& page = Page(kDataKindCh);
    {
        AnsweredFileDialog user(path, 1);
        Command(page, ID_CH_EXPORT);
        ASSERT_TRUE(PumpUntilEnded(page));
    }
    EXPECT_EQ(FinishResult(), 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    for (int position = 0; position < 3; ++position) {
        List(static_cast<StorageIndex>(kStorageChMissed + position)).clear();
    }
    journal_.clear();
    {
        AnsweredFileDialog user(path, 2); // "All Files": still the data file
        Command(page, ID_CH_IMPORT);
        ASSERT_TRUE(PumpUntilEnded(page));
    }
    EXPECT_EQ(FinishResult(), 0);
    for (int position = 0; position < 3; ++position) {
        const StorageIndex storage = static_cast<StorageIndex>(kStorageChMissed + position);
        EXPECT_EQ(Values(List(storage)), before[position]) << position;
        EXPECT_EQ(Grid(kDataKindCh, position).GetRowCount(),
                  static_cast<int>(List(storage).size()) + 1);
    }
    const std::vector<std::wstring> items =
        uidriver::ListBoxItems(GetDlgItem(page.GetSafeHwnd(), IDC_CH_TYPE_LIST));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], L"Missed Call (" + std::to_wstring(before[0].size()) + L")");
}

// A progress window that does a thing when the engine tells it the end of one operation: here it
// damages the record document after the first storage of a data file was loaded.
class ActingAtEndProgressWindow : public IProgressWindow {
public:
    ActingAtEndProgressWindow(std::vector<JournalEntry>& journal, WPARAM title,
                              std::function<void()> act)
        : window_(Receiver::ProgressWindow, journal, [&journal, title, act](UINT message) {
              if (message == kWmProgressEnd && journal.back().wParam == title) {
                  act();
              }
          }) {}
    HWND GetProgressHwnd() const override { return window_.Hwnd(); }
    void ShowMessageText(const std::wstring&) override {}

private:
    RecordingWindow window_;
};

// A data file imported on the phone-book page changes its lists only when it is read whole: a
// file of another kind (every data file has the elements of every storage, here without a record)
// is refused in words that name it, and a file whose second storage fails to load leaves the
// first one's list as well. The lists, unsaved edits included, and their grids stay.
TEST_F(EditorWindowTest, AFileOfAnotherKindOrALoadFailingPartWayChangesNoList) {
    const auto withNames = [](std::initializer_list<const wchar_t*> names) {
        RecordList records;
        for (const wchar_t* name : names) {
            records.emplace_back().SetValue(kPbName, name);
        }
        return records;
    };
    const std::wstring calendar = temp_.Folder().File(L"calendar.qzd");
    const std::wstring phoneBook = temp_.Folder().File(L"phone book.qzd");
    const auto writeDataFile = [&](const std::wstring& path,
                                   const std::function<int(const std::wstring&)>& save) {
        const std::wstring document = temp_.Folder().File(L"written.xml");
        ASSERT_EQ(RunOperation([&] {
                      int result = app_.CreateDataDocument(document);
                      result = result == 0 ? save(document) : result;
                      return result == 0 ? app_.EncodeDataFile(document, path) : result;
                  }),
                  0);
    };
    writeDataFile(calendar, [&](const std::wstring& document) {
        RecordList meeting(1);
        meeting.front().SetValue(1, L"Meeting");
        return app_.SaveCalendarRecords(0, document, meeting, Fields(kStorageCalendar));
    });
    writeDataFile(phoneBook, [&](const std::wstring& document) {
        int result = 0;
        for (int position = 0; position < 3 && result == 0; ++position) {
            result = app_.SavePhoneBookRecords(position, document, withNames({L"from the file"}),
                                               Fields(static_cast<StorageIndex>(position)));
        }
        return result;
    });
    // As the end of an operation does.
    app_.EnableUi(1);
    List(kStoragePbMe) = withNames({L"Anna", L"Bo"});
    List(kStoragePbSim1) = withNames({L"Cleo"});
    List(kStoragePbSim2) = withNames({L"Dan", L"Eva", L"Finn"});
    std::vector<std::vector<std::vector<std::wstring>>> before;
    for (int position = 0; position < 3; ++position) {
        before.push_back(Values(List(static_cast<StorageIndex>(position))));
    }
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    const auto import = [&](const std::wstring& path) {
        journal_.clear();
        AnsweredFileDialog user(path, 1);
        Command(page, ID_PB_IMPORT);
        EXPECT_TRUE(PumpUntilEnded(page));
    };
    const auto expectListsAsBefore = [&] {
        for (int position = 0; position < 3; ++position) {
            const StorageIndex storage = static_cast<StorageIndex>(position);
            EXPECT_EQ(Values(List(storage)), before[position]) << position;
            EXPECT_EQ(Grid(kDataKindPb, position).GetRowCount(),
                      static_cast<int>(before[position].size()) + 1)
                << position;
        }
    };

    import(calendar);
    EXPECT_EQ(FinishResult(), kResultNoRecordsOfKind);
    EXPECT_EQ(progress_->messageTexts, std::vector<std::wstring>{L"text 4131"});
    expectListsAsBefore();

    app_.SetProgressWindowFactory([&](HWND) {
        return std::make_unique<ActingAtEndProgressWindow>(journal_, kStrLoadPbMe, [] {
            FILE* document = _wfopen(CTavikApp::GetTempRecordFilePath().c_str(), L"wb");
            fputs("no longer a record document", document);
            fclose(document);
        });
    });
    import(phoneBook);
    EXPECT_EQ(FinishResult(), kResultDocumentUnreadable);
    expectListsAsBefore();
}

// The page's words are the user's language where the page puts them together too: its label,
// the delete question round a record's name, the file dialog's types and the file's name offered
// (the kind's name); the dialog cancelled starts nothing.
TEST_F(EditorWindowTest, ThePageSpeaksTheUsersLanguage) {
    ReadIntoList(kStoragePbMe, &CTavikApp::ReadPhoneBookFromPhone, 0);
    texts_.SelectLanguage(1031, L"Deutsch");
    ASSERT_TRUE(Open(kDataKindPb));
    CRecordPage& page = Page(kDataKindPb);
    EXPECT_EQ(uidriver::Text(GetDlgItem(page.GetSafeHwnd(), IDC_PB_STORAGE_LABEL)), L"Speicher:");

    CThemeGridCtrl& grid = Grid(kDataKindPb);
    const size_t records = List(kStoragePbMe).size();
    const std::wstring name = grid.GetCellValue(2, grid.GetFirstDataColumn());
    ASSERT_FALSE(name.empty());
    {
        CMessageBoxRecorder no(IDNO);
        grid.SetSelectedRange(2, 1, 2, 1);
        SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_RECORD_DELETE_ROW, 0), 0);
        EXPECT_EQ(no.Texts(), std::vector<std::wstring>{L"Eintrag 2 (\u201E" + name +
                                                        L"\u201C) l\u00F6schen?"});
    }

    std::vector<std::wstring> types;
    std::wstring fileName;
    std::atomic<bool> answered = false;
    std::thread user([&] {
        if (HWND dialog = uidriver::WaitForFileDialog(GetCurrentProcessId(), kDeadlineMs)) {
            types = uidriver::ComboBoxItems(GetDlgItem(dialog, cmb1));
            HWND nameBox = GetDlgItem(dialog, cmb13);
            fileName = uidriver::Text(nameBox ? nameBox : GetDlgItem(dialog, edt1));
            uidriver::PostButtonClick(GetDlgItem(dialog, IDCANCEL));
        }
        answered = true;
    });
    Command(page, ID_PB_IMPORT);
    EXPECT_TRUE(PumpUntil([&] { return answered.load(); })) << "no file dialog came";
    user.join();
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Telefonbuch-Datei (*.qzd)", L"CSV-Datei (*.csv)",
                                                L"Alle Dateien (*.*)"}));
    EXPECT_EQ(fileName, L"Telefonbuch");
    EXPECT_FALSE(page.IsWorkerRunning());
    EXPECT_EQ(List(kStoragePbMe).size(), records) << "nothing deleted, nothing imported";
}

// With every storage supported the organizer has three tabs, the notepad the third.
TEST_F(EditorWindowTest, OrganizerOfAPhoneWithANotepad) {
    ReadIntoList(kStorageNotepad, &CTavikApp::ReadNotepadFromPhone, 0);
    ASSERT_TRUE(Open(kDataKindCld));
    HWND tabs = GetDlgItem(Editor(), IDC_EDITOR_TABS);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    ASSERT_TRUE(uidriver::ClickTab(tabs, 2));
    CRecordPage& notepad = Page(kDataKindNp);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(notepad.GetSafeHwnd()) != FALSE; }));
    EXPECT_EQ(Grid(kDataKindNp).GetRowCount(), static_cast<int>(List(kStorageNotepad).size()) + 1)
        << "the organizer fills all its pages";
    List(kStorageNotepad).clear();
    Command(notepad, ID_NP_READ);
    ASSERT_TRUE(PumpUntilEnded(notepad));
    EXPECT_EQ(Grid(kDataKindNp).GetRowCount(),
              static_cast<int>(List(kStorageNotepad).size()) + 1);
}

// The theme the program ships, for as long as a test runs.
struct ShippedTheme {
    ShippedTheme() : loaded(TheThemeDatabase().Load(TAVIK_THEME_DB_XML, L"")) {}
    ~ShippedTheme() { TheThemeDatabase().Unload(); }
    const bool loaded;
};

// The SMS page's storage and box buttons name their counts on one line, with room beside the
// text, in each language and up to three-digit counts ("Eingang (999/999)"), in the shipped
// theme's bold button font.
TEST_F(EditorWindowTest, SmsButtonsKeepTheirCaptionsOnOneLine) {
    constexpr int kRoomBeside = 4;
    constexpr int kMostMessages = 999;
    const ShippedTheme theme;
    ASSERT_TRUE(theme.loaded);
    app_.SmsReadPending() = 0;
    const SmsBoxCount_s most{kMostMessages, kMostMessages, kMostMessages, kMostMessages,
                             kMostMessages, 0};
    for (const auto& [language, name] :
         {std::pair{1033, L"English"}, std::pair{1031, L"Deutsch"}}) {
        texts_.SelectLanguage(language, name);
        ASSERT_TRUE(Open(kDataKindSms));
        HWND page = Page(kDataKindSms).GetSafeHwnd();
        const std::pair<int, std::wstring> captions[] = {
            {IDC_SMS_ME, StorageCaption(texts_.GetText(kStrStorageMe), kMostMessages)},
            {IDC_SMS_SIM1, StorageCaption(texts_.GetText(kStrStorageSim1), kMostMessages)},
            {IDC_SMS_SIM2, StorageCaption(texts_.GetText(kStrStorageSim2), kMostMessages)},
            {IDC_SMS_INBOX, InboxCaption(texts_.GetText(kStrInbox), most)},
            {IDC_SMS_SENTBOX, SentBoxCaption(texts_.GetText(kStrSentBox), most)},
            {IDC_SMS_DRAFTBOX, DraftBoxCaption(texts_.GetText(kStrDraftBox), most)},
        };
        for (const auto& [id, caption] : captions) {
            HWND button = GetDlgItem(page, id);
            const auto* themed = dynamic_cast<CHyperButtonEx*>(CWnd::FromHandle(button));
            ASSERT_NE(themed, nullptr) << id;
            LOGFONTW description = themed->GetFontDescription();
            description.lfWeight = FW_BOLD;
            HFONT font = CreateFontIndirectW(&description);
            HDC dc = GetDC(button);
            HGDIOBJ before = SelectObject(dc, font);
            SIZE text{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
            SelectObject(dc, before);
            ReleaseDC(button, dc);
            DeleteObject(font);
            RECT client{};
            GetClientRect(button, &client);
            EXPECT_LE(text.cx + 2 * kRoomBeside, client.right)
                << testing::PrintToString(caption) << " in a button " << client.right
                << " pixels wide";
        }
        editor_.DestroyWindow();
    }
}

} // namespace
