/*
 * Reads the system's serial port names from the values of a device-map key and returns them
 * ordered by port number. The data of each REG_SZ value is one port name. The overload without a
 * key reads the machine-wide map.
 */
#include "SerialPortList.h"

#include "win32/Handles.h"
#include "StringUtil.h"

#include <algorithm>

namespace {

const wchar_t kSerialDeviceMapKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
const DWORD kValueBufferBytes = 510;
const size_t kPortPrefixLength = 3; // "COM"

int PortNumber(const std::wstring& name) {
    // Names shorter than three characters, or with no number after them, get 0 and sort first. The
    // first three characters themselves are not checked.
    return name.size() < kPortPrefixLength ? 0 : ParseDecimal(name.substr(kPortPrefixLength));
}

} // namespace

void ListSerialPorts(std::vector<std::wstring>& out) {
    ListSerialPorts(HKEY_LOCAL_MACHINE, kSerialDeviceMapKey, out);
}

void ListSerialPorts(HKEY root, const std::wstring& keyPath, std::vector<std::wstring>& out) {
    out.clear();
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return;
    }
    const win32::UniqueRegKey key(opened);
    for (DWORD index = 0;; ++index) {
        wchar_t name[kValueBufferBytes / sizeof(wchar_t)];
        // One unit more than the registry may fill: a value stored without terminator still ends.
        wchar_t data[kValueBufferBytes / sizeof(wchar_t) + 1] = {};
        DWORD nameLength = kValueBufferBytes / sizeof(wchar_t);
        DWORD dataSize = kValueBufferBytes;
        DWORD type = REG_NONE;
        const LSTATUS status = RegEnumValueW(key.get(), index, name, &nameLength, nullptr, &type,
                                             reinterpret_cast<BYTE*>(data), &dataSize);
        // ERROR_MORE_DATA means a name or data too long for these buffers; that value is skipped
        // and enumeration goes on with the next index, as it does for values of other types.
        if (status == ERROR_SUCCESS && type == REG_SZ) {
            out.emplace_back(data);
        } else if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
            // No more items, or the key went away: either way the list is complete.
            break;
        }
    }
    // Numeric order puts "COM3" before "COM10", unlike string order. The stable sort keeps
    // registry order for equal numbers.
    std::stable_sort(out.begin(), out.end(), [](const std::wstring& a, const std::wstring& b) {
        return PortNumber(a) < PortNumber(b);
    });
}
