// Result codes of Hobrine's own, the notification it sends, and the registry values of its test
// mode. Every other non-zero result is an error number of the remote-access API or of Windows.
#pragma once

#include <windows.h>
#include <ras.h>

// The remote-access API (rasapi32.dll) is not available on this system.
constexpr long kHobrineNoRemoteAccess = 0x4801;
// SetParam with an index outside 0-4.
constexpr long kHobrineBadParamIndex = 0x4802;
// Dial while a dial of this object is still running or connected.
constexpr long kHobrineDialRunning = 0x4803;
// Dial before SetOwnerWindow named a window to report to.
constexpr long kHobrineNoOwnerWindow = 0x4804;
// A dial setting longer than the remote-access API takes.
constexpr long kHobrineTextTooLong = 0x4805;

// Progress reaches the owner window as this message with wParam = the connection state and
// lParam = an error code (0 for none): the message the remote-access API itself posts, so a
// real dial reports without a detour.
constexpr UINT kHobrineNotifyMessage = WM_RASDIALEVENT;

// The states of a dial, in the numbering of the remote-access API.
constexpr long kStateConnected = RASCS_Connected;       // 0x2000
constexpr long kStateDisconnected = RASCS_Disconnected; // 0x2001

// Test mode. HKEY_CURRENT_USER\Software\Darnwick\DLL\Hobrine, value "TestScript" (REG_SZ): when
// it is not empty, Dial plays it instead of dialling. The script lists the states to report,
// separated by commas, each optionally followed by ":" and an error code, for example
// "0,1,2,3,4,5,14,8192" (a dial that connects) or "0,1,2:678" (the line is busy); the step "wait"
// holds the script until the test sets the event kTestScriptGoEvent ("...,8192,wait,8193": the
// other side hangs up when the test says so). Like a real
// dial, a played one holds the phone's port and keeps the component's dial until HangUp; it marks
// on the line where it takes it and where it lets go of it, with the two lines below (each sent
// with a carriage return; no AT command, so a phone with its echo off does not answer). Value
// "TestJournal" (REG_SZ): a file to which every call of the component is appended as one line.
// Value "TestPassword" (REG_SZ): the password the test expects the program to hand over; the
// journal shows only whether the password given matches it.
//
// A connection outlives the program that made it, as Windows keeps a dial-up connection up until
// someone hangs it up: while a played connection is up, its entry and port are kept in the values
// "TestConnectedEntry" and "TestConnectedPort", where a component of a later run finds it, and
// hangs it up. The script step "drop" ends the connection the way the other side does once it is
// up: it reports nothing (the remote-access API posts no state after the connected one), so only
// asking whether the entry is connected shows it. Two values make the component behave as a real
// one may: "TestEntryQueryError" (REG_DWORD, not 0) is the error with which IsEntryConnected
// fails, and "TestHangUpMs" (REG_DWORD) how long HangUp takes, as the remote-access API's hang-up
// waits until the connection is released; both are read at each call.
inline constexpr wchar_t kHobrineSettingsKey[] = L"Software\\Darnwick\\DLL\\Hobrine";
inline constexpr wchar_t kTestScriptValue[] = L"TestScript";
inline constexpr wchar_t kTestJournalValue[] = L"TestJournal";
inline constexpr wchar_t kTestPasswordValue[] = L"TestPassword";
inline constexpr wchar_t kTestConnectedEntryValue[] = L"TestConnectedEntry";
inline constexpr wchar_t kTestConnectedPortValue[] = L"TestConnectedPort";
inline constexpr wchar_t kTestEntryQueryErrorValue[] = L"TestEntryQueryError";
inline constexpr wchar_t kTestHangUpMsValue[] = L"TestHangUpMs";
inline constexpr wchar_t kTestScriptGoEvent[] = L"Local\\HobrineTestScriptGo";
inline constexpr char kDialHoldsLineMark[] = "# dial holds the line";
inline constexpr char kDialReleasesLineMark[] = "# dial lets go of the line";
