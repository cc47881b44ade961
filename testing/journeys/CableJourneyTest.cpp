// The journey of a user who loses the phone in the middle of a write: the write ends with a clear
// message, the records on screen stay, and once the phone is back the program writes again.
#include "JourneyFixture.h"

namespace {

// The phone book's commands answer slowly, so that a write is still running when the cable goes.
class CableJourney : public JourneyTest {
protected:
    CableJourney() : JourneyTest({L"--delay", L"100:AT+WCUSTC=\"PB\""}) {}

    // The phone's USB device as the system lists it, pulled or plugged in again.
    void PullThePhone() {
        AddUsbDevice(kPhoneDevice, phone_.PortName());
        NotifyDeviceChange(main_, DBT_DEVICEREMOVECOMPLETE, kPhoneDevice);
    }
    void PlugThePhoneIn() { NotifyDeviceChange(main_, DBT_DEVICEARRIVAL, kPhoneDevice); }
    void TearDown() override {
        JourneyTest::TearDown();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                       (std::wstring(kUsbDevicesKey) + L"\\" + kPhoneDevice).c_str());
    }

    static constexpr wchar_t kPhoneDevice[] = L"VID_1F9E&PID_0A01\\TavikJourney";
};

TEST_F(CableJourney, KeepsTheRecordsWhenThePhoneGoesAndWorksWhenItIsBack) {
    OpenPage(kPhoneBookPage, false);
    ShowStorage(IDC_PB_SIM1);
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_READ);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    const Rows onScreen = GridNamesAndNumbers(IDC_PB_SIM1);
    ASSERT_FALSE(onScreen.empty());

    // The cable pulled while the records are written over.
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_WRITE);
    AnswerWriteRule(IDC_PROMPT_OVERWRITE);
    WaitForProgress();
    PullThePhone();
    const std::wstring log = FinishOperation();
    EXPECT_NE(log.find(L"Mobile USB connection lost"), std::wstring::npos) << log;
    SaveScreenshot(editor_, Screenshot(L"journey-phone-pulled.png"));
    EXPECT_EQ(GridNamesAndNumbers(IDC_PB_SIM1), onScreen) << "the records on screen stay";
    HWND toolBar = ToolBarOf(IDC_PB_GRID_SIM1);
    EXPECT_TRUE(IsToolBarButtonDisabled(toolBar, ID_PB_WRITE)) << "no phone";
    EXPECT_EQ(Status(main_), L"DISCONNECT");

    // The phone back: the records written over again, and the phone holds them.
    PlugThePhoneIn();
    ASSERT_TRUE(WaitUntil([&] { return IsToolBarButtonEnabled(toolBar, ID_PB_WRITE); }, kConnectMs));
    EXPECT_EQ(Status(main_), PhoneConnectedText());
    RunToolBarCommand(IDC_PB_GRID_SIM1, ID_PB_WRITE);
    AnswerWriteRule(IDC_PROMPT_OVERWRITE);
    EXPECT_NE(FinishOperation().find(L"Process Success"), std::wstring::npos);
    EXPECT_EQ(NamesAndNumbers(PhoneContents(contentsFile_).Storage(kStoragePbSim1)), onScreen);
    CloseEditor();
}

} // namespace
