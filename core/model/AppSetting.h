// The user's settings: one plain record that the registry holds between runs and the options
// dialog edits as a copy.
#pragma once

#include <cstdint>
#include <string>

// The Outlook folder a synchronisation works on.
struct OlFolderRef_s {
    std::wstring Folder;
    std::wstring EntryId;
    std::wstring StoreId;
};

struct LangSetting_s {
    int32_t LanguageId = 1033;
    std::wstring LanguageName = L"English";
};

struct SyncSetting_s {
    int32_t Direction = 0; // 0 Outlook to phone, 1 phone to Outlook
    int32_t ConflictRule = 1;
    OlFolderRef_s Folder;
};

struct FormatSetting_s {
    int32_t DateFormat = 0; // the date order of CDateTimeValue
    int32_t TimeFormat = 0;
};

// Backup write rule.
constexpr int32_t kBackupWriteAsk = 0; // also every value other than the two below
constexpr int32_t kBackupWriteAppend = 1;
constexpr int32_t kBackupWriteOverwrite = 2;

struct BackupSetting_s {
    int32_t WriteOption = kBackupWriteAsk;
    int32_t SecondValue = 1; // kept with the record, never stored in the registry
};

// Dial-up choices: indices into the operator database, or the user's own "Other" values when
// either index is negative or outside the database.
struct DialSetting_s {
    int32_t Location = 0;
    int32_t Operator = 0;
    std::wstring Apn;
    std::wstring Number;
    std::wstring UserId;
    std::wstring Password;
    // The stored password could not be read back (protected by another Windows user or on another
    // machine, or damaged). It is not taken for an empty one: the user is told and gives it again,
    // and until then the stored one is kept.
    bool PasswordUnreadable = false;
};

struct AppSetting_s {
    LangSetting_s Language;
    SyncSetting_s PhoneBookSync;
    SyncSetting_s CalendarSync;
    FormatSetting_s Formats;
    BackupSetting_s Backup;
    DialSetting_s Dial;
    int32_t LogToFile = 0; // switched on by hand in the registry; 1 writes the process log
};
