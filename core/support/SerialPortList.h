// The serial ports the system knows, from its device map.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The port names ("COM3") listed under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, in ascending order of
// the number after their first three characters; empty when the key is missing.
void ListSerialPorts(std::vector<std::wstring>& out);
// The same from another key laid out like the device map (a test's copy of it).
void ListSerialPorts(HKEY root, const std::wstring& keyPath, std::vector<std::wstring>& out);
