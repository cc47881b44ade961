/*
 * Locates the phone's COM port in the registry and turns USB device notifications into window
 * messages. FindModemPort crosses the serial ports listed under registry_.SerialMap with the
 * modems under registry_.ModemClass. OnDeviceChange narrows a WM_DEVICECHANGE broadcast down to
 * the phone's device path, looks up that device's PortName through GetUsbPortName, and sends the
 * parsed COM number to the owner recorded by Register. Every registry read goes through registry_,
 * so a copy laid out the same way can stand in for the system keys.
 */
#include "PortWatcher.h"

#include "RegistryKey.h"
#include "SerialPortList.h"
#include "StringUtil.h"

#include <dbt.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

// {A5DCBF10-6530-11D2-901F-00C04FB951ED}: every USB device.
const GUID kUsbDeviceInterface = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

constexpr size_t kComPrefixLength = 3; // "COM"

struct InstalledModem {
    std::wstring FriendlyName;
    std::wstring AttachedTo;
};

// Reads FriendlyName and AttachedTo from each modem subkey; a subkey that cannot be opened is
// skipped rather than ending the list.
std::vector<InstalledModem> ListInstalledModems(const PortRegistry& registry) {
    std::vector<std::wstring> modemKeys;
    CRegistryKey classKey;
    if (classKey.Open(registry.Root, registry.ModemClass)) {
        classKey.GetSubKeys(L"", modemKeys);
    }
    std::vector<InstalledModem> modems;
    for (const std::wstring& path : modemKeys) {
        CRegistryKey modemKey;
        if (!modemKey.Open(registry.Root, path)) {
            continue;
        }
        InstalledModem modem;
        modemKey.GetString(L"FriendlyName", modem.FriendlyName);
        modemKey.GetString(L"AttachedTo", modem.AttachedTo);
        modems.push_back(modem);
    }
    return modems;
}

bool IsPhoneModemOn(const InstalledModem& modem, const std::wstring& port) {
    // The friendly name only has to begin with kPhoneModemName, but AttachedTo must equal the port
    // exactly, case included.
    return modem.FriendlyName.starts_with(kPhoneModemName) && modem.AttachedTo == port;
}

std::wstring ToUpper(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

} // namespace

CPortWatcher::CPortWatcher(PortRegistry registry) : registry_(std::move(registry)) {}

CPortWatcher::~CPortWatcher() {
    if (notification_ != nullptr) {
        UnregisterDeviceNotification(notification_);
    }
}

HDEVNOTIFY CPortWatcher::Register(HWND owner) {
    owner_ = owner;
    if (notification_ == nullptr) {
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof(filter);
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kUsbDeviceInterface;
        // If registration fails, notification_ stays null, so the next Register call tries again.
        notification_ = RegisterDeviceNotificationW(owner, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    return notification_;
}

int CPortWatcher::FindModemPort(int& comNumber) const {
    comNumber = 0;
    std::vector<std::wstring> ports;
    ListSerialPorts(registry_.Root, registry_.SerialMap, ports);
    const std::vector<InstalledModem> modems = ListInstalledModems(registry_);
    // Ports form the outer loop and modems the inner one, so the first listed port with a matching
    // modem wins, whatever order the modem keys come in.
    for (const std::wstring& port : ports) {
        for (const InstalledModem& modem : modems) {
            if (IsPhoneModemOn(modem, port)) {
                // AttachedTo equals the port here, so "COM4" gives 4.
                comNumber = ParseComNumber(modem.AttachedTo);
                return 1;
            }
        }
    }
    return 0;
}

void CPortWatcher::OnDeviceChange(UINT message, WPARAM event, LPARAM header) const {
    // Only arrival and removal carry a device broadcast. The other events bring nothing there or
    // something else (a user-defined event of another program, any number a foreign sender
    // chose), and the system copies a broadcast between processes only for these two.
    const bool carriesBroadcast = event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE;
    if (message != WM_DEVICECHANGE || !carriesBroadcast || header == 0) {
        return;
    }
    const auto* broadcast = reinterpret_cast<const DEV_BROADCAST_HDR*>(header);
    if (broadcast->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) {
        return;
    }
    const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    // The name runs to the end of the broadcast, which may lack a terminator.
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    // A size that ends at or before the name's offset leaves no characters to read.
    if (device->dbcc_size <= nameOffset) {
        return;
    }
    // The bytes after the name's offset, counted as wchar_t; wcsnlen then stops at the first
    // terminator within that count or at the count itself.
    const size_t nameChars = (device->dbcc_size - nameOffset) / sizeof(wchar_t);
    const std::wstring path(device->dbcc_name, wcsnlen(device->dbcc_name, nameChars));
    if (!IsPhoneDevicePath(path)) {
        return;
    }
    // The port name comes from the device's registry key; when it is empty, nothing is sent.
    const std::wstring portName = GetUsbPortName(path);
    if (portName.empty()) {
        return;
    }
    const WPARAM number = static_cast<WPARAM>(ParseComNumber(portName));
    // SendMessageW returns only after the owner window has handled the message.
    SendMessageW(owner_, event == DBT_DEVICEARRIVAL ? kWmUsbArrived : kWmUsbRemoved, number, 0);
}

int CPortWatcher::IsPhoneDevicePath(const std::wstring& path) {
    // The path is upper-cased first, so a path written in lower case still matches the upper-case
    // prefix.
    return ToUpper(path).find(kPhoneDevicePathPrefix) != std::wstring::npos ? 1 : 0;
}

std::wstring CPortWatcher::GetUsbPortName(const std::wstring& path) const {
    std::vector<std::wstring> pieces;
    // A path such as "\\?\USB#<device id>#<instance id>#{...}" splits at '#' into the leading
    // piece, the device id, the instance id and the interface class; an empty id at either place
    // gives an empty name.
    SplitString(path, pieces, L"#");
    const std::wstring deviceId = GetAtSafe(pieces, 1);
    const std::wstring instanceId = GetAtSafe(pieces, 2);
    if (deviceId.empty() || instanceId.empty()) {
        return {};
    }
    CRegistryKey parameters;
    std::wstring portName;
    if (parameters.Open(registry_.Root, FormatString(L"%s\\%s\\%s\\Device Parameters",
                                                     registry_.UsbDevices.c_str(),
                                                     deviceId.c_str(), instanceId.c_str()))) {
        parameters.GetString(L"PortName", portName);
    }
    return portName;
}

int CPortWatcher::ParseComNumber(const std::wstring& portName) {
    // The number is read from the fourth character on: "COM12" gives 12, and "COM" alone gives 0.
    if (portName.find(L"COM") == std::wstring::npos || portName.size() <= kComPrefixLength) {
        return 0;
    }
    return ParseDecimal(portName.substr(kComPrefixLength));
}
