// The twelve storages as the readers and the data-file operations address them, and the records a
// reader must give for a storage of the simulated phone, for the tests that read a whole phone.
#pragma once

#include "SimPhone.h"
#include "TavikApp.h"

#include <stdexcept>
#include <string>
#include <vector>

using Reader = int (CTavikApp::*)(int, RecordList&, RecFieldList&);
using SaveRecords = int (CTavikApp::*)(int, const std::wstring&, const RecordList&,
                                       const RecFieldList&);
using LoadRecords = int (CTavikApp::*)(int, const std::wstring&, RecordList&, RecFieldList&);
using Values = std::vector<std::wstring>;

struct StorageCase {
    const char* name;
    StorageIndex storage;
    Reader read;
    int sub; // the storage argument of the reader
    int title;
};

inline constexpr StorageCase kEveryStorage[] = {
    {"PB/ME", kStoragePbMe, &CTavikApp::ReadPhoneBookFromPhone, 0, 185},
    {"PB/SIM1", kStoragePbSim1, &CTavikApp::ReadPhoneBookFromPhone, 1, 186},
    {"PB/SIM2", kStoragePbSim2, &CTavikApp::ReadPhoneBookFromPhone, 2, 187},
    {"SMS/ME", kStorageSmsMe, &CTavikApp::ReadSmsFromPhone, 0, 188},
    {"SMS/SIM1", kStorageSmsSim1, &CTavikApp::ReadSmsFromPhone, 1, 189},
    {"SMS/SIM2", kStorageSmsSim2, &CTavikApp::ReadSmsFromPhone, 2, 190},
    {"CH/MISSED", kStorageChMissed, &CTavikApp::ReadCallHistoryFromPhone, 0, 191},
    {"CH/RECEIVED", kStorageChReceived, &CTavikApp::ReadCallHistoryFromPhone, 1, 192},
    {"CH/DIALED", kStorageChDialed, &CTavikApp::ReadCallHistoryFromPhone, 2, 193},
    {"CLD", kStorageCalendar, &CTavikApp::ReadCalendarFromPhone, 0, 17},
    {"TDL", kStorageTodo, &CTavikApp::ReadTodoFromPhone, 0, 18},
    {"NP", kStorageNotepad, &CTavikApp::ReadNotepadFromPhone, 0, 19},
};

inline const StorageCase& CaseOf(StorageIndex storage) {
    for (const StorageCase& c : kEveryStorage) {
        if (c.storage == storage) {
            return c;
        }
    }
    throw std::out_of_range("storage");
}

// One entry per record in index (call logs: position) order: the index under field 0 where the
// storage has that field, and the values of the fields the phone reports, as the user sees them.
inline std::vector<Values> ExpectedRecords(const CSimStorage& storage, int fieldCount) {
    std::vector<Values> records;
    for (const auto& [index, record] : storage.Records()) {
        Values values(fieldCount);
        if (storage.FindField(0)) {
            values[0] = std::to_wstring(index);
        }
        for (const auto& [id, text] : record) {
            if (storage.FindField(id) && id < fieldCount) {
                values[id] = text;
            }
        }
        records.push_back(values);
    }
    return records;
}

inline std::vector<Values> ValuesOf(const RecordList& list, int fieldCount) {
    std::vector<Values> records;
    for (const RecValue& record : list) {
        Values values;
        for (int id = 0; id < fieldCount; ++id) {
            values.push_back(record.GetValue(id));
        }
        records.push_back(values);
    }
    return records;
}

struct DataFileCalls {
    SaveRecords save;
    LoadRecords load;
};

// The data-file operations of the storage's kind.
inline DataFileCalls DataFileCallsOf(StorageIndex storage) {
    if (storage <= kStoragePbSim2) {
        return {&CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords};
    }
    if (storage <= kStorageSmsSim2) {
        return {&CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords};
    }
    if (storage <= kStorageChDialed) {
        return {&CTavikApp::SaveCallHistoryRecords, &CTavikApp::LoadCallHistoryRecords};
    }
    if (storage == kStorageCalendar) {
        return {&CTavikApp::SaveCalendarRecords, &CTavikApp::LoadCalendarRecords};
    }
    if (storage == kStorageTodo) {
        return {&CTavikApp::SaveTodoRecords, &CTavikApp::LoadTodoRecords};
    }
    return {&CTavikApp::SaveNotepadRecords, &CTavikApp::LoadNotepadRecords};
}
