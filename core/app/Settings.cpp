#include "Settings.h"

#include "RegistryKey.h"
#include "UserProtectedText.h"

namespace {

// The five values of one synchronisation.
struct SyncValueNames {
    const wchar_t* Direction;
    const wchar_t* Conflict;
    const wchar_t* Folder;
    const wchar_t* FolderEntry;
    const wchar_t* FolderStore;
};

// Registry value names, in the order the values are read and written.
const wchar_t kLanguageId[] = L"Language ID";
const wchar_t kLanguage[] = L"Language";
const SyncValueNames kPhoneBookSync = {L"PB Sync Direction", L"PB Sync Conflict", L"PB Sync Folder",
                                       L"PB Sync Folder Entry", L"PB Sync Folder Store"};
const SyncValueNames kCalendarSync = {L"CLD Sync Direction", L"CLD Sync Conflict",
                                      L"CLD Sync Folder", L"CLD Sync Folder Entry",
                                      L"CLD Sync Folder Store"};
const wchar_t kFormatDate[] = L"Format Date";
const wchar_t kFormatTime[] = L"Format Time";
const wchar_t kLogToFile[] = L"LogToFile";
const wchar_t kBackupWriteOption[] = L"Backup Write Data Option";
const wchar_t kDialLocation[] = L"Dial Location";
const wchar_t kDialOperator[] = L"Dial Operator";
const wchar_t kDialApn[] = L"Dial Other APN";
const wchar_t kDialNumber[] = L"Dial Other Number";
const wchar_t kDialUserId[] = L"Dial Other UserId";
// Held as REG_BINARY, protected for the current user. Older versions kept it here as REG_SZ.
const wchar_t kDialPassword[] = L"Dial Other Passwd";

void ReadInt(const CRegistryKey& key, const wchar_t* name, int32_t& member) {
    DWORD value = 0;
    key.GetDword(name, value);
    member = static_cast<int32_t>(value);
}

void ReadSync(const CRegistryKey& key, const SyncValueNames& names, SyncSetting_s& sync) {
    ReadInt(key, names.Direction, sync.Direction);
    ReadInt(key, names.Conflict, sync.ConflictRule);
    key.GetString(names.Folder, sync.Folder.Folder);
    key.GetString(names.FolderEntry, sync.Folder.EntryId);
    key.GetString(names.FolderStore, sync.Folder.StoreId);
}

void WriteSync(CRegistryKey& key, const SyncValueNames& names, const SyncSetting_s& sync) {
    key.SetDword(names.Direction, static_cast<DWORD>(sync.Direction));
    key.SetDword(names.Conflict, static_cast<DWORD>(sync.ConflictRule));
    key.SetString(names.Folder, sync.Folder.Folder);
    key.SetString(names.FolderEntry, sync.Folder.EntryId);
    key.SetString(names.FolderStore, sync.Folder.StoreId);
}

// A password the system cannot protect is not written: neither in the clear, nor as empty data
// that would dial as an empty password. The value stored before stays; false then.
bool WritePassword(CRegistryKey& key, const std::wstring& password) {
    const std::vector<BYTE> sealed = ProtectForCurrentUser(password);
    if (sealed.empty() && !password.empty()) {
        return false;
    }
    key.SetBinary(kDialPassword, sealed);
    return true;
}

void ReadPassword(CRegistryKey& key, DialSetting_s& dial) {
    std::vector<BYTE> sealed;
    if (key.GetBinary(kDialPassword, sealed)) {
        dial.PasswordUnreadable =
            !sealed.empty() && !UnprotectForCurrentUser(sealed, dial.Password);
        return;
    }
    // A clear-text password left by an older version is used once more and replaced by its
    // protected form at once, so it does not stay readable until the next save.
    if (key.GetString(kDialPassword, dial.Password)) {
        WritePassword(key, dial.Password);
    }
}

// An unreadable stored password is kept until the user gives a new one: saving the empty text
// it was read as would lose it without a word.
void SavePassword(CRegistryKey& key, DialSetting_s& dial) {
    if (dial.PasswordUnreadable && dial.Password.empty()) {
        return;
    }
    if (WritePassword(key, dial.Password)) {
        dial.PasswordUnreadable = false;
    }
}

} // namespace

void ClampSyncDirections(AppSetting_s& settings) {
    if (settings.PhoneBookSync.Direction < 0) {
        settings.PhoneBookSync.Direction = 0;
    }
    if (settings.CalendarSync.Direction < 0) {
        settings.CalendarSync.Direction = 0;
    }
}

void LoadSettings(AppSetting_s& settings, HKEY root, const std::wstring& keyPath) {
    CRegistryKey key;
    if (!key.Open(root, keyPath)) {
        return;
    }
    ReadInt(key, kLanguageId, settings.Language.LanguageId);
    key.GetString(kLanguage, settings.Language.LanguageName);
    ReadSync(key, kPhoneBookSync, settings.PhoneBookSync);
    ReadSync(key, kCalendarSync, settings.CalendarSync);
    ReadInt(key, kFormatDate, settings.Formats.DateFormat);
    ReadInt(key, kFormatTime, settings.Formats.TimeFormat);
    ReadInt(key, kLogToFile, settings.LogToFile);
    ReadInt(key, kBackupWriteOption, settings.Backup.WriteOption);
    ReadInt(key, kDialLocation, settings.Dial.Location);
    ReadInt(key, kDialOperator, settings.Dial.Operator);
    key.GetString(kDialApn, settings.Dial.Apn);
    key.GetString(kDialNumber, settings.Dial.Number);
    key.GetString(kDialUserId, settings.Dial.UserId);
    ReadPassword(key, settings.Dial);
    ClampSyncDirections(settings);
}

void SaveSettings(AppSetting_s& settings, HKEY root, const std::wstring& keyPath) {
    CRegistryKey key;
    if (!key.Create(root, keyPath)) {
        return;
    }
    ClampSyncDirections(settings);
    key.SetDword(kLanguageId, static_cast<DWORD>(settings.Language.LanguageId));
    key.SetString(kLanguage, settings.Language.LanguageName);
    WriteSync(key, kPhoneBookSync, settings.PhoneBookSync);
    WriteSync(key, kCalendarSync, settings.CalendarSync);
    key.SetDword(kFormatDate, static_cast<DWORD>(settings.Formats.DateFormat));
    key.SetDword(kFormatTime, static_cast<DWORD>(settings.Formats.TimeFormat));
    key.SetDword(kBackupWriteOption, static_cast<DWORD>(settings.Backup.WriteOption));
    key.SetDword(kDialLocation, static_cast<DWORD>(settings.Dial.Location));
    key.SetDword(kDialOperator, static_cast<DWORD>(settings.Dial.Operator));
    key.SetString(kDialApn, settings.Dial.Apn);
    key.SetString(kDialNumber, settings.Dial.Number);
    key.SetString(kDialUserId, settings.Dial.UserId);
    SavePassword(key, settings.Dial);
}
