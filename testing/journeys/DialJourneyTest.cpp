// The journey of a user who goes on line through the phone: the operator's dial-up values chosen
// in the options, the dial-up window opened from the main window, the connection made (through
// the dial-up component's scripted test mode) and hung up again; and, while on line, every window
// of the phone opened and closed again.
#include "BackupResource.h"
#include "DialTestMode.h"
#include "JourneyFixture.h"
#include "OptionsWindowDriver.h"
#include "SyncResources.h"

namespace {

// The password of the operator chosen, from the shipped dial-up database.
constexpr wchar_t kOperatorPassword[] = L"wap";

// The ways a user closes a window.
enum class CloseWay { kExit, kCloseBox, kEscape, kAltF4 };

// A window of the main window that talks to the phone, and how the journey closes it.
struct PhoneWindow {
    int mainButton;
    const wchar_t* title;
    CloseWay closeWay;
    int exitButton; // for CloseWay::kExit
};
// Every way of closing, each on a window that offers it (backup and synchrony take Escape only as
// a way back to the window itself).
constexpr PhoneWindow kPhoneWindows[] = {
    {IDC_MAIN_PHONEBOOK, L"Phone Editor", CloseWay::kExit, IDOK},
    {IDC_MAIN_SMS, L"Phone Editor", CloseWay::kCloseBox, IDOK},
    {IDC_MAIN_ORGANIZER, L"Phone Editor", CloseWay::kEscape, IDOK},
    {IDC_MAIN_PHONEBOOK, L"Phone Editor", CloseWay::kAltF4, IDOK},
    {IDC_MAIN_BACKUP, L"Backup", CloseWay::kCloseBox, 0},
    {IDC_MAIN_RESTORE, L"Restore", CloseWay::kAltF4, 0},
    {IDC_MAIN_SYNC, L"Synchrony", CloseWay::kExit, IDC_SYNCHRONY_EXIT},
};

class DialJourney : public JourneyTest {
protected:
    DialJourney() : JourneyTest(WithTranscript({}, TranscriptPath())) {}

    static const std::wstring& TranscriptPath() {
        static const std::wstring path = FreshTempFile(L"journey-dial-transcript.txt");
        return path;
    }
    void SetUp() override {
        UseDialScript(dialTestMode_, kConnectingScript, journal_, kOperatorPassword);
        JourneyTest::SetUp();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        DeleteFileW(journal_.c_str());
        DeleteFileW(TranscriptPath().c_str());
    }
    std::string Journal() const { return ReadFileText(journal_); }

    // Closes the window as a user can, after seeing that the user could: Exit shown and enabled,
    // the close box not greyed, the window taking keys. The main window shows again.
    void CloseAs(HWND window, CloseWay way, int exitButton = 0) {
        switch (way) {
        case CloseWay::kExit: {
            HWND exit = Control(window, exitButton);
            ASSERT_TRUE(IsShown(exit) && IsEnabled(exit)) << "Exit can be pressed";
            Click(exit);
            break;
        }
        case CloseWay::kCloseBox:
            ASSERT_TRUE(ClickCloseBox(window));
            break;
        case CloseWay::kEscape:
        case CloseWay::kAltF4:
            ASSERT_TRUE(IsShown(window) && IsEnabled(window)) << "the window takes keys";
            if (way == CloseWay::kEscape) {
                PressKeyIn(window, VK_ESCAPE);
            } else {
                PressAltKeyIn(window, VK_F4);
            }
            break;
        }
        EXPECT_TRUE(
            WaitUntil([&] { return !IsWindow(window) && IsWindowVisible(main_); }, kWindowMs))
            << "the window closed";
    }
    // A dial from the dial-up window, opened from the main window, that has connected.
    HWND GoOnLine() {
        HWND dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
        if (dial == nullptr || !WaitForDialButton(dial, L"Dial")) {
            ADD_FAILURE() << "the SIM query did not end";
            return nullptr;
        }
        Click(Control(dial, IDC_DIAL_DIAL));
        AnswerNextMessage(program_.Id(), L"Connection established.");
        EXPECT_TRUE(WaitForDialButton(dial, L"Hangup"));
        return dial;
    }

    HobrineTestMode dialTestMode_;
    const std::wstring journal_ = FreshTempFile(L"journey-dial-journal.txt");
};

TEST_F(DialJourney, GoesOnLineWithTheOperatorsValuesAndHangsUp) {
    HWND options = OpenFromMain(IDC_MAIN_OPTIONS, kOptionsTitle);
    ASSERT_NE(options, nullptr);
    ChooseOptionsPage(options, kRowDial, IDC_OPDIAL_LOCATION);
    ChooseDialOperator(options, L"United Kingdom", L"Vodafone", L"wap.vodafone.co.uk");
    Click(Control(options, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, kWindowMs));

    HWND dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial")) << "the SIM query did not end";
    HWND state = Control(dial, IDC_DIAL_STATE);
    Click(Control(dial, IDC_DIAL_DIAL));
    AnswerNextMessage(program_.Id(), L"Connection established.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));
    EXPECT_EQ(Text(state), L"Connected");
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"journey-dial.png"));

    // The phone got the operator's APN; the component the operator's number, user and password.
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_TRUE(Contains(transcript, "cgdcont=1,\"IP\",\"wap.vodafone.co.uk\"")) << transcript;
    const std::string journal = Journal();
    for (const char* call :
         {kEntryParam, "SetParam(2, \"*99#\") = 0", "SetParam(3, \"wap\") = 0", "Dial() = 0"}) {
        EXPECT_TRUE(Contains(journal, call)) << call << "\n" << journal;
    }
    EXPECT_TRUE(GivenOnlyTheExpectedPassword(journal)) << journal;

    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_TRUE(Contains(Journal(), "HangUp() = 0")) << Journal();
    EXPECT_EQ(CommandsWhileDialled(ReadFileText(TranscriptPath())), std::vector<std::string>{});
    EXPECT_EQ(Text(state), L"");
    EXPECT_TRUE(IsEnabled(Control(dial, IDC_DIAL_SIM))) << "ready for the next dial";
    CloseToMain(dial);
    EXPECT_EQ(Status(main_), PhoneConnectedText());
}

// On line, every window of the phone opens, says why nothing in it reaches the phone now, and
// closes again by each way a user has; Dial stays there to hang up. Once hung up, the phone is
// the program's again, and nothing talked to it while the connection held it.
TEST_F(DialJourney, WhileOnLineEveryWindowOfThePhoneOpensAndClosesUntilTheUserHangsUp) {
    HWND dial = GoOnLine();
    ASSERT_NE(dial, nullptr);
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());

    for (const PhoneWindow& phoneWindow : kPhoneWindows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(phoneWindow.title)) + " from button " +
                     std::to_string(phoneWindow.mainButton));
        HWND window = OpenFromMain(phoneWindow.mainButton, phoneWindow.title);
        ASSERT_NE(window, nullptr);
        if (&phoneWindow == &kPhoneWindows[0]) {
            HWND notice = WaitForMessageBox(program_.Id(), kWindowMs);
            SaveScreenshot(notice, Screenshot(L"journey-dial-port-held.png"));
        }
        ASSERT_TRUE(AnswerNextMessage(program_.Id(), kPortHeldNotice));
        CloseAs(window, phoneWindow.closeWay, phoneWindow.exitButton);
        ASSERT_FALSE(HasFatalFailure());
    }

    dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup")) << "still on line";
    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());

    // The phone book's first read, put off while on line, is offered now.
    OpenPage(kPhoneBookPage, false);
    ASSERT_FALSE(HasFatalFailure());
    CloseEditor();
    EXPECT_EQ(CountOf(Journal(), "HangUp() = 0"), 1) << Journal();
    EXPECT_EQ(CommandsWhileDialled(ReadFileText(TranscriptPath())), std::vector<std::string>{});
}

// The connection outlives Tavik, as Windows keeps a dial-up connection: the user quits while on
// line and keeps it. Started again, Tavik knows it: the phone book tells the user to hang up in
// the Dial window, which shows it, Connected, with Hangup to press. Tavik talks to the phone only
// once it is hung up: then the phone is Tavik's again, and the phone book reads as the phone
// holds it.
TEST_F(DialJourney, OnLineAcrossARestartTheUserHangsUpAndReadsThePhoneBook) {
    HWND dial = GoOnLine();
    ASSERT_NE(dial, nullptr);
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ClickCloseBox(main_));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr) << "closing while on line asks";
    EXPECT_EQ(Text(Control(question, IDC_PROMPT_TEXT)), kHangUpBeforeExitText);
    UpdateWindow(question);
    SaveScreenshot(question, Screenshot(L"journey-dial-exit-question.png"));
    program_.ExpectEnd(0);
    Click(Control(question, IDC_PROMPT_NO));
    ExpectEnded("No to the hang-up question");
    ASSERT_FALSE(program_.IsRunning());
    main_ = nullptr;

    ASSERT_NE(StartProgram(), nullptr);
    EXPECT_TRUE(WaitForStatus(main_, kPhoneHeldByDialStatus))
        << "the status says what holds the phone";
    editor_ = OpenFromMain(IDC_MAIN_PHONEBOOK, L"Phone Editor");
    ASSERT_NE(editor_, nullptr);
    ASSERT_TRUE(AnswerNextMessage(program_.Id(), kPortHeldNotice));
    CloseEditor();
    ASSERT_FALSE(HasFatalFailure());
    dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup")) << "the earlier run's connection can be hung up";
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Connected");
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"journey-dial-earlier-connection.png"));
    // A hang-up slow enough to close the window and read the status bar while it runs.
    ASSERT_TRUE(dialTestMode_.SetNumber(kTestHangUpMsValue, 8000));
    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(WaitUntil(
        [&] { return Text(Control(dial, IDC_DIAL_STATE)) == kHangingUpText; }, kWindowMs));
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitForStatus(main_, kHangingUpStatus, kWindowMs))
        << "the status says the connection is being hung up, not "
        << testing::PrintToString(Status(main_));
    EXPECT_TRUE(WaitForStatus(main_, PhoneConnectedText()))
        << "hung up and the phone checked, not " << testing::PrintToString(Status(main_));

    OpenPage(kPhoneBookPage, true);
    ASSERT_FALSE(HasFatalFailure());
    const CSimPhone phone = PhoneContents(contentsFile_);
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_ME), NamesAndNumbers(phone.Storage(kStoragePbMe)));
    CloseEditor();
    EXPECT_EQ(CountOf(Journal(), "HangUp() = 0"), 1) << Journal();
    EXPECT_EQ(CommandsWhileDialled(ReadFileText(TranscriptPath())), std::vector<std::string>{})
        << "nothing talked to the phone while the connection held it";
}

// The user hangs up, but the connection cannot be hung up: Tavik says so, offers Hangup again and
// leaves the phone alone meanwhile. The next hang-up takes its time: the Dial window says that
// the connection is being hung up and answers all the while, Edit (which would reach the busy
// component) is off, and Tavik, closed meanwhile, asks nothing about a connection that is being
// hung up: it lets the hang-up end, letting go of the phone, and ends.
TEST_F(DialJourney, AFailedHangUpIsToldAndASlowOneNeitherFreezesNorAsksAtTheExit) {
    // Long enough for the steps below before the exit, and within the window's bound of a hang-up.
    constexpr DWORD kSlowHangUpMs = 16000;
    HWND dial = GoOnLine();
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(dialTestMode_.SetNumber(kTestHangUpErrorValue, ERROR_ACCESS_DENIED));
    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(AnswerNextMessage(program_.Id(), kHangUpFailedText));
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup")) << "Hangup offered again";
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());
    HWND heldEditor = OpenFromMain(IDC_MAIN_PHONEBOOK, L"Phone Editor");
    ASSERT_NE(heldEditor, nullptr);
    ASSERT_TRUE(AnswerNextMessage(program_.Id(), kPortHeldNotice)) << "the phone is not used";
    CloseAs(heldEditor, CloseWay::kExit, IDOK);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(dialTestMode_.SetNumber(kTestHangUpErrorValue, 0));
    ASSERT_TRUE(dialTestMode_.SetNumber(kTestHangUpMsValue, kSlowHangUpMs));
    dial = OpenFromMain(IDC_MAIN_DIAL, kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));
    Click(Control(dial, IDC_DIAL_DIAL));
    ASSERT_TRUE(WaitUntil(
        [&] { return Text(Control(dial, IDC_DIAL_STATE)) == kHangingUpText; }, kWindowMs));
    EXPECT_TRUE(IsDisabled(Control(dial, IDC_DIAL_EDIT))) << "Edit waits for the hang-up";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(dial, WM_NULL, 0, 0, SMTO_NORMAL, kWindowMs, &answer), 0)
        << "the window answers while the connection is hung up";
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"journey-dial-hanging-up.png"));
    CloseAs(dial, CloseWay::kCloseBox);
    ASSERT_FALSE(HasFatalFailure());
    HWND editor = OpenFromMain(IDC_MAIN_PHONEBOOK, L"Phone Editor");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(AnswerNextMessage(program_.Id(), kPortBeingReleasedNotice))
        << "the phone window says the connection is being hung up";
    CloseAs(editor, CloseWay::kExit, IDOK);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(CountOf(Journal(), "HangUp() = 0"), 0) << "still hanging up as Tavik is closed";
    program_.ExpectEnd(0);
    ASSERT_TRUE(ClickCloseBox(main_));
    ExpectEnded("the close box, with no question, while the connection was being hung up");
    EXPECT_EQ(CountOf(Journal(), "HangUp() = 0"), 1) << "the hang-up ended\n" << Journal();
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_TRUE(Contains(transcript, kDialReleasesLineMark)) << "the line was let go";
    EXPECT_EQ(CommandsWhileDialled(transcript), std::vector<std::string>{})
        << "nothing talked to the phone while the connection held it";
}

} // namespace
