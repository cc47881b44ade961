// For tests of Tavik.exe as a user meets it: the program started as a process of its own in the
// test prefix, against the console phone simulator on a serial pair, with the keys of the program
// and its companions cleared first (ProgramKeys.h). The tests that use it run each on a desk of
// its own (scripts/launch-test: the single-instance rule, the machine's port keys and real input
// are the Wine session's).
//
//     class MyProgramTest : public ProgramFixture {};
//     TEST_F(MyProgramTest, ...) {
//         StartConnected();          // main_ is the main window, the phone connected
//         ...
//         CloseAndExpectExit(main_);
//     }
//
// A test that has not failed ends as the user ends: a program still running then is closed with
// its main window's close box, and it must be gone within kExitMs with exit code 0 (a crash or a
// hang at the close fails the test). A test that has failed has its program closed without a
// look at how, and ended where it does not close.
//
// Tavik ends only where the test says so, with program_.ExpectEnd just before the step that ends
// it (CloseAndExpectExit says it itself); any other end of it (a crash after the test's last check,
// an abort, a close nobody asked for) fails the test, naming the exit code, at the next step that
// waits or as the test ends.
#pragma once

#include "PhoneOnSerialPair.h"
#include "ProgramKeys.h"
#include "Resource.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline constexpr DWORD kWindowMs = 15000;
inline constexpr DWORD kConnectMs = 20000;
inline constexpr DWORD kExitMs = 15000;
// From the program's start to its main window in sight. The start takes longest where 32-bit code
// is emulated and the machine is busy: there it was measured at 2 to 9 s at loads of 7 to 35 on
// eight cores, once 15 s; a passing test never waits this out.
inline constexpr DWORD kProgramStartMs = 60000;
// A read or write of the phone through a window, progress window included.
inline constexpr DWORD kOperationMs = 60000;
// How long the user reads an operation's report before he confirms it.
inline constexpr DWORD kReportReadingMs = 1000;
inline const std::wstring kProgram = TAVIK_DIST_DIR L"\\Tavik.exe";
inline constexpr wchar_t kDialogClass[] = L"#32770";
inline constexpr wchar_t kMainTitle[] = L"Tavik";
// The text of text id 4102 in English.
inline constexpr wchar_t kDialPasswordUnreadableText[] =
    L"The saved dial-up password can no longer be read on this computer. Please enter it again.";

// The pictures of the caption buttons that Tavik's skinned frame draws, from the theme it unpacks
// into its folder (data/theme/ThemeDb.xml): the driver finds them where they show.
inline const uidriver::DrawnCaptionButtons kTavikCaptionButtons{
    {L"ThemeFile\\Frame\\Close.bmp", L"ThemeFile\\Frame\\CloseHover.bmp",
     L"ThemeFile\\Frame\\CloseDisabled.bmp"},
    {L"ThemeFile\\Frame\\Min.bmp", L"ThemeFile\\Frame\\MinHover.bmp",
     L"ThemeFile\\Frame\\MinDisabled.bmp"}};

inline std::wstring ConnectedText(int port) {
    return L"CONNECT to COM" + std::to_wstring(port);
}

// A picture for people in the screenshot folder.
inline std::wstring Screenshot(const wchar_t* name) {
    return std::wstring(TAVIK_SCREENSHOT_DIR) + L"\\" + name;
}

// A file of this test process in the temporary folder.
inline std::filesystem::path ScratchFile(const std::wstring& name) {
    return std::filesystem::temp_directory_path() /
           (L"tavik-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name);
}

// The simulator's options with the file it writes the phone's contents to after each change.
inline std::vector<std::wstring> WithContentsOut(std::vector<std::wstring> options,
                                                 const std::filesystem::path& file) {
    options.insert(options.end(), {L"--contents-out", file.wstring()});
    return options;
}

// The user's own dial-up values (location and operator "Others") in the settings, the password
// as the registry holds it.
inline void StoreOwnDialValues(const std::wstring& apn, const std::wstring& number,
                               const std::wstring& userId,
                               const std::vector<BYTE>& sealedPassword) {
    const DWORD others = static_cast<DWORD>(-1);
    for (const wchar_t* name : {L"Dial Location", L"Dial Operator"}) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &others, sizeof(others));
    }
    PutString(HKEY_CURRENT_USER, kSettingsKey, L"Dial Other APN", apn);
    PutString(HKEY_CURRENT_USER, kSettingsKey, L"Dial Other Number", number);
    PutString(HKEY_CURRENT_USER, kSettingsKey, L"Dial Other UserId", userId);
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"Dial Other Passwd", REG_BINARY,
                    sealedPassword.data(), static_cast<DWORD>(sealedPassword.size()));
}

class ProgramFixture : public testing::Test {
protected:
    // The simulator with its options, serving the contents file (the sample phone unless given).
    // The keys are cleared before anything of the test's own: a derived fixture may set the
    // dial-up component's test mode in its SetUp before this one's, for the program it starts.
    explicit ProgramFixture(const std::vector<std::wstring>& simulatorOptions = {},
                            const std::wstring& contents = PHONESIM_SAMPLE)
        : phone_(simulatorOptions, contents) {
        ClearProgramKeys();
        uidriver::SetDrawnCaptionButtons(kTavikCaptionButtons);
    }

    void SetUp() override { ASSERT_EQ(phone_.Problem(), nullptr) << phone_.Problem(); }
    void TearDown() override {
        {
            SCOPED_TRACE("as the test ended");
            program_.CheckEnd();
        }
        if (program_.IsRunning() && !HasFailure()) {
            SCOPED_TRACE("the test ends as the user ends: Tavik closed with its main window's "
                         "close box");
            HWND main = main_;
            if (main == nullptr) {
                main = uidriver::FindTopWindow(program_.Id(), kDialogClass, kMainTitle);
            }
            CloseAndExpectExit(main);
        } else if (main_ != nullptr && program_.IsRunning()) {
            PostMessageW(main_, WM_CLOSE, 0, 0);
            program_.WaitForExit(kExitMs);
        }
        for (const std::wstring& key : usbKeys_) {
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
        }
    }

    // The program started from the program folder, its main window open (main_ too). Where it
    // does not show in time, the test fails saying what the user sees instead.
    HWND StartProgram(uidriver::Where where = uidriver::Where::current()) {
        phone_.RegisterAsPhoneModem();
        if (!program_.Start(programPath_)) {
            const DWORD error = GetLastError();
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "Tavik.exe could not be started: system error " << error;
            main_ = nullptr;
            return main_;
        }
        main_ = uidriver::WaitForTopWindow(program_.Id(), kDialogClass, kMainTitle,
                                           kProgramStartMs);
        if (main_ == nullptr) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "Tavik's main window did not show within " << kProgramStartMs / 1000
                << " s of its start: " << WhatTheProgramShows();
        }
        return main_;
    }
    // Whether the program runs, and its windows in sight, for a failure's message.
    std::string WhatTheProgramShows() {
        if (!program_.IsRunning()) {
            return "it ended with exit code " + std::to_string(program_.ExitCode());
        }
        // The titles as the system keeps them: a program that does not answer cannot hold this up.
        std::wstring windows;
        for (HWND window : uidriver::TopWindows(program_.Id())) {
            wchar_t title[256] = {};
            GetWindowTextW(window, title, ARRAYSIZE(title));
            windows += L" " + uidriver::ClassOf(window) + L" \"" + title + L"\"";
        }
        return "it runs, with " +
               (windows.empty() ? std::string("no window in sight") : testing::PrintToString(windows));
    }
    // The program started and connected to the phone; main_ is its main window.
    void StartConnected() {
        ASSERT_NE(StartProgram(), nullptr);
        ASSERT_TRUE(WaitForStatus(main_, ConnectedText(phone_.PortNumber())));
    }
    std::wstring Status(HWND main) {
        return uidriver::StatusBarText(uidriver::Control(main, IDC_MAIN_STATUSBAR), 1);
    }
    bool WaitForStatus(HWND main, const std::wstring& text, DWORD timeoutMs = kConnectMs) {
        return uidriver::WaitUntil([&] { return Status(main) == text; }, timeoutMs);
    }
    // Closes the program as the user does, with the main window's close box; it must be gone in
    // time, with exit code 0.
    void CloseAndExpectExit(HWND main, uidriver::Where where = uidriver::Where::current()) {
        program_.ExpectEnd(0);
        if (uidriver::ClickCloseBox(main, where)) {
            ExpectEnded("its close box was clicked", where);
        }
    }
    // The program, told to end by the user's last step (announced before it with
    // program_.ExpectEnd), is gone within kExitMs with the exit code announced.
    void ExpectEnded(const char* lastStep, uidriver::Where where = uidriver::Where::current()) {
        if (!program_.WaitForExit(kExitMs)) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "Tavik still runs " << kExitMs / 1000 << " s after " << lastStep;
            return;
        }
        SCOPED_TRACE(std::string("after ") + lastStep);
        program_.CheckEnd(where);
    }
    // The main window (the window of the title with the status bar) once no message box of the
    // program shows any more: a box of the program bears the main window's title too, and one
    // just answered may still show for a moment.
    HWND WaitForMainWindowAlone() {
        HWND main = nullptr;
        EXPECT_TRUE(uidriver::WaitUntil(
            [&] {
                main = nullptr;
                for (HWND titled : uidriver::TopWindows(program_.Id(), kDialogClass, kMainTitle)) {
                    if (uidriver::Control(titled, IDC_MAIN_STATUSBAR) != nullptr) {
                        main = titled;
                    }
                }
                return main != nullptr && uidriver::FindMessageBox(program_.Id()) == nullptr;
            },
            kWindowMs))
            << "the main window did not show alone";
        return main;
    }
    // A top-level window of the program, by its title.
    HWND WaitForWindow(const std::wstring& title) {
        return uidriver::WaitForTopWindow(program_.Id(), kDialogClass, title, kWindowMs);
    }

    // Waits for the end of the operation in the progress window, reads its report, closes the
    // window and returns its log; with a picture name, the finished window's picture is taken
    // first. A window of the program that comes over the report before OK fails the test at the
    // caller's line.
    std::wstring FinishOperation(const wchar_t* picture = nullptr,
                                 uidriver::Where where = uidriver::Where::current()) {
        HWND progress = nullptr;
        EXPECT_TRUE(uidriver::WaitUntil(
            [&] {
                progress = uidriver::FindTopWindow(program_.Id(), kDialogClass, progressTitle_);
                return progress && uidriver::IsEnabled(uidriver::Control(progress, IDOK));
            },
            kOperationMs));
        if (progress == nullptr) {
            return L"";
        }
        uidriver::ExpectInSight(progress, kReportReadingMs,
                                L"reading the finished operation's report", where);
        const std::wstring log = uidriver::Text(uidriver::Control(progress, IDC_PROGRESS_LOG));
        if (picture != nullptr) {
            uidriver::SaveScreenshot(progress, Screenshot(picture));
        }
        uidriver::Click(uidriver::Control(progress, IDOK));
        EXPECT_TRUE(uidriver::WaitUntil([&] { return !IsWindowVisible(progress); }, kWindowMs));
        return log;
    }

    // A USB device whose key names a port, removed again after the test.
    void AddUsbDevice(const std::wstring& device, const std::wstring& port) {
        usbKeys_.push_back(std::wstring(kUsbDevicesKey) + L"\\" + device);
        ::AddUsbDevice(device, port);
    }

    PhoneOnSerialPair phone_;
    // The program StartProgram starts; a test may start a copy in another folder.
    std::wstring programPath_ = kProgram;
    uidriver::CProgramProcess program_;
    // The progress window's title in the language the program speaks.
    std::wstring progressTitle_ = L"Process Status";
    std::vector<std::wstring> usbKeys_;
    HWND main_ = nullptr;
};
