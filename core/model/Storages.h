// The six data kinds, their twelve storages and the five command-definition kinds: what the
// engine knows of each, in one table per level.
//
// Record lists and field-definition lists are indexed by StorageIndex. Each storage reads its
// field definitions from the phone database under its FieldDef name, keeps its records in a data
// file under its node, is announced by its save and load titles, and runs its record commands in
// its data kind's category under the command definitions of that kind.
#pragma once

#include "TextIds.h"

#include <array>
#include <optional>

enum StorageIndex : int {
    kStoragePbMe,
    kStoragePbSim1,
    kStoragePbSim2,
    kStorageSmsMe,
    kStorageSmsSim1,
    kStorageSmsSim2,
    kStorageChMissed,
    kStorageChReceived,
    kStorageChDialed,
    kStorageCalendar,
    kStorageTodo,
    kStorageNotepad,
    kStorageCount
};

// The data kinds whose command definitions the phone database holds, in the order the
// application keeps them. Call history has none of its own: its writer uses the phone book's.
enum SystemDefKind : int {
    kSystemDefPb,
    kSystemDefSms,
    kSystemDefCld,
    kSystemDefTdl,
    kSystemDefNp,
    kSystemDefCount
};

inline constexpr std::array<const wchar_t*, kSystemDefCount> kSystemDefTypes = {
    L"PB", L"SMS", L"CLD", L"TDL", L"NP"};

// The categories of the record commands ("AT+WCUSTC"), one per data kind.
inline constexpr wchar_t kCategoryPb[] = L"PB";
inline constexpr wchar_t kCategorySms[] = L"SMS";
inline constexpr wchar_t kCategoryCh[] = L"CH";
inline constexpr wchar_t kCategoryCld[] = L"CLD";
inline constexpr wchar_t kCategoryTdl[] = L"TDL";
inline constexpr wchar_t kCategoryNp[] = L"NP";

enum DataKind : int {
    kDataKindPb,
    kDataKindSms,
    kDataKindCh,
    kDataKindCld,
    kDataKindTdl,
    kDataKindNp,
    kDataKindCount
};

struct DataKindInfo {
    const wchar_t* Category;
    // The command definitions the kind reads under (call history: the phone book's).
    SystemDefKind SystemDef;
    // Its storages: the first one and how many follow it, numbered 0.. within the kind.
    StorageIndex FirstStorage;
    int StorageCount;
};

inline constexpr std::array<DataKindInfo, kDataKindCount> kDataKinds = {{
    {kCategoryPb, kSystemDefPb, kStoragePbMe, 3},
    {kCategorySms, kSystemDefSms, kStorageSmsMe, 3},
    {kCategoryCh, kSystemDefPb, kStorageChMissed, 3},
    {kCategoryCld, kSystemDefCld, kStorageCalendar, 1},
    {kCategoryTdl, kSystemDefTdl, kStorageTodo, 1},
    {kCategoryNp, kSystemDefNp, kStorageNotepad, 1},
}};

// The storage at position sub of the kind; none when the kind has no such storage.
inline std::optional<StorageIndex> StorageOfKind(DataKind kind, int sub) {
    const DataKindInfo& info = kDataKinds.at(kind);
    if (sub < 0 || sub >= info.StorageCount) {
        return std::nullopt;
    }
    return static_cast<StorageIndex>(info.FirstStorage + sub);
}

struct StorageInfo {
    const wchar_t* FieldDefName;
    const wchar_t* DataFileNode;
    DataKind Kind;
    // Whether the kind's AllFieldVisible flag applies to the storage (not for call history).
    bool FollowsAllFieldVisible;
    // The progress titles of saving and loading the storage, also those of its CSV export and
    // import.
    int SaveTitle;
    int LoadTitle;
};

inline constexpr std::array<StorageInfo, kStorageCount> kStorages = {{
    {L"PB/ME", L"/Tavik/PB/ME", kDataKindPb, true, kStrSavePbMe, kStrLoadPbMe},
    {L"PB/SIM", L"/Tavik/PB/SIM1", kDataKindPb, true, kStrSavePbSim1, kStrLoadPbSim1},
    {L"PB/SIM", L"/Tavik/PB/SIM2", kDataKindPb, true, kStrSavePbSim2, kStrLoadPbSim2},
    {L"SMS", L"/Tavik/SMS/ME", kDataKindSms, true, kStrSaveSmsMe, kStrLoadSmsMe},
    {L"SMS", L"/Tavik/SMS/SIM1", kDataKindSms, true, kStrSaveSmsSim1, kStrLoadSmsSim1},
    {L"SMS", L"/Tavik/SMS/SIM2", kDataKindSms, true, kStrSaveSmsSim2, kStrLoadSmsSim2},
    {L"CH", L"/Tavik/CH/MISSED", kDataKindCh, false, kStrSaveChMissed, kStrLoadChMissed},
    {L"CH", L"/Tavik/CH/RECEIVED", kDataKindCh, false, kStrSaveChReceived, kStrLoadChReceived},
    {L"CH", L"/Tavik/CH/DIALED", kDataKindCh, false, kStrSaveChDialed, kStrLoadChDialed},
    {L"CLD", L"/Tavik/CLD", kDataKindCld, true, kStrSaveCalendar, kStrLoadCalendar},
    {L"TDL", L"/Tavik/TDL", kDataKindTdl, true, kStrSaveTodo, kStrLoadTodo},
    {L"NP", L"/Tavik/NP", kDataKindNp, true, kStrSaveNotepad, kStrLoadNotepad},
}};

// The storage's position within its data kind, as the kind's operations take it.
inline int SubOfStorage(StorageIndex storage) {
    return storage - kDataKinds.at(kStorages.at(storage).Kind).FirstStorage;
}

// The command definitions a storage runs under.
inline SystemDefKind SystemDefOf(StorageIndex storage) {
    return kDataKinds.at(kStorages.at(storage).Kind).SystemDef;
}
