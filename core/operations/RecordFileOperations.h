// What the application's data-file and CSV operations share: the storage a data kind's
// operation means by its sub-index, and the SMS box of a record that came from a file.
#pragma once

#include "TavikApp.h"

#include <optional>

// The storages of one data kind: the first one's index and how many follow it.
struct DataKindStorages {
    StorageIndex first;
    int count;
};

inline constexpr DataKindStorages kPhoneBookStorages{kStoragePbMe, 3};
inline constexpr DataKindStorages kSmsStorages{kStorageSmsMe, 3};
inline constexpr DataKindStorages kCallHistoryStorages{kStorageChMissed, 3};
inline constexpr DataKindStorages kCalendarStorages{kStorageCalendar, 1};
inline constexpr DataKindStorages kTodoStorages{kStorageTodo, 1};
inline constexpr DataKindStorages kNotepadStorages{kStorageNotepad, 1};

// The storage at position sub of the kind; none when the kind has no such storage.
inline std::optional<StorageIndex> StorageOfKind(DataKindStorages kind, int sub) {
    if (sub < 0 || sub >= kind.count) {
        return std::nullopt;
    }
    return static_cast<StorageIndex>(kind.first + sub);
}

// A file keeps an SMS record's status fields but not its box; the editors show records by box.
inline void SetSmsBoxFromStatus(RecValue& record) {
    SmsStatus_s status;
    CTavikApp::DecodeSmsStatus(record, status);
    record.SetSmsBox(status.Box);
}
