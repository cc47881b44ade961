/*
 * Checks how ChoosePort turns a port name into either a number or a device name.
 */
#include <gtest/gtest.h>

#include "PortChoice.h"

// Only uppercase COM gives a number. Bare COM gives 1 and COMX gives 0. Digits after a space still
// count, trailing text after the digits is ignored, and an overflowing number becomes INT_MAX. Any
// other case, and any other name, is kept as the device name.
TEST(PortChoice, ComAndANumberOpensByNumberAnythingElseByName) {
    const struct {
        const wchar_t* name;
        const wchar_t* deviceName;
        int number;
    } cases[] = {
        {L"COM12", L"", 12},       {L"COM3", L"", 3},       {L"COM", L"", 1},
        {L"COMX", L"", 0},         {L"COM7abc", L"", 7},    {L"COM 5", L"", 5},
        {L"com3", L"com3", 0},     {L"Com3", L"Com3", 0},   {L"", L"", 0},
        {L"MyPort", L"MyPort", 0}, {L"XCOM1", L"XCOM1", 0}, {L"COM99999999999", L"", INT_MAX},
    };
    for (const auto& c : cases) {
        const PortChoice choice = ChoosePort(c.name);
        EXPECT_EQ(choice.deviceName, c.deviceName) << c.name;
        EXPECT_EQ(choice.number, c.number) << c.name;
    }
}
