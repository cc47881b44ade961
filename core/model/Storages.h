// The twelve storages of the phone and the five command-definition kinds.
//
// Record lists and field-definition lists are indexed by StorageIndex. Each storage reads its
// field definitions from the phone database under its FieldDef name, keeps its records in a data
// file under its node, and runs its record commands under the command definitions of its kind.
#pragma once

#include <array>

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

struct StorageInfo {
    const wchar_t* FieldDefName;
    const wchar_t* DataFileNode;
    SystemDefKind SystemDef;
    // Whether the kind's AllFieldVisible flag applies to the storage (not for call history).
    bool FollowsAllFieldVisible;
};

inline constexpr std::array<StorageInfo, kStorageCount> kStorages = {{
    {L"PB/ME", L"/Tavik/PB/ME", kSystemDefPb, true},
    {L"PB/SIM", L"/Tavik/PB/SIM1", kSystemDefPb, true},
    {L"PB/SIM", L"/Tavik/PB/SIM2", kSystemDefPb, true},
    {L"SMS", L"/Tavik/SMS/ME", kSystemDefSms, true},
    {L"SMS", L"/Tavik/SMS/SIM1", kSystemDefSms, true},
    {L"SMS", L"/Tavik/SMS/SIM2", kSystemDefSms, true},
    {L"CH", L"/Tavik/CH/MISSED", kSystemDefPb, false},
    {L"CH", L"/Tavik/CH/RECEIVED", kSystemDefPb, false},
    {L"CH", L"/Tavik/CH/DIALED", kSystemDefPb, false},
    {L"CLD", L"/Tavik/CLD", kSystemDefCld, true},
    {L"TDL", L"/Tavik/TDL", kSystemDefTdl, true},
    {L"NP", L"/Tavik/NP", kSystemDefNp, true},
}};
