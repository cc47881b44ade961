// Tavik.exe as a user meets it: started as a process of its own in the test prefix, against the
// console phone simulator on a serial pair, and driven from outside through its windows.
#include "ComponentCheck.h"
#include "ProgramFixture.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace uidriver;

namespace {

const std::wstring kThemeFolder = TAVIK_DIST_DIR L"\\ThemeFile";

bool SettingsExist() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != 0) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

class ProgramTest : public ProgramFixture {};

TEST_F(ProgramTest, StartsConnectedAndSavesItsSettingsAtLogOffAndAtClose) {
    HWND main = StartProgram();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitForStatus(main, ConnectedText(phone_.PortNumber())));
    EXPECT_EQ(Text(Control(main, IDC_MAIN_PHONEBOOK)), L"Phone Book");
    EXPECT_EQ(Text(Control(main, IDC_MAIN_OPTIONS)), L"Settings");
    EXPECT_TRUE(IsHidden(Control(main, IDC_MAIN_CALLHISTORY)));
    EXPECT_TRUE(std::filesystem::exists(kThemeFolder)) << "the theme files are unpacked";
    ExpectNoMessageBox(program_.Id(), kReportReadingMs, L"looking at the connected main window");
    SaveScreenshot(main, Screenshot(L"main-window.png"));

    // A log-off ends the process without closing the window: the settings are saved then.
    ASSERT_FALSE(SettingsExist());
    EXPECT_EQ(SendAndWait(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendAndWait(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(SettingsExist());
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);

    CloseAndExpectExit(main);
    EXPECT_TRUE(SettingsExist());
    EXPECT_FALSE(std::filesystem::exists(kThemeFolder)) << "the theme files are removed";
}

TEST_F(ProgramTest, SecondStartRaisesTheFirstAndEnds) {
    HWND main = StartProgram();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ClickMinimiseBox(main));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; }, kWindowMs));

    CProgramProcess second;
    ASSERT_TRUE(second.Start(kProgram));
    second.ExpectEnd(0);
    ASSERT_TRUE(second.WaitForExit(kExitMs));
    EXPECT_TRUE(second.CheckEnd());
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(main) == FALSE; }, kWindowMs));
    EXPECT_TRUE(program_.IsRunning());
    CloseAndExpectExit(main);
}

TEST_F(ProgramTest, UsbNoticesOfThePhoneAndOfOtherDevices) {
    const std::wstring phone = L"VID_1F9E&PID_0A01\\TavikTest1";
    const std::wstring secondPhone = L"VID_1F9E&PID_0A01\\TavikTest2";
    const std::wstring mouse = L"VID_046D&PID_C52B\\TavikTest3";
    AddUsbDevice(phone, phone_.PortName());
    AddUsbDevice(secondPhone, L"COM250");
    AddUsbDevice(mouse, L"COM251");
    HWND main = StartProgram();
    ASSERT_NE(main, nullptr);
    const std::wstring connected = ConnectedText(phone_.PortNumber());
    ASSERT_TRUE(WaitForStatus(main, connected));

    NotifyDeviceChange(main, DBT_DEVICEREMOVECOMPLETE, secondPhone);
    NotifyDeviceChange(main, DBT_DEVICEREMOVECOMPLETE, mouse);
    EXPECT_EQ(Status(main), connected) << "another port's removal leaves the phone connected";
    NotifyDeviceChange(main, DBT_DEVICEREMOVECOMPLETE, phone);
    EXPECT_EQ(Status(main), L"DISCONNECT");
    NotifyDeviceChange(main, DBT_DEVICEARRIVAL, mouse);
    EXPECT_EQ(Status(main), L"DISCONNECT");
    NotifyDeviceChange(main, DBT_DEVICEARRIVAL, phone);
    EXPECT_EQ(Status(main), connected);

    // Other notices carry no device broadcast: whatever lParam holds is not read. (A user-defined
    // notice from another program cannot be sent here: the system would copy its broadcast
    // from the sender's memory.)
    for (const WPARAM event : {WPARAM{DBT_DEVNODES_CHANGED}, WPARAM{DBT_CONFIGCHANGED}}) {
        SendAndWait(main, WM_DEVICECHANGE, event, 0x10);
    }
    EXPECT_TRUE(program_.IsRunning());
    EXPECT_EQ(Status(main), connected);
    CloseAndExpectExit(main);
}

// The warning is shown once the texts of the user's language are there, not as an empty box.
TEST_F(ProgramTest, AnUnreadableDialUpPasswordIsToldInWords) {
    const BYTE notProtectedData[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"Dial Other Passwd", REG_BINARY,
                              notProtectedData, sizeof(notProtectedData)),
              ERROR_SUCCESS);
    RemovePhoneModems(); // the first connection stays silent

    ASSERT_TRUE(program_.Start(kProgram));
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    SaveScreenshot(box, Screenshot(L"dial-password-warning.png"));
    AnswerMessageBox(box, kDialPasswordUnreadableText, IDOK);
    HWND main = WaitForMainWindowAlone();
    ASSERT_NE(main, nullptr);
    CloseAndExpectExit(main);
}

TEST_F(ProgramTest, MenusOpenTheAboutBoxAndTheConnectionSettings) {
    HWND main = StartProgram();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForStatus(main, ConnectedText(phone_.PortNumber())));

    PickMenuItem(main, ID_HELP_ABOUT);
    HWND about = WaitForTopWindow(program_.Id(), kDialogClass, L"About Tavik", kWindowMs);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Text(Control(about, IDC_ABOUT_VERSION)), L"Tavik Version 1.0.0 (Build 1)");
    SaveScreenshot(about, Screenshot(L"about-box.png"));
    Click(Control(about, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }, kWindowMs));

    // The right-click menu, with the drop-down of Settings that holds Connection.
    ASSERT_TRUE(ShowMenuItem(main, ID_SETTINGS_CONNECTION));
    EXPECT_EQ(PopupMenus(program_.Id()).size(), 2u);
    SaveScreenshot(main, Screenshot(L"main-window-menu.png"));
    PickMenuItem(main, ID_SETTINGS_CONNECTION);
    HWND connection = WaitForTopWindow(program_.Id(), kDialogClass, L"Connection", kWindowMs);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(WaitUntil(
        [&] { return CheckState(Control(connection, IDC_CONNECTION_USB)) == BST_CHECKED; },
        kWindowMs));
    SaveScreenshot(connection, Screenshot(L"connection-box.png"));
    Click(Control(connection, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(connection); }, kWindowMs));

    // A button opens its work window in the main window's place, and closing it brings the main
    // window back.
    Click(Control(main, IDC_MAIN_SMS));
    HWND editor = WaitForTopWindow(program_.Id(), kDialogClass, L"Phone Editor", kWindowMs);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));
    // With the phone connected, the SMS page offers to read the SMS first.
    HWND question = WaitForTopWindow(program_.Id(), kDialogClass, L"Question", kWindowMs);
    ASSERT_NE(question, nullptr);
    Click(Control(question, IDC_PROMPT_NO));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }, kWindowMs));
    SaveScreenshot(editor, Screenshot(L"work-window.png"));
    Click(Control(editor, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) && IsWindowVisible(main); }, kWindowMs));

    CloseAndExpectExit(main);
}

TEST_F(ProgramTest, BrokenPhoneDatabaseIsReportedAndTheWindowOpens) {
    ScratchFolder folder;
    std::filesystem::copy_file(kProgram, folder / L"Tavik.exe");
    std::filesystem::create_directories(folder / L"Lang");
    std::filesystem::copy_file(TAVIK_DIST_DIR L"\\Lang\\English.dll",
                               folder / L"Lang\\English.dll");
    FILE* broken = _wfopen((folder / L"TavikDB.dat").c_str(), L"wb");
    ASSERT_NE(broken, nullptr);
    fputs("^o^ not a phone database", broken);
    fclose(broken);
    // No phone modem: the first connection stays silent.
    RemovePhoneModems();

    ASSERT_TRUE(program_.Start(folder / L"Tavik.exe"));
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    AnswerMessageBox(box, L"Tavik database error.", IDOK);
    HWND main = WaitForMainWindowAlone();
    ASSERT_NE(main, nullptr);
    CloseAndExpectExit(main);
}

// Hobrine's ProgID is taken away for the test (no other test uses Hobrine meanwhile) and given
// back by its own registration; the program runs from a folder without Hobrine.dll.
TEST_F(ProgramTest, MissingComponentStopsWithOneMessageAndNoWindow) {
    ScratchFolder folder;
    std::filesystem::copy_file(kProgram, folder / L"Tavik.exe");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Hobrine.DialCtrl");
    struct Reregister {
        ~Reregister() {
            CSystemComponents system;
            EXPECT_TRUE(system.RegisterDll(TAVIK_DIST_DIR L"\\Hobrine.dll"));
        }
    } reregister;

    ASSERT_TRUE(program_.Start(folder / L"Tavik.exe"));
    HWND box = WaitForMessageBox(program_.Id(), kWindowMs);
    ASSERT_NE(box, nullptr);
    ExpectAlone(box, kReportReadingMs, L"reading the message, which is all there is");
    program_.ExpectEnd(0);
    AnswerMessageBox(box, L"Fatal error found. Please re-install program.", IDOK);
    ExpectEnded("the message was answered");
    EXPECT_FALSE(SettingsExist());
}

// A registry value that a test ended at its time limit leaves on its desk: it runs no TearDown.
struct Leftover_s {
    HKEY root;
    std::wstring key;
    const wchar_t* value;
};

const std::wstring kModemClass = kModemClassKey;
const Leftover_s kLeftovers[] = {
    {HKEY_CURRENT_USER, kSettingsKey, L"Language"},
    {HKEY_CURRENT_USER, L"Software\\Darnwick\\DLL\\Hobrine", L"TestScript"},
    {HKEY_CURRENT_USER, L"Software\\Darnwick\\DLL\\Hobrine", L"TestConnectedEntry"},
    {HKEY_CURRENT_USER, L"Software\\Darnwick\\DLL\\Quorvi", L"EnableRegTimeout"},
    {HKEY_CURRENT_USER, kCommonFilesKey, L"DllDir"},
    {HKEY_LOCAL_MACHINE, kSerialDeviceMapKey, kTestPortValue},
    {HKEY_LOCAL_MACHINE, kModemClass + L"\\TavikLeftPhone", L"FriendlyName"},
    {HKEY_LOCAL_MACHINE,
     std::wstring(kUsbDevicesKey) + L"\\VID_1F9E&PID_0A01\\TavikLeft\\Device Parameters",
     L"PortName"},
};

// The test before this one on its desk ended at its time limit and left its keys.
class ProgramAfterAnEndedTest : public ProgramFixture {
protected:
    static void SetUpTestSuite() {
        for (const Leftover_s& leftover : kLeftovers) {
            PutString(leftover.root, leftover.key, leftover.value, L"Mobile Modem (left)");
        }
    }
};

TEST_F(ProgramAfterAnEndedTest, StartsFromTheDesksCleanState) {
    for (const Leftover_s& leftover : kLeftovers) {
        EXPECT_EQ(RegGetValueW(leftover.root, leftover.key.c_str(), leftover.value, RRF_RT_ANY,
                               nullptr, nullptr, nullptr),
                  ERROR_FILE_NOT_FOUND)
            << "left: " << testing::PrintToString(leftover.key + L"\\" + leftover.value);
    }
}

} // namespace
