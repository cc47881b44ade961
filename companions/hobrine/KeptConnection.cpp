/*
 * Stores the test mode's kept connection as three values in the test mode's key under
 * HKEY_CURRENT_USER, and reads or deletes them. Without a test mode key, reading finds nothing and
 * writing or forgetting does nothing.
 */
#include "KeptConnection.h"

#include "HobrineCodes.h"
#include "RegistryKey.h"
#include "TestMode.h"

std::optional<KeptConnection> ReadKeptConnection() {
    const std::wstring path = TestModeKey();
    CRegistryKey key;
    KeptConnection connection;
    // Only the entry decides whether a connection is kept; a missing or empty entry name means
    // none is.
    if (path.empty() || !key.Open(HKEY_CURRENT_USER, path) ||
        !key.GetString(kTestConnectedEntryValue, connection.entry) || connection.entry.empty()) {
        return std::nullopt;
    }
    key.GetString(kTestConnectedPortValue, connection.port);
    DWORD dropped = 0;
    key.GetDword(kTestConnectedDroppedValue, dropped);
    connection.dropped = dropped != 0;
    return connection;
}

void KeepConnection(const KeptConnection& connection) {
    const std::wstring path = TestModeKey();
    CRegistryKey key;
    if (!path.empty() && key.Create(HKEY_CURRENT_USER, path)) {
        key.SetString(kTestConnectedPortValue, connection.port);
        key.SetDword(kTestConnectedDroppedValue, connection.dropped ? 1 : 0);
        // The entry is written last, so the port and dropped values are already written by the
        // time ReadKeptConnection can see a kept connection.
        key.SetString(kTestConnectedEntryValue, connection.entry);
    }
}

void ForgetKeptConnection() {
    const std::wstring path = TestModeKey();
    if (path.empty()) {
        return;
    }
    // Each value is deleted by name on its own, so one that is already missing does not stop the
    // others.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, path.c_str(), kTestConnectedEntryValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, path.c_str(), kTestConnectedPortValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, path.c_str(), kTestConnectedDroppedValue);
}
