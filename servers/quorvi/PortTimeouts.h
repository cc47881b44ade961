#pragma once
#include <windows.h>

#include <optional>

// Time-outs a port gets when the registry does not override them: a read returns at once with
// what the driver holds, and a write of n bytes may take 10 * n + 500 ms.
constexpr COMMTIMEOUTS kDefaultPortTimeouts = {MAXDWORD, 0, 0, 10, 500};

// The per-user override under HKCU\Software\Darnwick\DLL\Quorvi, read at every opening; present
// only while its DWORD value "EnableRegTimeout" is 1.
std::optional<COMMTIMEOUTS> ReadRegTimeouts();
