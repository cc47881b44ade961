/*
 * Dials through the remote-access API. Dial writes the phone-book entry, starts an asynchronous
 * dial whose progress the API posts to the owner window, and keeps the handle in connection_.
 * HangUp ends that handle, or else the connection listed under the entry, and polls until the
 * handle turns invalid or releaseWaitMs_ passes. IsEntryConnected and ConnectState only read
 * status.
 */
#include "RasDialer.h"

#include "HobrineCodes.h"

#include <raserror.h>

#include <cwchar>
#include <vector>

namespace {

// RasHangUp returns at once; the connection is released some time later.
constexpr DWORD kReleasePollMs = 50;

// The notifier type that makes the API post WM_RASDIALEVENT to a window.
constexpr DWORD kNotifyWindow = 0xFFFFFFFF;

// Copies the text with its terminator only when it fits. For example, a buffer of 257 takes at
// most 256 characters; otherwise nothing is written.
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
    // A second Dial is refused even after the first dial failed or ended, because only a
    // successful HangUp clears connection_.
    if (connection_) {
        return kHobrineDialRunning;
    }
    // The entry is written before dialling, so the dial uses the number and device given.
    if (long result = WriteEntry(settings)) {
        return result;
    }
    RASDIALPARAMSW params{};
    params.dwSize = sizeof(params);
    // Stops at the first field that is too long, and the result is then kHobrineTextTooLong.
    bool fits = CopyText(params.szEntryName, ARRAYSIZE(params.szEntryName), settings.entry) &&
                CopyText(params.szPhoneNumber, ARRAYSIZE(params.szPhoneNumber), settings.number) &&
                CopyText(params.szUserName, ARRAYSIZE(params.szUserName), settings.user) &&
                CopyText(params.szPassword, ARRAYSIZE(params.szPassword), settings.password);
    HRASCONN connection = nullptr;
    long result = fits ? static_cast<long>(ras_.Dial(nullptr, nullptr, &params, kNotifyWindow,
                                                     settings.owner, &connection))
                       : kHobrineTextTooLong;
    // The password is overwritten in the local buffer whether or not the dial started.
    SecureZeroMemory(&params, sizeof(params));
    if (result != 0) {
        // A failed start may still have given a handle, which must be hung up.
        if (connection) {
            // The start's error is returned whatever the hang-up answers.
            HangUpAndWait(connection);
        }
        return result;
    }
    connection_ = connection;
    return 0;
}

// A hang-up that failed leaves this object's connection its own, to be hung up again.
long CRasDialer::HangUp(const std::wstring& entry) {
    if (!ras_.IsAvailable()) {
        return kHobrineNoRemoteAccess;
    }
    // A local copy, so the checks and the hang-up act on one value.
    HRASCONN connection = connection_;
    if (!connection) {
        if (long result = FindConnection(entry, connection)) {
            return result;
        }
    }
    // With no handle of its own and none listed under the entry, there is nothing to end, and that
    // counts as success.
    const long result = connection ? HangUpAndWait(connection) : 0;
    // connection_ is cleared only on success; after a failure the same handle is tried again by
    // the next HangUp.
    if (result == 0) {
        connection_ = nullptr;
    }
    return result;
}

// The status is asked of the connection listed under the entry: one the other side ended is
// listed until it is hung up, and holds the port meanwhile. A status that cannot be read leaves
// the state unknown (the error), unless the connection was released meanwhile.
long CRasDialer::IsEntryConnected(const std::wstring& entry, long& state) {
    if (!ras_.IsAvailable()) {
        return kHobrineNoRemoteAccess;
    }
    HRASCONN connection = nullptr;
    if (long result = FindConnection(entry, connection)) {
        return result;
    }
    // No listed connection under the entry means not connected.
    if (!connection) {
        state = kEntryNotConnected;
        return 0;
    }
    RASCONNSTATUSW status{};
    status.dwSize = sizeof(status);
    const DWORD result = ras_.GetConnectStatus(connection, &status);
    // The connection was released between the listing and the status query, so it counts as not
    // connected.
    if (result == ERROR_INVALID_HANDLE) {
        state = kEntryNotConnected;
        return 0;
    }
    if (result != 0) {
        return static_cast<long>(result);
    }
    // Any intermediate dial state, such as one still dialling, counts as not connected.
    state = status.rasconnstate == RASCS_Connected      ? kEntryConnected
            : status.rasconnstate == RASCS_Disconnected ? kEntryDropped
                                                        : kEntryNotConnected;
    return 0;
}

long CRasDialer::ConnectState() {
    const HRASCONN connection = connection_;
    // With no handle, or without the API, the answer is disconnected.
    if (!connection || !ras_.IsAvailable()) {
        return kStateDisconnected;
    }
    RASCONNSTATUSW status{};
    status.dwSize = sizeof(status);
    // A status that cannot be read also counts as disconnected.
    if (ras_.GetConnectStatus(connection, &status) != 0) {
        return kStateDisconnected;
    }
    return status.rasconnstate;
}

long CRasDialer::WriteEntry(const DialSettings& settings) {
    RASENTRYW entry{};
    entry.dwSize = sizeof(entry);
    DWORD size = sizeof(entry);
    // An existing entry is read and updated. Otherwise a fresh PPP phone entry over IP is built,
    // using the remote default gateway.
    if (ras_.GetEntryProperties(nullptr, settings.entry.c_str(), &entry, &size, nullptr, nullptr) !=
        0) {
        entry = {};
        entry.dwSize = sizeof(entry);
        entry.dwfOptions = RASEO_RemoteDefaultGateway;
        entry.dwType = RASET_Phone;
        entry.dwFramingProtocol = RASFP_Ppp;
        entry.dwfNetProtocols = RASNP_Ip;
    }
    // The number and the modem device type are always overwritten. The device name changes only
    // when one is given, so otherwise the entry keeps its own.
    if (!CopyText(entry.szLocalPhoneNumber, ARRAYSIZE(entry.szLocalPhoneNumber), settings.number) ||
        !CopyText(entry.szDeviceType, ARRAYSIZE(entry.szDeviceType), RASDT_Modem)) {
        return kHobrineTextTooLong;
    }
    if (!settings.device.empty() &&
        !CopyText(entry.szDeviceName, ARRAYSIZE(entry.szDeviceName), settings.device)) {
        return kHobrineTextTooLong;
    }
    // The entry is written back, and the API's error comes back as the result.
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
    // Starts with room for one connection. When the API answers that it needs more, bytes holds
    // the size needed, and the buffer is grown to that plus one spare before the second call. For
    // example, a need of 3 entries gives a buffer of 4.
    if (result == ERROR_BUFFER_TOO_SMALL) {
        connections.assign(bytes / sizeof(RASCONNW) + 1, empty);
        bytes = static_cast<DWORD>(connections.size() * sizeof(RASCONNW));
        result = ras_.EnumConnections(connections.data(), &bytes, &count);
    }
    if (result != 0) {
        return static_cast<long>(result);
    }
    // Both count and the buffer's size bound the loop, and the first connection whose entry
    // matches exactly is taken.
    for (DWORD i = 0; i < count && i < connections.size(); ++i) {
        if (entry == connections[i].szEntryName) {
            connection = connections[i].hrasconn;
            break;
        }
    }
    // No match is still success, with a null handle.
    return 0;
}

// The handle turns invalid once the connection has been released; a handle already invalid was
// released before.
long CRasDialer::HangUpAndWait(HRASCONN connection) {
    const DWORD result = ras_.HangUp(connection);
    if (result != 0 && result != ERROR_INVALID_HANDLE) {
        return static_cast<long>(result);
    }
    RASCONNSTATUSW status{};
    status.dwSize = sizeof(status);
    // Polls every 50 ms. For example, a releaseWaitMs_ of 3000 gives about 60 status queries
    // before kHobrineHangUpUnfinished; the status is queried once more after the deadline passes.
    const ULONGLONG deadline = GetTickCount64() + releaseWaitMs_;
    for (;;) {
        if (ras_.GetConnectStatus(connection, &status) == ERROR_INVALID_HANDLE) {
            return 0;
        }
        if (GetTickCount64() >= deadline) {
            return kHobrineHangUpUnfinished;
        }
        Sleep(kReleasePollMs);
    }
}
