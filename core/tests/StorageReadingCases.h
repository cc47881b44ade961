// The twelve storages as the readers, the writers and the data-file operations address them, and
// the records a reader must give for a storage of the simulated phone, for the tests that read a
// whole phone.
#pragma once

#include "RecordRows.h"
#include "SimPhone.h"
#include "TavikApp.h"

#include <stdexcept>
#include <string>
#include <vector>

using Reader = int (CTavikApp::*)(int, RecordList&, RecFieldList&);
using Writer = int (CTavikApp::*)(int, const RecordList&, RecFieldList&);
using SaveRecords = int (CTavikApp::*)(int, const std::wstring&, const RecordList&,
                                       const RecFieldList&);
using LoadRecords = int (CTavikApp::*)(int, const std::wstring&, RecordList&, RecFieldList&);
using Values = std::vector<std::wstring>;

struct StorageCase {
    const char* name;
    StorageIndex storage;
    Reader read;
    int sub; // the storage argument of the reader and the other operations
    int title;
    Writer write;
    SaveRecords save;
    LoadRecords load;
};

inline constexpr StorageCase kEveryStorage[] = {
    {"PB/ME", kStoragePbMe, &CTavikApp::ReadPhoneBookFromPhone, 0, 185,
     &CTavikApp::WritePhoneBookToPhone, &CTavikApp::SavePhoneBookRecords,
     &CTavikApp::LoadPhoneBookRecords},
    {"PB/SIM1", kStoragePbSim1, &CTavikApp::ReadPhoneBookFromPhone, 1, 186,
     &CTavikApp::WritePhoneBookToPhone, &CTavikApp::SavePhoneBookRecords,
     &CTavikApp::LoadPhoneBookRecords},
    {"PB/SIM2", kStoragePbSim2, &CTavikApp::ReadPhoneBookFromPhone, 2, 187,
     &CTavikApp::WritePhoneBookToPhone, &CTavikApp::SavePhoneBookRecords,
     &CTavikApp::LoadPhoneBookRecords},
    {"SMS/ME", kStorageSmsMe, &CTavikApp::ReadSmsFromPhone, 0, 188, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {"SMS/SIM1", kStorageSmsSim1, &CTavikApp::ReadSmsFromPhone, 1, 189, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {"SMS/SIM2", kStorageSmsSim2, &CTavikApp::ReadSmsFromPhone, 2, 190, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {"CH/MISSED", kStorageChMissed, &CTavikApp::ReadCallHistoryFromPhone, 0, 191,
     &CTavikApp::WriteCallHistoryToPhone, &CTavikApp::SaveCallHistoryRecords,
     &CTavikApp::LoadCallHistoryRecords},
    {"CH/RECEIVED", kStorageChReceived, &CTavikApp::ReadCallHistoryFromPhone, 1, 192,
     &CTavikApp::WriteCallHistoryToPhone, &CTavikApp::SaveCallHistoryRecords,
     &CTavikApp::LoadCallHistoryRecords},
    {"CH/DIALED", kStorageChDialed, &CTavikApp::ReadCallHistoryFromPhone, 2, 193,
     &CTavikApp::WriteCallHistoryToPhone, &CTavikApp::SaveCallHistoryRecords,
     &CTavikApp::LoadCallHistoryRecords},
    {"CLD", kStorageCalendar, &CTavikApp::ReadCalendarFromPhone, 0, 17,
     &CTavikApp::WriteCalendarToPhone, &CTavikApp::SaveCalendarRecords,
     &CTavikApp::LoadCalendarRecords},
    {"TDL", kStorageTodo, &CTavikApp::ReadTodoFromPhone, 0, 18, &CTavikApp::WriteTodoToPhone,
     &CTavikApp::SaveTodoRecords, &CTavikApp::LoadTodoRecords},
    {"NP", kStorageNotepad, &CTavikApp::ReadNotepadFromPhone, 0, 19,
     &CTavikApp::WriteNotepadToPhone, &CTavikApp::SaveNotepadRecords,
     &CTavikApp::LoadNotepadRecords},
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
