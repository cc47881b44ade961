// The dial-up window of Tavik.exe as a user meets it: opened from the main window against the
// console phone simulator, dialling through the dial-up component in its scripted test mode. The
// simulator's transcript shows what the phone was told, the component's journal what it was
// asked to do.
#include "DialTestMode.h"
#include "EditorIds.h"
#include "ProgramFixture.h"
#include "TextCodecs.h"
#include "ToolBars.h"
#include "UserProtectedText.h"
#include "win32/Handles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

// A dial that fails on a busy line (an error code with its state).
constexpr wchar_t kBusyLineScript[] = L"0,1,2:676";
constexpr int kBusyLineError = 676;
// The disconnected state shares the finished-state bit with the connected one.
constexpr wchar_t kDisconnectedScript[] = L"0,1,2,8193";
// A connection that the other side ends soon after it was made.
constexpr wchar_t kDroppedScript[] = L"0,1,2,3,4,5,14,8192,8193";
// A dial that stays under way: the modem goes on connecting.
constexpr wchar_t kUnfinishedScript[] = L"0,1,2";
// A connection that the other side ends once the test lets it.
constexpr wchar_t kEndedByTheOtherSideScript[] = L"0,1,2,3,4,5,14,8192,wait,8193";
// The same end as a real connection meets it: the component reports nothing once connected.
constexpr wchar_t kDroppedByTheOtherSideScript[] = L"0,1,2,3,4,5,14,8192,wait,drop";
// How long the component's hang-up takes when the test makes it wait as a real one may.
constexpr DWORD kSlowHangUpMs = 10000;
// A hang-up that does not return while the test runs, and the bound the program is given for it.
constexpr DWORD kEndlessHangUpMs = 600000;
constexpr DWORD kShortHangUpBoundMs = 3000;
// The window answers a message at once while it is not held; the allowance is for a loaded
// machine.
constexpr DWORD kAnswerMs = 3000;
constexpr wchar_t kApn[] = L"test.apn";
constexpr wchar_t kPassword[] = L"Secret-77";

class DialProgramTest : public ProgramFixture {
protected:
    explicit DialProgramTest(std::vector<std::wstring> simulatorOptions = {})
        : ProgramFixture(WithTranscript(std::move(simulatorOptions), TranscriptPath())) {}

    static const std::wstring& TranscriptPath() {
        static const std::wstring path = FreshTempFile(L"dial-transcript.txt");
        return path;
    }

    void SetUp() override {
        ProgramFixture::SetUp();
        journal_ = FreshTempFile(L"dial-journal.txt");
        StoreOwnDialValues(ProtectForCurrentUser(kPassword));
    }

    void StoreOwnDialValues(const std::vector<BYTE>& sealedPassword) {
        ::StoreOwnDialValues(kApn, L"*99***1#", L"tavik", sealedPassword);
    }
    void UseDialScript(const wchar_t* script) {
        ::UseDialScript(dialTestMode_, script, journal_, kPassword);
    }
    // One of the values with which the component answers as a real one may (HobrineCodes.h); 0
    // for its usual answer.
    void SetDialTestValue(const wchar_t* name, DWORD value) {
        EXPECT_TRUE(dialTestMode_.SetNumber(name, value));
    }

    // The program connected to the phone, and its dial-up window open once the SIMs are known.
    HWND OpenDialWindow() {
        StartConnected();
        if (HasFatalFailure()) {
            return nullptr;
        }
        HWND dial = ShowDialWindow();
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(dial, IDC_DIAL_DIAL)); }, kWindowMs))
            << "the SIM query did not end";
        return dial;
    }
    // The dial-up window open with a connection made through it.
    HWND ConnectedDialWindow() {
        UseDialScript(kConnectingScript);
        HWND dial = OpenDialWindow();
        if (dial == nullptr) {
            return nullptr;
        }
        Dial(dial);
        AnswerNextMessage(L"Connection established.");
        EXPECT_TRUE(WaitForDialButton(dial, L"Hangup"));
        return dial;
    }
    // The dial-up window opened from the main window.
    HWND ShowDialWindow() {
        Click(Control(main_, IDC_MAIN_DIAL));
        HWND dial = WaitForWindow(kDialTitle);
        EXPECT_NE(dial, nullptr);
        return dial;
    }
    // Closes the dial-up window alone with one click on its close box. The box is greyed while
    // the window's worker runs (the phone's set-up for a dial, the SIM query after a hang-up);
    // every close here follows a step whose end the window shows (the dial button's text and
    // state, the state line), so the box is enabled by then and one click closes the window. The
    // main window shows again.
    void CloseDialWindow(HWND dial) {
        ClickCloseBox(dial);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dial) && IsWindowVisible(main_); }, kWindowMs))
            << "one click on the close box closes the window";
    }
    bool AnswerNextMessage(const std::wstring& text, Where where = Where::current()) {
        return ::AnswerNextMessage(program_.Id(), text, where);
    }
    // The dial button pressed once it can be: it reads the text and is enabled.
    void Dial(HWND dial, const wchar_t* buttonText = L"Dial") {
        ASSERT_TRUE(WaitForDialButton(dial, buttonText)) << testing::PrintToString(buttonText);
        Click(Control(dial, IDC_DIAL_DIAL));
    }
    std::string Journal() const { return ReadFileText(journal_); }
    // The text the component gave for the error code, as its journal shows it; empty when it was
    // not asked for one.
    std::wstring ErrorTextGiven(int errorCode) const {
        const std::string journal = Journal();
        const std::string call = "GetErrorText(" + std::to_string(errorCode) + ") = \"";
        const size_t start = journal.find(call);
        if (start == std::string::npos) {
            return L"";
        }
        const size_t from = start + call.size();
        const std::string text = journal.substr(from, journal.find("\"\r\n", from) - from);
        std::wstring wide;
        Utf8ToUcs2(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), wide);
        return wide;
    }
    // Once a hang-up frees the port the program checks the phone again, its windows greyed for
    // that moment: the phone heard something after the line was let go, and the main window's
    // buttons are back.
    bool PhoneCheckedAfterHangUp() {
        const std::string transcript = ReadFileText(TranscriptPath());
        const size_t released = transcript.rfind(kDialReleasesLineMark);
        return released != std::string::npos &&
               transcript.find("] > ", released) != std::string::npos &&
               IsEnabled(Control(main_, IDC_MAIN_ORGANIZER));
    }
    int DialsStarted() const { return CountOf(Journal(), "Dial() = 0"); }
    int HangUps() const { return CountOf(Journal(), "HangUp() = 0"); }
    // Closes the dial-up window and the program; nothing talked to the phone while a dial held
    // its line.
    void CloseAll(HWND dial) {
        CloseDialWindow(dial);
        CloseAndExpectExit(main_);
        EXPECT_EQ(CommandsWhileDialled(ReadFileText(TranscriptPath())), std::vector<std::string>{});
    }

    HobrineTestMode dialTestMode_;
    std::wstring journal_;
};

TEST_F(DialProgramTest, DialsOnceThePhoneHasTheApnAndHangsUp) {
    UseDialScript(kConnectingScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(ComboBoxItems(Control(dial, IDC_DIAL_SIM)), (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}));
    EXPECT_EQ(SelectedComboBoxItem(Control(dial, IDC_DIAL_SIM)), L"SIM 1");
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_DIAL)), L"Dial");
    SaveScreenshot(dial, Screenshot(L"dial-ready.png"));

    ChooseComboBoxItem(Control(dial, IDC_DIAL_SIM), L"SIM 2");
    Dial(dial);
    AnswerNextMessage(L"Connection established.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Connected");
    EXPECT_TRUE(IsDisabled(Control(dial, IDC_DIAL_SIM))) << "the SIM stays while connected";
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"dial-connected.png"));

    // The chosen SIM, then the packet context with the APN; the component got the profile.
    const std::string transcript = ReadFileText(TranscriptPath());
    const size_t simSelected = transcript.find("> AT+WTEST=10,1");
    const size_t apnDefined = transcript.find("cgdcont=1,\"IP\",\"test.apn\"");
    ASSERT_NE(apnDefined, std::string::npos) << transcript;
    EXPECT_LT(simSelected, apnDefined) << transcript;
    const std::string journal = Journal();
    for (const char* call : {kEntryParam, "SetParam(2, \"*99***1#\") = 0",
                             "SetParam(3, \"tavik\") = 0", "Dial() = 0"}) {
        EXPECT_TRUE(Contains(journal, call)) << call << "\n" << journal;
    }
    EXPECT_TRUE(GivenOnlyTheExpectedPassword(journal)) << journal;

    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_EQ(HangUps(), 1) << Journal();
    CloseAll(dial);
}

// A dial that ends without the connected state fails, whatever state it ends in; the component
// keeps such a dial until it is hung up, and refuses the next one meanwhile. The state line says
// why: the component's text for the error it reported, or the state the dial ended in.
struct DialFailure {
    const char* name;
    const wchar_t* script;
    int errorCode;             // 0: the dial ended without an error
    const wchar_t* endedState; // the state line when the dial ended without an error
    const wchar_t* picture;
};

void PrintTo(const DialFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class DialFailureTest : public DialProgramTest, public testing::WithParamInterface<DialFailure> {};

TEST_P(DialFailureTest, TheDialFailsAndCanBeTriedAgain) {
    const DialFailure& failure = GetParam();
    UseDialScript(failure.script);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    AnswerNextMessage(L"Connection fail.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_EQ(HangUps(), 1) << Journal();
    const std::wstring reason = failure.errorCode != 0 ? ErrorTextGiven(failure.errorCode)
                                                       : std::wstring(failure.endedState);
    EXPECT_NE(reason, L"") << "the component was asked for the error's text\n" << Journal();
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), reason);
    if (failure.picture != nullptr) {
        UpdateWindow(dial);
        SaveScreenshot(dial, Screenshot(failure.picture));
    }

    Dial(dial);
    AnswerNextMessage(L"Connection fail.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_EQ(DialsStarted(), 2) << "the second try reached the component\n" << Journal();
    EXPECT_EQ(HangUps(), 2) << Journal();
    CloseAll(dial);
}

INSTANTIATE_TEST_SUITE_P(
    Dial, DialFailureTest,
    testing::Values(DialFailure{"ErrorWhileDialling", kBusyLineScript, kBusyLineError, nullptr,
                                L"dial-failed.png"},
                    DialFailure{"DisconnectedBeforeConnecting", kDisconnectedScript, 0,
                                L"Disconnected", nullptr}),
    [](const testing::TestParamInfo<DialFailure>& info) { return std::string(info.param.name); });

// The other side ends the connection: the window hangs it up, and the next dial goes through.
TEST_F(DialProgramTest, AConnectionEndedByTheOtherSideIsHungUpAndDialsAgain) {
    UseDialScript(kDroppedScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    for (int dialled = 1; dialled <= 2; ++dialled) {
        SCOPED_TRACE(dialled);
        Dial(dial);
        AnswerNextMessage(L"Connection established.");
        ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
        EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Disconnected");
        EXPECT_EQ(DialsStarted(), dialled) << Journal();
        EXPECT_EQ(HangUps(), dialled) << Journal();
    }
    CloseAll(dial);
}

// Closing the window while the modem is still connecting ends the dial: it is hung up, the
// program is free for the editors at once, and the next dial goes through.
TEST_F(DialProgramTest, ClosingTheWindowWhileDiallingHangsUpAndFreesTheProgram) {
    UseDialScript(kUnfinishedScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    ASSERT_TRUE(WaitUntil(
        [&] { return Text(Control(dial, IDC_DIAL_STATE)) == L"Connecting Device"; }, kWindowMs));
    EXPECT_TRUE(IsDisabled(Control(dial, IDC_DIAL_DIAL))) << "the dial is under way";
    CloseDialWindow(dial);
    // The window is gone at once; the hang-up goes on behind it.
    EXPECT_TRUE(WaitUntil([&] { return HangUps() == 1; }, kWindowMs)) << Journal();
    ASSERT_TRUE(WaitUntil([&] { return PhoneCheckedAfterHangUp(); }, kWindowMs))
        << ReadFileText(TranscriptPath());

    Click(Control(main_, IDC_MAIN_ORGANIZER));
    HWND editor = WaitForWindow(L"Phone Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return IsToolBarButtonEnabled(ShownControl(editor, IDC_EDITOR_TOOLBAR), ID_CLD_READ);
        },
        kWindowMs))
        << "the calendar can be read";
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(editor, IDOK)); }, kWindowMs));
    Click(Control(editor, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor) && IsWindowVisible(main_); },
                          kWindowMs));

    dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    EXPECT_TRUE(WaitUntil([&] { return DialsStarted() == 2; }, kWindowMs)) << Journal();
    CloseAll(dial);
    EXPECT_EQ(HangUps(), 2) << Journal();
}

// A connection outlives the window. Opened again, the window leaves the phone alone while the
// connection holds its port, asks for the SIMs once it has hung up, and then dials as before.
TEST_F(DialProgramTest, OpenedAgainWhileConnectedItAsksForTheSimsAfterTheHangUp) {
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);
    CloseDialWindow(dial);
    EXPECT_EQ(HangUps(), 0) << "the connection stays\n" << Journal();

    dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial")) << "the SIMs were asked for after the hang-up";
    EXPECT_EQ(ComboBoxItems(Control(dial, IDC_DIAL_SIM)),
              (std::vector<std::wstring>{L"SIM 1", L"SIM 2"}));
    EXPECT_EQ(HangUps(), 1) << Journal();

    Dial(dial);
    AnswerNextMessage(L"Connection established."); // the dial reports here
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    CloseAll(dial);
}

TEST_F(DialProgramTest, PullingThePhoneWhileConnectedHangsUp) {
    const std::wstring phone = L"VID_1F9E&PID_0A01\\TavikDial1";
    AddUsbDevice(phone, phone_.PortName());
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);

    NotifyDeviceChange(main_, DBT_DEVICEREMOVECOMPLETE, phone);
    EXPECT_TRUE(WaitUntil([&] { return Text(Control(dial, IDC_DIAL_DIAL)) == L"Dial"; },
                          kWindowMs));
    EXPECT_TRUE(Contains(Journal(), "HangUp() = 0")) << Journal();
    EXPECT_TRUE(IsDisabled(Control(dial, IDC_DIAL_DIAL))) << "no phone, no dial";
    CloseAll(dial);
}

TEST_F(DialProgramTest, AStoredPasswordThatCannotBeReadIsAskedForBeforeDialling) {
    StoreOwnDialValues({0x01, 0x02, 0x03, 0x04});
    UseDialScript(kConnectingScript);
    phone_.RegisterAsPhoneModem();
    ASSERT_TRUE(program_.Start(kProgram));
    AnswerNextMessage(kDialPasswordUnreadableText); // told at the start
    main_ = WaitForTopWindow(program_.Id(), kDialogClass, kMainTitle, kWindowMs);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(WaitForStatus(main_, ConnectedText(phone_.PortNumber())));
    HWND dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    AnswerNextMessage(kDialPasswordUnreadableText);
    HWND options = WaitForWindow(L"Options");
    ASSERT_NE(options, nullptr);
    HWND password = ShownControl(options, IDC_OPDIAL_PASSWORD);
    ASSERT_NE(password, nullptr) << "the options open on the dial-up page";
    TypeText(password, kPassword);
    Click(Control(options, IDOK));
    AnswerNextMessage(L"Connection established.");
    EXPECT_TRUE(GivenOnlyTheExpectedPassword(Journal()))
        << "the password given again, and no other before it\n"
        << Journal();
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    CloseAll(dial);
}

// The other side ends the connection with the window open, and the component reports nothing, as
// a real connection ends: the program notices it within seconds, and hangs it up on a thread of
// its own, so the window answers all the while, however long the hang-up takes. Then the next
// dial can go.
TEST_F(DialProgramTest, AConnectionDroppedWithTheWindowOpenIsNoticedAndHungUpBehindIt) {
    const win32::UniqueHandle otherSide(CreateEventW(nullptr, FALSE, FALSE, kTestScriptGoEvent));
    ASSERT_TRUE(otherSide);
    UseDialScript(kDroppedByTheOtherSideScript);
    SetDialTestValue(kTestHangUpMsValue, kSlowHangUpMs);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    ASSERT_TRUE(AnswerNextMessage(L"Connection established."));
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));

    SetEvent(otherSide.get());
    ASSERT_TRUE(WaitUntil(
        [&] { return Text(Control(dial, IDC_DIAL_STATE)) == kHangingUpText; }, kWindowMs))
        << "the end was noticed with the window open, and is being hung up";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(dial, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &answer), 0)
        << "the window answers while the connection is hung up";
    EXPECT_EQ(HangUps(), 0) << "the hang-up was still under way\n" << Journal();
    EXPECT_TRUE(WaitUntil([&] { return HangUps() == 1; }, kSlowHangUpMs + kWindowMs)) << Journal();
    SetDialTestValue(kTestHangUpMsValue, 0);
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Disconnected") << "why the connection ended";
    CloseAll(dial);
}

// Opened again while a connection is up, the window asks the component whether it still is; a
// query that fails is no end: the connection, which may well be up, is not hung up, and the
// window offers to hang it up.
TEST_F(DialProgramTest, AFailedQueryAtTheOpeningLeavesTheConnectionToHangUp) {
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);
    CloseDialWindow(dial);
    SetDialTestValue(kTestEntryQueryErrorValue, ERROR_ACCESS_DENIED);

    dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));
    EXPECT_EQ(Text(Control(dial, IDC_DIAL_STATE)), L"Connected");
    EXPECT_EQ(HangUps(), 0) << Journal();
    SetDialTestValue(kTestEntryQueryErrorValue, 0);
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_EQ(HangUps(), 1) << Journal();
    CloseAll(dial);
}

// Closing the program while connected asks whether to hang up first, here in German, whose words
// are the longest; Yes hangs up before the program has ended, letting go of the phone.
TEST_F(DialProgramTest, ClosingWhileConnectedAsksAndYesHangsUp) {
    const DWORD german = 1031;
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"Language ID", REG_DWORD, &german,
                    sizeof(german));
    PutString(HKEY_CURRENT_USER, kSettingsKey, L"Language", L"Deutsch");
    UseDialScript(kConnectingScript);
    ASSERT_NE(StartProgram(), nullptr);
    ASSERT_TRUE(WaitForStatus(main_, L"VERBUNDEN mit COM" + std::to_wstring(phone_.PortNumber())));
    Click(Control(main_, IDC_MAIN_DIAL));
    HWND dial = WaitForWindow(L"Einwahl");
    ASSERT_NE(dial, nullptr);
    Dial(dial, L"W\u00E4hlen");
    ASSERT_TRUE(AnswerNextMessage(L"Verbindung hergestellt."));
    ASSERT_TRUE(WaitForDialButton(dial, L"Trennen"));
    CloseDialWindow(dial);

    ASSERT_TRUE(ClickCloseBox(main_));
    HWND question = WaitForWindow(L"Frage");
    ASSERT_NE(question, nullptr) << "closing while connected asks";
    EXPECT_EQ(Text(Control(question, IDC_PROMPT_TEXT)),
              L"Die Einwahlverbindung besteht noch. M\u00F6chten Sie sie trennen, bevor Tavik "
              L"beendet wird? Wenn Sie sie bestehen lassen, k\u00F6nnen Sie sie beim n\u00E4chsten "
              L"Start von Tavik im Fenster \u201EEinwahl\u201C trennen.");
    UpdateWindow(question);
    SaveScreenshot(question, Screenshot(L"german-dial-exit-question.png"));
    program_.ExpectEnd(0);
    Click(Control(question, IDC_PROMPT_YES));
    ExpectEnded("Yes to the hang-up question");
    ASSERT_FALSE(program_.IsRunning());
    EXPECT_EQ(HangUps(), 1) << Journal();
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_TRUE(Contains(transcript, kDialReleasesLineMark)) << "the line was let go";
    EXPECT_EQ(CommandsWhileDialled(transcript), std::vector<std::string>{});
}

// A hang-up that does not return (a dial-up component that hangs) is waited for no longer than its
// bound: then the user is told that the connection could not be hung up, and Hangup is offered
// again. Closing the program does not wait for it any more: it ends at once.
TEST_F(DialProgramTest, AHangUpThatNeverReturnsIsToldAndTheProgramStillEnds) {
    const ShortHangUpBound bound(kShortHangUpBoundMs);
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);
    SetDialTestValue(kTestHangUpMsValue, kEndlessHangUpMs);
    Dial(dial, L"Hangup");
    EXPECT_TRUE(WaitUntil(
        [&] { return Text(Control(dial, IDC_DIAL_STATE)) == kHangingUpText; }, kWindowMs));
    EXPECT_TRUE(IsDisabled(Control(dial, IDC_DIAL_DIAL))) << "one hang-up at a time";
    ASSERT_TRUE(AnswerNextMessage(kHangUpFailedText)) << "told once the bound had passed";
    EXPECT_TRUE(WaitForDialButton(dial, L"Hangup")) << "Hangup is offered again";
    CloseDialWindow(dial);

    ASSERT_TRUE(ClickCloseBox(main_));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr) << "the connection may still be up: closing asks";
    program_.ExpectEnd(0);
    Click(Control(question, IDC_PROMPT_YES));
    ExpectEnded("Yes to the hang-up question, while a hang-up never returned");
}

// While the first Tavik waits for its hang-up as it closes, a second start says that Tavik is
// still closing instead of ending without a word.
TEST_F(DialProgramTest, ASecondStartWhileTheFirstIsStillClosingSaysSo) {
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);
    CloseDialWindow(dial);
    SetDialTestValue(kTestHangUpMsValue, kSlowHangUpMs);
    ASSERT_TRUE(ClickCloseBox(main_));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    program_.ExpectEnd(0);
    Click(Control(question, IDC_PROMPT_YES));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main_); }, kWindowMs));

    CProgramProcess second;
    ASSERT_TRUE(second.Start(kProgram));
    HWND box = WaitForMessageBox(second.Id(), kWindowMs);
    second.ExpectEnd(0);
    EXPECT_TRUE(AnswerMessageBox(box, kStillClosingText, IDOK)) << "the second start says why";
    EXPECT_TRUE(second.WaitForExit(kExitMs));
    EXPECT_EQ(second.ExitCode(), 0u);
    ExpectEnded("Yes to the hang-up question");
    EXPECT_EQ(HangUps(), 1) << "the first let go of the phone before it ended\n" << Journal();
}

// A connection kept across a restart is taken up although the component could not tell at first
// whether it was up: it is asked again, and the phone is left alone meanwhile.
TEST_F(DialProgramTest, AConnectionTheComponentCannotTellOfAtTheStartIsAskedForAgain) {
    HWND dial = ConnectedDialWindow();
    ASSERT_NE(dial, nullptr);
    CloseDialWindow(dial);
    ASSERT_TRUE(ClickCloseBox(main_));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr);
    program_.ExpectEnd(0);
    Click(Control(question, IDC_PROMPT_NO));
    ExpectEnded("No to the hang-up question");

    SetDialTestValue(kTestEntryQueryErrorValue, ERROR_ACCESS_DENIED);
    ASSERT_NE(StartProgram(), nullptr);
    Sleep(2000); // the start's first questions fail
    SetDialTestValue(kTestEntryQueryErrorValue, 0);
    EXPECT_TRUE(WaitForStatus(main_, kPhoneHeldByDialStatus)) << "the connection was taken up";
    dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial")) << "hung up, the phone checked, its SIMs known";
    EXPECT_EQ(Status(main_), ConnectedText(phone_.PortNumber()));
    EXPECT_EQ(HangUps(), 1) << Journal();
    CloseAll(dial);
}

// A connection that an earlier run left up, and that the other side ended since, is listed still
// and holds the phone's port until it is hung up: the program hangs it up before it talks to the
// phone.
TEST_F(DialProgramTest, AConnectionEndedWhileTavikWasClosedIsHungUpBeforeThePhoneIsUsed) {
    UseDialScript(kConnectingScript);
    ASSERT_TRUE(dialTestMode_.SetString(kTestConnectedEntryValue, L"Tavik GPRS"));
    ASSERT_TRUE(dialTestMode_.SetString(kTestConnectedPortValue, phone_.PortName()));
    ASSERT_TRUE(dialTestMode_.SetNumber(kTestConnectedDroppedValue, 1));
    StartConnected();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(HangUps(), 1) << Journal();
    const std::string transcript = ReadFileText(TranscriptPath());
    const size_t released = transcript.find(kDialReleasesLineMark);
    ASSERT_NE(released, std::string::npos) << "the connection let go of the line\n" << transcript;
    EXPECT_LT(released, transcript.find("] > ATV1")) << "before the phone was checked\n"
                                                     << transcript;
}

// The phone refuses the packet context: the component is never asked to dial.
class DialRefusedApnTest : public DialProgramTest {
protected:
    DialRefusedApnTest() : DialProgramTest({L"--error", L"at+cgdcont"}) {}
};

TEST_F(DialRefusedApnTest, APhoneThatRefusesTheApnIsNeverDialled) {
    UseDialScript(kConnectingScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    AnswerNextMessage(L"Connection fail.");
    EXPECT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_FALSE(Contains(Journal(), "Dial()")) << Journal();
    CloseAll(dial);
}

// A phone without SIM 1 offers SIM 2 alone, chosen.
class DialSecondSimOnlyTest : public DialProgramTest {
protected:
    DialSecondSimOnlyTest() : DialProgramTest({L"--no-sim", L"1"}) {}
};

TEST_F(DialSecondSimOnlyTest, OnlySimTwoIsListedAndChosen) {
    UseDialScript(kConnectingScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(ComboBoxItems(Control(dial, IDC_DIAL_SIM)), std::vector<std::wstring>{L"SIM 2"});
    EXPECT_EQ(SelectedComboBoxItem(Control(dial, IDC_DIAL_SIM)), L"SIM 2");
    CloseAll(dial);
}

// The other side ends the connection while the dial-up window is closed: the program hangs it up
// by itself, so the phone is free for its windows again (the phone book offers its first read)
// and the next dial goes through at its first try.
TEST_F(DialProgramTest, AConnectionEndedWhileTheWindowIsClosedIsHungUpByTheProgram) {
    const win32::UniqueHandle otherSide(CreateEventW(nullptr, FALSE, FALSE, kTestScriptGoEvent));
    ASSERT_TRUE(otherSide);
    UseDialScript(kEndedByTheOtherSideScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    ASSERT_TRUE(AnswerNextMessage(L"Connection established."));
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));
    ASSERT_TRUE(ClickCloseBox(dial));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dial) && IsWindowVisible(main_); }, kWindowMs));

    SetEvent(otherSide.get());
    EXPECT_TRUE(WaitUntil([&] { return HangUps() == 1; }, kWindowMs))
        << "the program hung up the ended connection\n" << Journal();
    Click(Control(main_, IDC_MAIN_PHONEBOOK));
    HWND question = WaitForWindow(L"Question");
    ASSERT_NE(question, nullptr) << "the phone is free: the phone book offers its first read";
    Click(Control(question, IDC_PROMPT_NO));
    HWND editor = WaitForWindow(L"Phone Editor");
    ASSERT_NE(editor, nullptr);
    Click(Control(editor, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor) && IsWindowVisible(main_); }, kWindowMs));

    dial = ShowDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    EXPECT_TRUE(AnswerNextMessage(L"Connection established.")) << "the dial went through at once";
    EXPECT_EQ(DialsStarted(), 2) << Journal();
    Dial(dial, L"Hangup");
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    CloseAll(dial);
}

} // namespace
