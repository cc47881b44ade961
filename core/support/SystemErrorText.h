// The system's own message text for an error code, and the C run-time library's for errno.
#pragma once

#include <windows.h>

#include <string>

// The message text of a system error code in the default language, with the line end the system
// puts after it; empty when the system has no text for the code.
std::wstring GetSystemErrorText(DWORD errorCode);

// The same without its line end: the system's text as one line of a message.
std::wstring GetSystemErrorLine(DWORD errorCode);

// The C run-time library's text for an error number (errno), as one line.
std::wstring GetRuntimeErrorLine(int errorNumber);
