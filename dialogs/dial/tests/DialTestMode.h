// The dial-up window of Tavik.exe driven from outside, dialling through the dial-up component in
// its scripted test mode: the component plays a script of states instead of dialling, holds the
// phone's port meanwhile as a real dial does, and journals every call it gets (of the password
// only whether it is the one the test expects); the simulator's transcript shows what the phone
// was told.
#pragma once

#include "DialHangUp.h"
#include "FileText.h"
#include "HobrineCodes.h"
#include "HobrineTestMode.h"
#include "ProgramFixture.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline constexpr wchar_t kDialTitle[] = L"Dial";
// A dial that goes through the component's states to the connected one.
inline constexpr wchar_t kConnectingScript[] = L"0,1,2,3,4,5,14,8192";
// The connection entry of the shipped dial-up database, as the component is told it.
inline constexpr char kEntryParam[] = "SetParam(1, \"Tavik GPRS\") = 0";
// The password handed to the component is the one the test expects.
inline constexpr char kPasswordMatches[] = "SetParam(4, <password matches>) = 0";
// A password handed to the component that is not the one the test expects.
inline constexpr char kPasswordDiffers[] = "<password differs>";
// What a window that talks to the phone says as it opens while a connection is up.
inline constexpr wchar_t kPortHeldNotice[] =
    L"The dial-up connection is using the mobile, so nothing can be read from it or written to "
    L"it now. To use the mobile here, hang up in the Dial window first.";

// What the program asks as it closes while a connection is up.
inline constexpr wchar_t kHangUpBeforeExitText[] =
    L"The dial-up connection is still up. Hang it up before Tavik closes? If you keep it, you can "
    L"hang it up in the Dial window when Tavik starts next.";

// What the windows say while the connection is being hung up, and when it could not be.
inline constexpr wchar_t kHangingUpText[] = L"Hanging up ...";
inline constexpr wchar_t kPortBeingReleasedNotice[] =
    L"The dial-up connection is being hung up. As soon as that has ended, the mobile can be used "
    L"here.";
inline constexpr wchar_t kHangUpFailedText[] =
    L"The dial-up connection could not be hung up and may still be using the mobile. Press Hangup "
    L"to try again.";
// What a later start says while the first one is still closing.
inline constexpr wchar_t kStillClosingText[] =
    L"Tavik is still closing. Please start it again in a moment.";
// The main window's status while a dial-up connection, not the program, holds the phone.
inline constexpr wchar_t kPhoneHeldByDialStatus[] = L"IN USE BY DIAL-UP";
// The main window's status while the dial-up connection is being hung up.
inline constexpr wchar_t kHangingUpStatus[] = L"HANGING UP DIAL-UP";

// The bound of a hang-up shortened for the programs this test starts, as long as the object
// lives.
class ShortHangUpBound {
public:
    explicit ShortHangUpBound(DWORD ms) {
        SetEnvironmentVariableW(kHangUpBoundVariable, std::to_wstring(ms).c_str());
    }
    ~ShortHangUpBound() { SetEnvironmentVariableW(kHangUpBoundVariable, nullptr); }
    ShortHangUpBound(const ShortHangUpBound&) = delete;
    ShortHangUpBound& operator=(const ShortHangUpBound&) = delete;
};

// A scratch file of this test process, not there at the start.
inline std::wstring FreshTempFile(const wchar_t* name) {
    const std::wstring path = ScratchFile(name).wstring();
    DeleteFileW(path.c_str());
    return path;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The component was given the password the test expects, and never another one: a wrong
// password handed over first and the right one after it would still fail the dial.
inline bool GivenOnlyTheExpectedPassword(const std::string& journal) {
    return Contains(journal, kPasswordMatches) && !Contains(journal, kPasswordDiffers);
}

inline int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The commands the phone heard, in the simulator's transcript, while a played dial held its line
// (between the marks the dial leaves there): the modem carries the connection then, and nothing
// may talk to the phone.
inline std::vector<std::string> CommandsWhileDialled(const std::string& transcript) {
    const std::string heard = "] > ";
    std::vector<std::string> commands;
    bool held = false;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(heard);
        if (at == std::string::npos) {
            continue;
        }
        const std::string command = line.substr(at + heard.size());
        if (Contains(command, kDialHoldsLineMark)) {
            held = true;
        } else if (Contains(command, kDialReleasesLineMark)) {
            held = false;
        } else if (held) {
            commands.push_back(command);
        }
    }
    return commands;
}

// The simulator's options with the file of its transcript: every line it heard and said.
inline std::vector<std::wstring> WithTranscript(std::vector<std::wstring> options,
                                                const std::wstring& transcript) {
    options.insert(options.begin(), {L"--transcript", transcript});
    return options;
}

// The component of the programs the test starts plays the script instead of dialling and
// journals every call into the file, comparing the password with the one expected. The test mode
// ends with the test (HobrineTestMode).
inline void UseDialScript(HobrineTestMode& testMode, const wchar_t* script,
                          const std::wstring& journal, const std::wstring& expectedPassword) {
    EXPECT_TRUE(testMode.SetString(kTestScriptValue, script));
    EXPECT_TRUE(testMode.SetString(kTestJournalValue, journal));
    EXPECT_TRUE(testMode.SetString(kTestPasswordValue, expectedPassword));
}

// The message box of the program that comes next, seen to say the text and answered with OK;
// false (the test failed) when no such box came.
inline bool AnswerNextMessage(DWORD processId, const std::wstring& text,
                              uidriver::Where where = uidriver::Where::current()) {
    using namespace uidriver;
    HWND box = WaitForMessageBox(processId, kWindowMs);
    if (!AnswerMessageBox(box, text, IDOK, where)) {
        return false;
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kWindowMs));
    return true;
}

// The dial-up window's dial button says the text and can be pressed.
inline bool WaitForDialButton(HWND dial, const std::wstring& text) {
    using namespace uidriver;
    HWND button = Control(dial, IDC_DIAL_DIAL);
    return WaitUntil([&] { return Text(button) == text && IsEnabled(button); }, kWindowMs);
}
