// Result codes of Hobrine's own, the notification it sends, what IsEntryConnected answers, and
// the values of its test mode. Every other non-zero result is an error number of the remote-access API or of Windows.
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
// HangUp waited for the connection's release in vain: it may still hold the modem's port.
constexpr long kHobrineHangUpUnfinished = 0x4806;

// Progress reaches the owner window as this message with wParam = the connection state and
// lParam = an error code (0 for none): the message the remote-access API itself posts, so a
// real dial reports without a detour.
constexpr UINT kHobrineNotifyMessage = WM_RASDIALEVENT;

// The states of a dial, in the numbering of the remote-access API.
constexpr long kStateConnected = RASCS_Connected;       // 0x2000
constexpr long kStateDisconnected = RASCS_Disconnected; // 0x2001

// What IsEntryConnected sets its long to. A connection the other side ended stays listed, and
// holds the modem's port, until it is hung up: it is told apart from one that is up, so that the
// caller hangs it up before it uses the phone.
constexpr long kEntryNotConnected = 0;
constexpr long kEntryConnected = 1;
constexpr long kEntryDropped = 2;

// Test mode. It is on for one process only: the environment variable HOBRINE_TEST_MODE names a
// key under HKEY_CURRENT_USER that holds its values (a test's own scratch key), and a process
// without the variable dials for real, whatever any key holds. So a value a test left behind never
// turns a real dial into a played one, and a test's values reach only the processes it starts.
//
// Value "TestScript" (REG_SZ): when it is not empty, Dial plays it instead of dialling. The
// script lists the states to report, separated by commas, each optionally followed by ":" and an
// error code, for example "0,1,2,3,4,5,14,8192" (a dial that connects) or "0,1,2:678" (the line
// is busy); the step "wait" holds the script until the test sets the event kTestScriptGoEvent
// ("...,8192,wait,8193": the other side hangs up when the test says so). Like a real
// dial, a played one holds the phone's port and keeps the component's dial until HangUp; it marks
// on the line where it takes it and where it lets go of it, with the two lines below (each sent
// with a carriage return; no AT command, so a phone with its echo off does not answer). Value
// "TestJournal" (REG_SZ): a file to which every call of the component is appended as one line.
// Value "TestPassword" (REG_SZ): the password the test expects the program to hand over; the
// journal shows only whether the password given matches it.
//
// A connection outlives the program that made it, as Windows keeps a dial-up connection up until
// someone hangs it up: while a played connection is up, its entry and port are kept in the values
// "TestConnectedEntry" and "TestConnectedPort" of the test mode's key, where a component of a
// later run of the same test finds it, and hangs it up. The script step "drop" ends the
// connection the way the other side does once it is up: it reports nothing (the remote-access API
// posts no state after the connected one), so only asking whether the entry is connected shows
// it; like a real one, the ended connection stays listed, and holds the port, until it is hung up
// (IsEntryConnected answers kEntryDropped; kept, "TestConnectedDropped" is 1). Three values make the component behave as a real one may, each read at each call:
// "TestEntryQueryError" (REG_DWORD, not 0) is the error with which IsEntryConnected fails,
// "TestHangUpMs" (REG_DWORD) how long HangUp takes, as the remote-access API's hang-up waits until
// the connection is released, and "TestHangUpError" (REG_DWORD, not 0) the error with which
// HangUp fails, leaving the dial or connection as it was.
inline constexpr wchar_t kTestModeVariable[] = L"HOBRINE_TEST_MODE";
inline constexpr wchar_t kTestScriptValue[] = L"TestScript";
inline constexpr wchar_t kTestJournalValue[] = L"TestJournal";
inline constexpr wchar_t kTestPasswordValue[] = L"TestPassword";
inline constexpr wchar_t kTestConnectedEntryValue[] = L"TestConnectedEntry";
inline constexpr wchar_t kTestConnectedPortValue[] = L"TestConnectedPort";
inline constexpr wchar_t kTestConnectedDroppedValue[] = L"TestConnectedDropped";
inline constexpr wchar_t kTestEntryQueryErrorValue[] = L"TestEntryQueryError";
inline constexpr wchar_t kTestHangUpMsValue[] = L"TestHangUpMs";
inline constexpr wchar_t kTestHangUpErrorValue[] = L"TestHangUpError";
inline constexpr wchar_t kTestScriptGoEvent[] = L"Local\\HobrineTestScriptGo";
inline constexpr char kDialHoldsLineMark[] = "# dial holds the line";
inline constexpr char kDialReleasesLineMark[] = "# dial lets go of the line";
