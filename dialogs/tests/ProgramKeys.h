// The registry keys that Tavik, its servers and companions, and the driver tests write, cleared
// before each driver test (as ProgramFixture is made): every test starts from its desk's clean
// state, whatever the tests before it on that desk left there. A test ended at its time limit
// runs no TearDown and no destructor, so its settings, the dial-up component's test script and
// kept connection, the port server's time-outs and the machine keys of its phone stay behind.
#pragma once

#include "ComponentCheck.h"
#include "PhoneOnSerialPair.h"
#include "win32/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

// Where the components keep their per-user values: the dial-up component (Hobrine: test script,
// journal, kept connection) and the port server (Quorvi: time-outs).
inline constexpr wchar_t kComponentsKey[] = L"Software\\Darnwick\\DLL";

// The USB devices that the tests add: those whose device parameters name a port (AddUsbDevice).
inline void RemoveUsbDevicesWithPorts() {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUsbDevicesKey, 0, KEY_ALL_ACCESS, &opened) != 0) {
        return;
    }
    const win32::UniqueRegKey devices(opened);
    std::vector<std::wstring> withPorts;
    wchar_t device[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = ARRAYSIZE(device);
        if (RegEnumKeyExW(devices.get(), i, device, &length, nullptr, nullptr, nullptr, nullptr) !=
            0) {
            break;
        }
        HKEY instances = nullptr;
        if (RegOpenKeyExW(devices.get(), device, 0, KEY_READ, &instances) != 0) {
            continue;
        }
        const win32::UniqueRegKey instancesKey(instances);
        wchar_t instance[256];
        for (DWORD j = 0;; ++j) {
            DWORD instanceLength = ARRAYSIZE(instance);
            if (RegEnumKeyExW(instances, j, instance, &instanceLength, nullptr, nullptr, nullptr,
                              nullptr) != 0) {
                break;
            }
            const std::wstring parameters = std::wstring(instance) + L"\\Device Parameters";
            if (RegGetValueW(instances, parameters.c_str(), L"PortName", RRF_RT_REG_SZ, nullptr,
                             nullptr, nullptr) == ERROR_SUCCESS) {
                withPorts.push_back(std::wstring(device) + L"\\" + instance);
            }
        }
    }
    for (const std::wstring& instance : withPorts) {
        RegDeleteTreeW(devices.get(), instance.c_str());
        // The device's key goes with its last instance; one with others left stays.
        RegDeleteKeyW(devices.get(), instance.substr(0, instance.find(L'\\')).c_str());
    }
}

inline void ClearProgramKeys() {
    for (const wchar_t* key : {kSettingsKey, kComponentsKey, kCommonFilesKey}) {
        RegDeleteTreeW(HKEY_CURRENT_USER, key);
    }
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSerialDeviceMapKey, kTestPortValue);
    RemovePhoneModems();
    RemoveUsbDevicesWithPorts();
}
