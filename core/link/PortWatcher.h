// CPortWatcher: finds the phone's COM port and watches its USB cable.
//
// The phone shows up as a USB modem with a COM port. At the first connection the main window asks
// FindModemPort, which matches the serial ports the system lists against the installed modems;
// afterwards the watcher turns the system's USB device notifications into two messages sent to
// the main window, each with the COM number of the phone's port:
//     kWmUsbArrived (WM_USER+1000)  the phone was plugged in
//     kWmUsbRemoved (WM_USER+1001)  the phone was pulled out
//
//     CPortWatcher watcher;
//     watcher.Register(mainWindow);                 // once, when the main window starts
//     int number = 0;
//     if (watcher.FindModemPort(number)) ... "COM%d"   // from the first-connection timer
//     watcher.OnDeviceChange(message, wParam, lParam); // every message of the main window
//
// Everything runs on the main window's thread. A registry key that cannot be opened counts as
// absent: no ports, no modems, no port name, and nothing is sent.
#pragma once

#include <windows.h>

#include <string>

// Where the system keeps its view of serial ports, modems and USB devices. The program reads the
// system's own keys; a test points the watcher at a copy laid out the same way.
struct PortRegistry {
    HKEY Root = HKEY_LOCAL_MACHINE;
    // Values whose data are the port names ("COM3").
    std::wstring SerialMap = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
    // One subkey per installed modem, with "FriendlyName" and "AttachedTo".
    std::wstring ModemClass = L"SYSTEM\\CurrentControlSet\\Control\\Class\\"
                              L"{4D36E96D-E325-11CE-BFC1-08002BE10318}";
    // "<device id>\<instance id>\Device Parameters" with "PortName" below it.
    std::wstring UsbDevices = L"System\\CurrentControlSet\\Enum\\USB";
};

// The phone's USB device path begins with this (upper case): vendor and product id of its modem.
constexpr wchar_t kPhoneDevicePathPrefix[] = L"\\\\?\\USB#VID_1F9E&PID_0A01#";
// Sent to the owner window; wParam: the COM port number.
constexpr UINT kWmUsbArrived = WM_USER + 1000; // the phone was plugged in
constexpr UINT kWmUsbRemoved = WM_USER + 1001; // the phone was pulled out

// A modem of the phone has a friendly name beginning with this.
constexpr wchar_t kPhoneModemName[] = L"Mobile Modem";

class CPortWatcher {
public:
    explicit CPortWatcher(PortRegistry registry = {});
    ~CPortWatcher();
    CPortWatcher(const CPortWatcher&) = delete;
    CPortWatcher& operator=(const CPortWatcher&) = delete;

    // Remembers the owner and, unless already registered, registers it for notifications of USB
    // device interfaces. The notification handle, or null when the registration failed; a later
    // call tries again.
    HDEVNOTIFY Register(HWND owner);

    // 1 and the number of the first serial port (in the order of their numbers) attached to a
    // modem whose friendly name begins with kPhoneModemName; else 0 and number 0. The port name
    // must match the modem's "AttachedTo" exactly, case included.
    int FindModemPort(int& comNumber) const;

    // Acts only on WM_DEVICECHANGE with a device-interface arrival or removal of the phone whose
    // device key names its port: sends kWmUsbArrived or kWmUsbRemoved with the COM number to the
    // owner and waits until the owner has handled it. The header is read only for those two
    // events: for every other event lParam is no broadcast.
    void OnDeviceChange(UINT message, WPARAM event, LPARAM header) const;

    // 1 when the path, in upper case, contains kPhoneDevicePathPrefix.
    static int IsPhoneDevicePath(const std::wstring& path);
    // The "PortName" of the USB device of the path ("\\?\USB#<device id>#<instance id>#{...}");
    // empty when there is none.
    std::wstring GetUsbPortName(const std::wstring& path) const;
    // 0 when the name has no "COM"; else the number from its fourth character on (COM12: 12).
    static int ParseComNumber(const std::wstring& portName);

private:
    PortRegistry registry_;
    HWND owner_ = nullptr;
    HDEVNOTIFY notification_ = nullptr;
};
