#pragma once
#include <string>
#include <string_view>

// How OpenPort reads the stored port name: "COM" followed by a number opens that port number
// (the bare "COM" is port 1, "COMX" port 0, which does not exist); any other name, "com3" in
// lower case among them, is a device name opened as "\\.\name".
struct PortChoice {
    std::wstring deviceName; // empty: open by number
    int number = 0;
};

PortChoice ChoosePort(std::wstring_view portName);
