// The serial ports the system knows, from its device map.
#pragma once

#include <string>
#include <vector>

// The port names ("COM3") listed under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, in ascending order of
// the number after their first three characters; empty when the key is missing.
void ListSerialPorts(std::vector<std::wstring>& out);
