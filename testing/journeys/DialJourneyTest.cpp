// The journey of a user who goes on line through the phone: the operator's dial-up values chosen
// in the options, the dial-up window opened from the main window, the connection made (through
// the dial-up component's scripted test mode) and hung up again.
#include "DialTestMode.h"
#include "JourneyFixture.h"
#include "OptionsWindowDriver.h"

namespace {

// The password of the operator chosen, from the shipped dial-up database.
constexpr wchar_t kOperatorPassword[] = L"wap";

class DialJourney : public JourneyTest {
protected:
    DialJourney() : JourneyTest(WithTranscript({}, TranscriptPath())) {}

    static const std::wstring& TranscriptPath() {
        static const std::wstring path = FreshTempFile(L"journey-dial-transcript.txt");
        return path;
    }
    // The options' pages are chosen with real clicks, which need a desktop of the test's own.
    void SetUp() override {
        ASSERT_TRUE(UseOwnDesktop());
        UseDialScript(kConnectingScript, journal_, kOperatorPassword);
        JourneyTest::SetUp();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        EndDialTestMode();
        DeleteFileW(journal_.c_str());
        DeleteFileW(TranscriptPath().c_str());
    }
    std::string Journal() const { return ReadFileText(journal_); }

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

} // namespace
