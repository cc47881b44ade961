// Where the test mode keeps its values (HobrineCodes.h): the key that the environment variable
// kTestModeVariable names under HKEY_CURRENT_USER, for the process that has it.
#pragma once

#include <windows.h>

#include <string>

// The test mode's key; empty when this process runs without the variable, and dials for real.
std::wstring TestModeKey();

// A string of the test mode's key; empty when there is none or the process runs without it.
std::wstring TestModeString(const wchar_t* name);
// A number of the test mode's key, read at each call; 0 when it is not set.
DWORD TestModeNumber(const wchar_t* name);
