// The dial-up window of Tavik.exe as a user meets it: opened from the main window against the
// console phone simulator, dialling through the dial-up component in its scripted test mode. The
// simulator's transcript shows what the phone was told, the component's journal what it was
// asked to do.
#include "DialTestMode.h"
#include "ProgramFixture.h"
#include "UserProtectedText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace uidriver;

namespace {

// A dial that fails on a busy line (an error code with its state).
constexpr wchar_t kBusyLineScript[] = L"0,1,2:676";
// The disconnected state shares the finished-state bit with the connected one.
constexpr wchar_t kDisconnectedScript[] = L"0,1,2,8193";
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
    void TearDown() override {
        EndDialTestMode();
        ProgramFixture::TearDown();
    }

    void StoreOwnDialValues(const std::vector<BYTE>& sealedPassword) {
        ::StoreOwnDialValues(kApn, L"*99***1#", L"tavik", sealedPassword);
    }
    void UseDialScript(const wchar_t* script) { ::UseDialScript(script, journal_); }

    // The program connected to the phone, and its dial-up window open once the SIMs are known.
    HWND OpenDialWindow() {
        StartConnected();
        if (HasFatalFailure()) {
            return nullptr;
        }
        Click(Control(main_, IDC_MAIN_DIAL));
        HWND dial = WaitForWindow(kDialTitle);
        EXPECT_NE(dial, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return IsEnabled(Control(dial, IDC_DIAL_DIAL)); }, kWindowMs))
            << "the SIM query did not end";
        return dial;
    }
    bool AnswerNextMessage(const std::wstring& text, Where where = Where::current()) {
        return ::AnswerNextMessage(program_.Id(), text, where);
    }
    void Dial(HWND dial) { Click(Control(dial, IDC_DIAL_DIAL)); }
    std::string Journal() const { return ReadFileText(journal_); }
    // Closes the dial-up window and the program.
    void CloseAll(HWND dial) {
        PostMessageW(dial, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dial); }, kWindowMs));
        CloseAndExpectExit(main_);
    }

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
    EXPECT_FALSE(IsEnabled(Control(dial, IDC_DIAL_SIM))) << "the SIM stays while connected";
    UpdateWindow(dial);
    SaveScreenshot(dial, Screenshot(L"dial-connected.png"));

    // The chosen SIM, then the packet context with the APN; the component got the profile.
    const std::string transcript = ReadFileText(TranscriptPath());
    const size_t simSelected = transcript.find("> AT+WTEST=10,1");
    const size_t apnDefined = transcript.find("cgdcont=1,\"IP\",\"test.apn\"");
    ASSERT_NE(apnDefined, std::string::npos) << transcript;
    EXPECT_LT(simSelected, apnDefined) << transcript;
    const std::string journal = Journal();
    for (const char* call : {"SetParam(2, \"*99***1#\") = 0", "SetParam(3, \"tavik\") = 0",
                             "SetParam(4, \"********\") = 0", "Dial() = 0"}) {
        EXPECT_TRUE(Contains(journal, call)) << call << "\n" << journal;
    }

    Dial(dial);
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    EXPECT_TRUE(Contains(Journal(), "HangUp() = 0"));
    CloseAll(dial);
}

// A dial that ends without the connected state fails, whatever state it ends in.
struct DialFailure {
    const char* name;
    const wchar_t* script;
    // A report with an error code hangs up what the component may have begun.
    bool hangsUp;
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
    EXPECT_TRUE(WaitForDialButton(dial, L"Dial"));
    if (failure.hangsUp) {
        EXPECT_TRUE(Contains(Journal(), "HangUp() = 0")) << Journal();
    }
    EXPECT_NE(Text(Control(dial, IDC_DIAL_STATE)), L"");
    if (failure.picture != nullptr) {
        UpdateWindow(dial);
        SaveScreenshot(dial, Screenshot(failure.picture));
    }
    CloseAll(dial);
}

INSTANTIATE_TEST_SUITE_P(
    Dial, DialFailureTest,
    testing::Values(DialFailure{"ErrorWhileDialling", kBusyLineScript, true, L"dial-failed.png"},
                    DialFailure{"DisconnectedBeforeConnecting", kDisconnectedScript, false,
                                nullptr}),
    [](const testing::TestParamInfo<DialFailure>& info) { return std::string(info.param.name); });

TEST_F(DialProgramTest, PullingThePhoneWhileConnectedHangsUp) {
    const std::wstring phone = L"VID_1F9E&PID_0A01\\TavikDial1";
    AddUsbDevice(phone, phone_.PortName());
    UseDialScript(kConnectingScript);
    HWND dial = OpenDialWindow();
    ASSERT_NE(dial, nullptr);
    Dial(dial);
    AnswerNextMessage(L"Connection established.");
    ASSERT_TRUE(WaitForDialButton(dial, L"Hangup"));

    NotifyDeviceChange(main_, DBT_DEVICEREMOVECOMPLETE, phone);
    EXPECT_TRUE(WaitUntil([&] { return Text(Control(dial, IDC_DIAL_DIAL)) == L"Dial"; },
                          kWindowMs));
    EXPECT_TRUE(Contains(Journal(), "HangUp() = 0")) << Journal();
    EXPECT_FALSE(IsEnabled(Control(dial, IDC_DIAL_DIAL))) << "no phone, no dial";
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
    Click(Control(main_, IDC_MAIN_DIAL));
    HWND dial = WaitForWindow(kDialTitle);
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(dial, IDC_DIAL_DIAL)); }, kWindowMs));

    Dial(dial);
    AnswerNextMessage(kDialPasswordUnreadableText);
    HWND options = WaitForWindow(L"Options");
    ASSERT_NE(options, nullptr);
    HWND password = ShownControl(options, IDC_OPDIAL_PASSWORD);
    ASSERT_NE(password, nullptr) << "the options open on the dial-up page";
    TypeText(password, kPassword);
    Click(Control(options, IDOK));
    AnswerNextMessage(L"Connection established.");
    EXPECT_TRUE(WaitForDialButton(dial, L"Hangup"));
    EXPECT_TRUE(Contains(Journal(), "Dial() = 0"));
    Dial(dial);
    ASSERT_TRUE(WaitForDialButton(dial, L"Dial"));
    CloseAll(dial);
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

} // namespace
