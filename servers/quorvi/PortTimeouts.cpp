#include "PortTimeouts.h"

namespace {
constexpr wchar_t kQuorviKey[] = L"Software\\Darnwick\\DLL\\Quorvi";

// A value that is missing, or is not a 4-byte number, counts as absent.
DWORD ReadDword(HKEY key, const wchar_t* name, DWORD fallback) {
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value) {
        return fallback;
    }
    return value;
}
} // namespace

std::optional<COMMTIMEOUTS> ReadRegTimeouts() {
    HKEY key = nullptr;
    // Reading needs no more than KEY_QUERY_VALUE, and a user without write access keeps working.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kQuorviKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<COMMTIMEOUTS> timeouts;
    if (ReadDword(key, L"EnableRegTimeout", 0) == 1) {
        timeouts = COMMTIMEOUTS{
            ReadDword(key, L"ReadIntervalTimeout", MAXDWORD),
            ReadDword(key, L"ReadTotalTimeoutMultiplier", 0),
            ReadDword(key, L"ReadTotalTimeoutConstant", 0),
            ReadDword(key, L"WriteTotalTimeoutMultiplier", 0),
            ReadDword(key, L"WriteTotalTimeoutConstant", 0),
        };
    }
    RegCloseKey(key);
    return timeouts;
}
