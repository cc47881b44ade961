#include "RasDialer.h"

#include "HobrineCodes.h"

#include <raserror.h>

#include <cwchar>
#include <vector>

namespace {

// RasHangUp returns at once; the connection is released some time later.
constexpr DWORD kHangUpPollMs = 50;
constexpr int kHangUpPolls = 60;

// The notifier type that makes the API post WM_RASDIALEVENT to a window.
constexpr DWORD kNotifyWindow = 0xFFFFFFFF;

bool CopyText(wchar_t* target, size_t capacity, const std::wstring& text) {
    if (text.size() >= capacity) {
        return false;
    }
    std::wmemcpy(target, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

long CRasDialer::Dial(const DialSettings& settings) {
    if (!ras_.IsAvailable()) {
        return kHobrineNoRemoteAccess;
    }
    if (connection_) {
        return kHobrineDialRunning;
    }
    if (long result = WriteEntry(settings)) {
        return result;
    }
    RASDIALPARAMSW params{};
    params.dwSize = sizeof(params);
    bool fits = CopyText(params.szEntryName, ARRAYSIZE(params.szEntryName), settings.entry) &&
                CopyText(params.szPhoneNumber, ARRAYSIZE(params.szPhoneNumber), settings.number) &&
                CopyText(params.szUserName, ARRAYSIZE(params.szUserName), settings.user) &&
                CopyText(params.szPassword, ARRAYSIZE(params.szPassword), settings.password);
    HRASCONN connection = nullptr;
    long result = fits ? static_cast<long>(ras_.Dial(nullptr, nullptr, &params, kNotifyWindow,
                                                     settings.owner, &connection))
                       : kHobrineTextTooLong;
    SecureZeroMemory(&params, sizeof(params));
    if (result != 0) {
        // A failed start may still have given a handle, which must be hung up.
        if (connection) {
            HangUpAndWait(connection);
        }
        return result;
    }
    connection_ = connection;
    return 0;
}

long CRasDialer::HangUp(const std::wstring& entry) {
    if (!ras_.IsAvailable()) {
        return kHobrineNoRemoteAccess;
    }
    HRASCONN connection = connection_;
    connection_ = nullptr;
    if (!connection) {
        if (long result = FindConnection(entry, connection)) {
            return result;
        }
    }
    return connection ? HangUpAndWait(connection) : 0;
}

long CRasDialer::IsEntryConnected(const std::wstring& entry, bool& connected) {
    connected = false;
    if (!ras_.IsAvailable()) {
        return kHobrineNoRemoteAccess;
    }
    HRASCONN connection = nullptr;
    if (long result = FindConnection(entry, connection)) {
        return result;
    }
    if (connection) {
        RASCONNSTATUSW status{};
        status.dwSize = sizeof(status);
        connected = ras_.GetConnectStatus(connection, &status) == 0 &&
                    status.rasconnstate == RASCS_Connected;
    }
    return 0;
}

long CRasDialer::ConnectState() {
    if (!connection_ || !ras_.IsAvailable()) {
        return kStateDisconnected;
    }
    RASCONNSTATUSW status{};
    status.dwSize = sizeof(status);
    if (ras_.GetConnectStatus(connection_, &status) != 0) {
        return kStateDisconnected;
    }
    return status.rasconnstate;
}

long CRasDialer::WriteEntry(const DialSettings& settings) {
    RASENTRYW entry{};
    entry.dwSize = sizeof(entry);
    DWORD size = sizeof(entry);
    if (ras_.GetEntryProperties(nullptr, settings.entry.c_str(), &entry, &size, nullptr, nullptr) !=
        0) {
        entry = {};
        entry.dwSize = sizeof(entry);
        entry.dwfOptions = RASEO_RemoteDefaultGateway;
        entry.dwType = RASET_Phone;
        entry.dwFramingProtocol = RASFP_Ppp;
        entry.dwfNetProtocols = RASNP_Ip;
    }
    if (!CopyText(entry.szLocalPhoneNumber, ARRAYSIZE(entry.szLocalPhoneNumber), settings.number) ||
        !CopyText(entry.szDeviceType, ARRAYSIZE(entry.szDeviceType), RASDT_Modem)) {
        return kHobrineTextTooLong;
    }
    if (!settings.device.empty() &&
        !CopyText(entry.szDeviceName, ARRAYSIZE(entry.szDeviceName), settings.device)) {
        return kHobrineTextTooLong;
    }
    return static_cast<long>(ras_.SetEntryProperties(nullptr, settings.entry.c_str(), &entry,
                                                     sizeof(entry), nullptr, 0));
}

long CRasDialer::FindConnection(const std::wstring& entry, HRASCONN& connection) {
    connection = nullptr;
    RASCONNW empty{};
    empty.dwSize = sizeof(RASCONNW);
    std::vector<RASCONNW> connections(1, empty);
    DWORD bytes = sizeof(RASCONNW);
    DWORD count = 0;
    DWORD result = ras_.EnumConnections(connections.data(), &bytes, &count);
    if (result == ERROR_BUFFER_TOO_SMALL) {
        connections.assign(bytes / sizeof(RASCONNW) + 1, empty);
        bytes = static_cast<DWORD>(connections.size() * sizeof(RASCONNW));
        result = ras_.EnumConnections(connections.data(), &bytes, &count);
    }
    if (result != 0) {
        return static_cast<long>(result);
    }
    for (DWORD i = 0; i < count && i < connections.size(); ++i) {
        if (entry == connections[i].szEntryName) {
            connection = connections[i].hrasconn;
            break;
        }
    }
    return 0;
}

long CRasDialer::HangUpAndWait(HRASCONN connection) {
    long result = static_cast<long>(ras_.HangUp(connection));
    RASCONNSTATUSW status{};
    status.dwSize = sizeof(status);
    for (int poll = 0; poll < kHangUpPolls; ++poll) {
        if (ras_.GetConnectStatus(connection, &status) == ERROR_INVALID_HANDLE) {
            break;
        }
        Sleep(kHangUpPollMs);
    }
    return result;
}
