/*
 * Checks ListSerialPorts against the machine's serial device map. The fixture adds values whose
 * names are unique to this process, the test lists the ports, and TearDown deletes only the values
 * it added. Other ports may share the map, so the exact list is checked only for port numbers of
 * 200 and up. The whole result is checked only for its order and for no leftover input.
 */
#include "SerialPortList.h"

#include "StringUtil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

const wchar_t kSerialDeviceMap[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Port values of this test in the prefix's device map, removed again afterwards. Other values
// (Wine lists its own ports there, other tests may add theirs) stay untouched.
class SerialDeviceMapTest : public testing::Test {
protected:
    // SizeOf counts the terminator, as REG_SZ data needs.
    void AddPort(const std::wstring& port) { AddValue(REG_SZ, port.c_str(), SizeOf(port)); }
    void AddValue(DWORD type, const void* data, DWORD size) {
        // Process id plus a running index keeps value names unique within a test and between
        // processes that run at once.
        const std::wstring name = FormatString(L"\\Device\\TavikTest%lu_%u", GetCurrentProcessId(),
                                               static_cast<unsigned>(names_.size()));
        ASSERT_EQ(
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSerialDeviceMap, name.c_str(), type, data, size),
            ERROR_SUCCESS);
        // Recorded only after a successful write, because the ASSERT returns early on failure.
        // TearDown therefore deletes nothing it did not add.
        names_.push_back(name);
    }
    void TearDown() override {
        HKEY key = nullptr;
        // 0 is ERROR_SUCCESS. If the key cannot be opened for setting values, no cleanup happens.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialDeviceMap, 0, KEY_SET_VALUE, &key) == 0) {
            for (const std::wstring& name : names_) {
                RegDeleteValueW(key, name.c_str());
            }
            RegCloseKey(key);
        }
    }
    static DWORD SizeOf(const std::wstring& text) {
        return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    }
    // The digits after the three-letter prefix, so "COM1100" gives 1100.
    static int Number(const std::wstring& port) { return ParseDecimal(port.substr(3)); }

    std::vector<std::wstring> names_;
};

// Ports are sorted by number, not by text. COM1100 must come after COM212 even though "COM11"
// sorts before "COM21" as text. The REG_DWORD value is no port name and must not disturb the
// listing.
TEST_F(SerialDeviceMapTest, PortsAreListedInOrderOfTheirNumber) {
    AddPort(L"COM212");
    AddPort(L"COM203");
    AddPort(L"COM1100");
    const DWORD number = 3;
    AddValue(REG_DWORD, &number, sizeof(number));

    std::vector<std::wstring> ports = {L"old"};
    ListSerialPorts(ports);

    std::vector<std::wstring> ours;
    std::copy_if(ports.begin(), ports.end(), std::back_inserter(ours),
                 [](const std::wstring& port) { return Number(port) >= 200; });
    EXPECT_EQ(ours, (std::vector<std::wstring>{L"COM203", L"COM212", L"COM1100"}));
    EXPECT_TRUE(std::is_sorted(
        ports.begin(), ports.end(),
        [](const std::wstring& a, const std::wstring& b) { return Number(a) < Number(b); }));
    // The list is emptied before filling.
    EXPECT_EQ(std::count(ports.begin(), ports.end(), L"old"), 0);
}

} // namespace
