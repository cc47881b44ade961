// The system's own message text for an error code.
#pragma once

#include <windows.h>

#include <string>

// The message text of a system error code in the default language, with the line end the system
// puts after it; empty when the system has no text for the code.
std::wstring GetSystemErrorText(DWORD errorCode);
