/*
 * Tests the port watcher against a copy of the system's serial-port, modem and USB registry keys,
 * built in a scratch key so each test decides exactly which ports and devices exist. The fixture
 * writes string values under three subtrees and hands their paths to the watcher as a
 * PortRegistry. Modem lookup runs over a table of cases, and the static name helpers are called
 * directly. Device-change handling is tested by feeding hand-built broadcasts to OnDeviceChange
 * and recording what reaches a message-only owner window, and registration is tested on a real
 * window.
 */
#include "PortWatcher.h"

#include "EngineMessages.h"
#include "ScratchRegistryKey.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <string>
#include <vector>

namespace {

const wchar_t kPhonePath[] =
    L"\\\\?\\USB#VID_1F9E&PID_0A01#5&2a1b3c&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
// Holds the same middle parts of kPhonePath as nested subkeys, so a port name written here is what
// the watcher must report for that path (COM12 gives 12 in the arrival test).
const wchar_t kPhoneDeviceKey[] = L"VID_1F9E&PID_0A01\\5&2a1b3c&0&2\\Device Parameters";

// The system's keys of serial ports, modems and USB devices, as a copy in a scratch key.
class PortRegistryTest : public testing::Test {
protected:
    // Builds a fresh PortRegistry on each call from the scratch root and three subkey paths, so
    // every watcher made from it reads only the scratch tree.
    PortRegistry Registry() const {
        const std::wstring base = scratch_.Path();
        return {scratch_.Root(), base + L"\\SERIALCOMM", base + L"\\Modems", base + L"\\USB"};
    }
    void AddPort(const std::wstring& valueName, const std::wstring& port) {
        Put(L"\\SERIALCOMM", valueName, port);
    }
    void AddModem(const std::wstring& subkey, const std::wstring& name,
                  const std::wstring& attachedTo) {
        Put(L"\\Modems\\" + subkey, L"FriendlyName", name);
        Put(L"\\Modems\\" + subkey, L"AttachedTo", attachedTo);
    }
    void AddUsbDevice(const std::wstring& deviceKey, const std::wstring& portName) {
        Put(L"\\USB\\" + deviceKey, L"PortName", portName);
    }
    // RegSetKeyValueW creates any missing subkeys along the path. The size is in bytes and counts
    // the terminating null: "COM12" is 6 wide characters, so 12 bytes. ASSERT_EQ in a void helper
    // only ends this helper, not the calling test.
    void Put(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
        const std::wstring path = scratch_.Path() + key;
        ASSERT_EQ(RegSetKeyValueW(scratch_.Root(), path.c_str(), name.c_str(), REG_SZ,
                                  text.c_str(), static_cast<DWORD>((text.size() + 1) * 2)),
                  ERROR_SUCCESS);
    }

    ScratchRegistryKey scratch_;
};

// found is the expected return of FindModemPort and number the port number it must write back;
// both are 0 when no modem qualifies.
struct ModemCase {
    const char* what;
    std::vector<std::pair<std::wstring, std::wstring>> ports;                // value, port
    std::vector<std::tuple<std::wstring, std::wstring, std::wstring>> modems; // key, name, port
    int found;
    int number;
};

TEST_F(PortRegistryTest, FindModemPortMatchesPortsAgainstPhoneModems) {
    // Going by these cases, a modem counts only if its FriendlyName begins with "Mobile Modem",
    // its AttachedTo matches a port listed under SERIALCOMM exactly and with the same case, and
    // among several such modems the lowest number wins: COM12 and COM3 give 3.
    const std::vector<ModemCase> cases = {
        {"two phone modems: the lower port wins, whatever the registry's order",
         {{L"\\Device\\Usb0", L"COM12"}, {L"\\Device\\Usb1", L"COM3"}},
         {{L"0000", L"Mobile Modem #2", L"COM12"}, {L"0001", L"Mobile Modem", L"COM3"}},
         1,
         3},
        {"attached to com3 in lower case is not COM3",
         {{L"\\Device\\Usb0", L"COM3"}},
         {{L"0000", L"Mobile Modem", L"com3"}},
         0,
         0},
        {"the name must begin with the words",
         {{L"\\Device\\Usb0", L"COM3"}},
         {{L"0000", L"USB Mobile Modem", L"COM3"}},
         0,
         0},
        {"another modem on a lower port is passed over",
         {{L"\\Device\\Usb0", L"COM4"}, {L"\\Device\\Serial0", L"COM1"}},
         {{L"0000", L"Standard 56000 bps Modem", L"COM1"}, {L"0001", L"Mobile Modem", L"COM4"}},
         1,
         4},
        {"a phone modem on a port the system does not list",
         {{L"\\Device\\Serial0", L"COM1"}},
         {{L"0000", L"Mobile Modem", L"COM7"}},
         0,
         0},
        {"no modems at all", {{L"\\Device\\Serial0", L"COM1"}}, {}, 0, 0},
    };
    for (const ModemCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the whole scratch tree so one case's ports and modems never leak into the next;
        // the "no modems at all" case depends on this.
        RegDeleteTreeW(scratch_.Root(), scratch_.Path().c_str());
        for (const auto& [value, port] : c.ports) {
            AddPort(value, port);
        }
        for (const auto& [key, name, port] : c.modems) {
            AddModem(key, name, port);
        }
        CPortWatcher watcher(Registry());
        // Starts at -1 so the check proves FindModemPort writes 0 when it finds nothing, rather
        // than leaving the variable untouched.
        int number = -1;
        EXPECT_EQ(watcher.FindModemPort(number), c.found);
        EXPECT_EQ(number, c.number);
    }
}

// Nothing was written, so none of the three subkeys exists, and every lookup must treat a missing
// key as finding nothing.
TEST_F(PortRegistryTest, MissingKeysFindNothing) {
    CPortWatcher watcher(Registry());
    int number = -1;
    EXPECT_EQ(watcher.FindModemPort(number), 0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(watcher.GetUsbPortName(kPhonePath), L"");
}

TEST(PortWatcherNames, ComNumberAndPhonePath) {
    // The number is read from the digits after "COM" and stops at the first non-digit, so "COM1x"
    // gives 1. A name with no digits or with another prefix gives 0.
    const std::vector<std::pair<std::wstring, int>> numbers = {
        {L"COM12", 12}, {L"COM3", 3}, {L"COM", 0}, {L"LPT1", 0}, {L"", 0}, {L"COM1x", 1}};
    for (const auto& [name, number] : numbers) {
        // Narrows the name one element at a time only for the failure message, which is enough for
        // these ASCII names.
        EXPECT_EQ(CPortWatcher::ParseComNumber(name), number) << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(CPortWatcher::IsPhoneDevicePath(kPhonePath), 1);
    // The match ignores case, while a path whose second id differs in its last character is
    // refused.
    EXPECT_EQ(CPortWatcher::IsPhoneDevicePath(L"\\\\?\\usb#vid_1f9e&pid_0a01#x#{guid}"), 1);
    EXPECT_EQ(CPortWatcher::IsPhoneDevicePath(L"\\\\?\\USB#VID_1F9E&PID_0A02#x#{guid}"), 0);
    EXPECT_EQ(CPortWatcher::IsPhoneDevicePath(L""), 0);
}

// The owner window: records the messages the watcher sends it.
class DeviceChangeTest : public PortRegistryTest {
protected:
    // Creates a message-only window and subclasses it with Record. The vector's address is stored
    // before the window procedure is swapped, so Record finds it from the first message. The
    // phone's port name is written after the watcher exists, so the watcher must read the key when
    // the event arrives.
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(owner_, nullptr);
        SetWindowLongPtrW(owner_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received_));
        SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Record));
        watcher_.Register(owner_);
        AddUsbDevice(kPhoneDeviceKey, L"COM12");
    }
    void TearDown() override { DestroyWindow(owner_); }

    // Records only the two watcher messages, with the port number in wParam. The tests read
    // received_ right after each call without pumping messages, so only messages delivered
    // synchronously show up here.
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kWmUsbArrived || message == kWmUsbRemoved) {
            auto* received = reinterpret_cast<std::vector<std::pair<UINT, WPARAM>>*>(
                GetWindowLongPtrW(window, GWLP_USERDATA));
            received->emplace_back(message, wParam);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // The struct already ends in a one-element dbcc_name array, so adding two bytes per path
    // character leaves room for wcscpy's terminator. For a 10-character path, 20 bytes are added
    // and the 11th wide character, the null, fills the struct's own element. message defaults to
    // WM_DEVICECHANGE so a test can pass another and check it is ignored.
    void Notify(WPARAM event, const std::wstring& path, UINT message = WM_DEVICECHANGE) {
        std::vector<BYTE> buffer(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * 2);
        auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
        broadcast->dbcc_size = static_cast<DWORD>(buffer.size());
        broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        wcscpy(broadcast->dbcc_name, path.c_str());
        watcher_.OnDeviceChange(message, event, reinterpret_cast<LPARAM>(broadcast));
    }

    HWND owner_ = nullptr;
    // Initialised from Registry(), which reads scratch_ in the base class; the base is constructed
    // before this member, so scratch_ already exists.
    CPortWatcher watcher_{Registry()};
    std::vector<std::pair<UINT, WPARAM>> received_;
};

TEST_F(DeviceChangeTest, PhoneArrivalAndRemovalReachTheOwnerWithItsPort) {
    Notify(DBT_DEVICEARRIVAL, kPhonePath);
    Notify(DBT_DEVICEREMOVECOMPLETE, kPhonePath);
    const std::vector<std::pair<UINT, WPARAM>> expected = {{kWmUsbArrived, 12},
                                                           {kWmUsbRemoved, 12}};
    EXPECT_EQ(received_, expected);
}

// Each of these must send nothing: another device with its own port, a query-remove event, the
// phone's broadcast under WM_USER, the phone's ids on a device key with no port name, an lParam of
// 0, and a header of port type rather than device-interface type.
TEST_F(DeviceChangeTest, OtherDevicesEventsAndMessagesSendNothing) {
    const wchar_t otherDevice[] = L"\\\\?\\USB#VID_046D&PID_C52B#6&1#{a5dcbf10-6530-11d2-901f}";
    AddUsbDevice(L"VID_046D&PID_C52B\\6&1\\Device Parameters", L"COM5");
    Notify(DBT_DEVICEARRIVAL, otherDevice);
    Notify(DBT_DEVICEREMOVECOMPLETE, otherDevice);
    Notify(DBT_DEVICEQUERYREMOVE, kPhonePath);
    Notify(DBT_DEVICEARRIVAL, kPhonePath, WM_USER);
    // The phone's device key without a port name.
    Notify(DBT_DEVICEARRIVAL, L"\\\\?\\USB#VID_1F9E&PID_0A01#7&9#{a5dcbf10-6530-11d2-901f}");
    watcher_.OnDeviceChange(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    DEV_BROADCAST_HDR port{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_PORT, 0};
    watcher_.OnDeviceChange(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&port));
    EXPECT_TRUE(received_.empty());
}

// Events other than arrival and removal carry no broadcast: a device-node change brings 0, a
// foreign program any number it likes. The watcher must not read there.
TEST_F(DeviceChangeTest, EventsWithoutABroadcastAreNotRead) {
    // A committed page that cannot be read at all: if the watcher dereferenced lParam for any of
    // these events, the test would crash instead of failing.
    void* unreadable = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(unreadable, nullptr);
    const LPARAM noBroadcast = reinterpret_cast<LPARAM>(unreadable);
    const WPARAM events[] = {DBT_DEVNODES_CHANGED, DBT_QUERYCHANGECONFIG, DBT_CONFIGCHANGED,
                             DBT_CONFIGCHANGECANCELED, DBT_USERDEFINED, 0x1234};
    for (WPARAM event : events) {
        SCOPED_TRACE(event);
        watcher_.OnDeviceChange(WM_DEVICECHANGE, event, noBroadcast);
        // A low address that is also not mapped, exercised under each event alongside the page.
        watcher_.OnDeviceChange(WM_DEVICECHANGE, event, 0x10);
    }
    // Even a well-formed broadcast of the phone under another event is no arrival or removal.
    Notify(DBT_USERDEFINED, kPhonePath);
    EXPECT_TRUE(received_.empty());
    // Freed only after the checks. When the assertion on the allocation fails, the test ends
    // before this point with nothing to free.
    VirtualFree(unreadable, 0, MEM_RELEASE);
}

TEST(PortWatcherRegistration, RegistersAWindowForUsbDevices) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    {
        CPortWatcher watcher;
        // A second Register for the same window must return the same handle rather than
        // registering again. The watcher goes out of scope before the window is destroyed, so its
        // destructor runs while the window still exists.
        HDEVNOTIFY first = watcher.Register(window);
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(watcher.Register(window), first);
    }
    DestroyWindow(window);
}

} // namespace
