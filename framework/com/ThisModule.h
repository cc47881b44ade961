// The module (DLL or program) that this code is linked into. The COM layer is a static library,
// so in a server these name the server's own DLL, whichever process loaded it.
#pragma once

#include <windows.h>

#include <string>

namespace com {

HMODULE ThisModule();
// The full path of ThisModule(); empty if the system cannot report it.
std::wstring ThisModulePath();

} // namespace com
