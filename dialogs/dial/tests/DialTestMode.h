// The dial-up window of Tavik.exe driven from outside, dialling through the dial-up component in
// its scripted test mode: the component plays a script of states instead of dialling and
// journals every call it gets; the simulator's transcript shows what the phone was told.
#pragma once

#include "FileText.h"
#include "ProgramFixture.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr wchar_t kDialTitle[] = L"Dial";
// The component's test mode (its own registry key).
inline constexpr wchar_t kHobrineKey[] = L"Software\\Darnwick\\DLL\\Hobrine";
// A dial that goes through the component's states to the connected one.
inline constexpr wchar_t kConnectingScript[] = L"0,1,2,3,4,5,14,8192";

// A scratch file of this test process, not there at the start.
inline std::wstring FreshTempFile(const wchar_t* name) {
    const std::wstring path = ScratchFile(name).wstring();
    DeleteFileW(path.c_str());
    return path;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The simulator's options with the file of its transcript: every line it heard and said.
inline std::vector<std::wstring> WithTranscript(std::vector<std::wstring> options,
                                                const std::wstring& transcript) {
    options.insert(options.begin(), {L"--transcript", transcript});
    return options;
}

// The component plays the script instead of dialling and journals every call into the file;
// EndDialTestMode makes it dial for real again.
inline void UseDialScript(const wchar_t* script, const std::wstring& journal) {
    PutString(HKEY_CURRENT_USER, kHobrineKey, L"TestScript", script);
    PutString(HKEY_CURRENT_USER, kHobrineKey, L"TestJournal", journal);
}
inline void EndDialTestMode() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kHobrineKey);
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
