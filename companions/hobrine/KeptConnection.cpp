#include "KeptConnection.h"

#include "HobrineCodes.h"
#include "RegistryKey.h"

std::optional<KeptConnection> ReadKeptConnection() {
    CRegistryKey key;
    KeptConnection connection;
    if (!key.Open(HKEY_CURRENT_USER, kHobrineSettingsKey) ||
        !key.GetString(kTestConnectedEntryValue, connection.entry) || connection.entry.empty()) {
        return std::nullopt;
    }
    key.GetString(kTestConnectedPortValue, connection.port);
    return connection;
}

void KeepConnection(const KeptConnection& connection) {
    CRegistryKey key;
    if (key.Create(HKEY_CURRENT_USER, kHobrineSettingsKey)) {
        key.SetString(kTestConnectedPortValue, connection.port);
        key.SetString(kTestConnectedEntryValue, connection.entry);
    }
}

void ForgetKeptConnection() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kHobrineSettingsKey, kTestConnectedEntryValue);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kHobrineSettingsKey, kTestConnectedPortValue);
}
