// For the tests and the benchmark of Tavik.exe as a user meets it: the console phone simulator
// on a serial pair of the test session, the pair's program end registered as the phone's modem
// where the port finder looks, and the program's per-user settings cleared.
//
// Everything here changes the test prefix's machine-wide keys; the tests that use it run each on a
// desk of its own (a Wine session no other test shares, scripts/launch-test).
#pragma once

#include "PhoneProbe.h"
#include "PortLink.h"
#include "QuorviServer.h"
#include "SerialPairLease.h"
#include "SimProcess.h"
#include "UiDriver.h"

#include <windows.h>

#include <dbt.h>

#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kSerialDeviceMapKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
inline constexpr wchar_t kModemClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}";
inline constexpr wchar_t kUsbDevicesKey[] = L"System\\CurrentControlSet\\Enum\\USB";
inline constexpr wchar_t kSettingsKey[] = L"Software\\Darnwick\\Tavik";
// The names this fixture gives its registry entries.
inline constexpr wchar_t kTestPortValue[] = L"\\Device\\TavikTestPhone";
inline constexpr wchar_t kTestModemSubkey[] = L"TavikTestPhone";

inline void PutString(HKEY root, const std::wstring& key, const wchar_t* name,
                      const std::wstring& text) {
    RegSetKeyValueW(root, key.c_str(), name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Removes every modem whose name says it is a phone, so that only this fixture's counts.
inline void RemovePhoneModems() {
    HKEY modems = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kModemClassKey, 0, KEY_ALL_ACCESS, &modems) != 0) {
        return;
    }
    std::vector<std::wstring> phones;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(modems, i, name, &length, nullptr, nullptr, nullptr, nullptr) != 0) {
            break;
        }
        wchar_t friendly[256] = {};
        DWORD size = sizeof(friendly);
        RegGetValueW(modems, name, L"FriendlyName", RRF_RT_REG_SZ, nullptr, friendly, &size);
        if (std::wstring(friendly).starts_with(L"Mobile Modem")) {
            phones.push_back(name);
        }
    }
    for (const std::wstring& phone : phones) {
        RegDeleteTreeW(modems, phone.c_str());
    }
    RegCloseKey(modems);
}

// A USB device whose key names a port, as the system lists it: "VID_xxxx&PID_xxxx\<instance>".
inline void AddUsbDevice(const std::wstring& device, const std::wstring& port) {
    const std::wstring key = std::wstring(kUsbDevicesKey) + L"\\" + device;
    PutString(HKEY_LOCAL_MACHINE, key + L"\\Device Parameters", L"PortName", port);
}

// WM_DEVICECHANGE for the device's interface as the system sends it (the broadcast travels by
// its size); the window's answer is waited for.
inline void NotifyDeviceChange(HWND window, WPARAM event, const std::wstring& device) {
    const size_t separator = device.find(L'\\');
    const std::wstring path = L"\\\\?\\USB#" + device.substr(0, separator) + L"#" +
                              device.substr(separator + 1) +
                              L"#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
    std::vector<BYTE> buffer(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * 2);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    broadcast->dbcc_size = static_cast<DWORD>(buffer.size());
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    wcscpy(broadcast->dbcc_name, path.c_str());
    uidriver::SendAndWait(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast));
}

class PhoneOnSerialPair {
public:
    // Starts the simulator on the contents file (the sample phone unless given), with the
    // further options of SimOptions.h, and waits until it answers; empty Problem() when it
    // serves.
    explicit PhoneOnSerialPair(const std::vector<std::wstring>& options = {},
                               const std::wstring& contents = PHONESIM_SAMPLE) {
        if (!lease_.IsHeld()) {
            problem_ = "no serial pair (run inside a test session)";
            return;
        }
        Serve(options, contents);
    }
    ~PhoneOnSerialPair() {
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSerialDeviceMapKey, kTestPortValue);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                       (std::wstring(kModemClassKey) + L"\\" + kTestModemSubkey).c_str());
    }
    PhoneOnSerialPair(const PhoneOnSerialPair&) = delete;
    PhoneOnSerialPair& operator=(const PhoneOnSerialPair&) = delete;

    // The simulator ended and started again on the contents file with the options, as a phone
    // that was switched off and comes back with other contents; the port must not be open then.
    // Empty Problem() when it serves again.
    void Restart(const std::vector<std::wstring>& options, const std::wstring& contents) {
        sim_.reset();
        Serve(options, contents);
    }

    const char* Problem() const { return problem_.empty() ? nullptr : problem_.c_str(); }
    std::wstring PortName() const { return lease_.PortName(); }
    int PortNumber() const { return lease_.PortNumber(); }

    // The pair's program end becomes the phone's modem port, the only one.
    void RegisterAsPhoneModem() const {
        RemovePhoneModems();
        PutString(HKEY_LOCAL_MACHINE, kSerialDeviceMapKey, kTestPortValue, PortName());
        const std::wstring modem = std::wstring(kModemClassKey) + L"\\" + kTestModemSubkey;
        PutString(HKEY_LOCAL_MACHINE, modem, L"FriendlyName", L"Mobile Modem (test phone)");
        PutString(HKEY_LOCAL_MACHINE, modem, L"AttachedTo", PortName());
    }

private:
    void Serve(const std::vector<std::wstring>& options, const std::wstring& contents) {
        std::vector<std::wstring> arguments = {lease_.PeerPortName(), PHONESIM_DATABASE,
                                               contents};
        arguments.insert(arguments.end(), options.begin(), options.end());
        sim_.emplace(arguments);
        if (!sim_->IsStarted() || !WaitUntilServing()) {
            const std::wstring port = PortName();
            problem_ = "the phone simulator does not answer on " +
                       std::string(port.begin(), port.end()) + ": " + sim_->Problem();
        } else {
            problem_.clear();
        }
    }
    bool WaitUntilServing() {
        CPortLink link(CreateQuorviServer);
        PhoneLinkSetup setup;
        setup.portName = PortName();
        if (OpenPhonePort(link, setup) != 0) {
            return false;
        }
        const ULONGLONG deadline = GetTickCount64() + kStartMs;
        std::wstring reply;
        bool serving = false;
        while (!serving && GetTickCount64() < deadline) {
            serving = link.Transact(L"AT", L"OK", reply, 500) == 0;
        }
        link.ClosePort();
        return serving;
    }

    SerialPairLease lease_;
    std::optional<CSimProcess> sim_;
    std::string problem_;
};
