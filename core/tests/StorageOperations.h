// The application's operations on each of the twelve storages - read from and write to the phone,
// save to and load from a data file - with the sub-storage each takes, in the order the backup
// page runs them.
#pragma once

#include "TavikApp.h"

#include <string>

using ReadOperation = int (CTavikApp::*)(int, RecordList&, RecFieldList&);
using WriteOperation = int (CTavikApp::*)(int, const RecordList&, RecFieldList&);
using SaveOperation = int (CTavikApp::*)(int, const std::wstring&, const RecordList&,
                                         const RecFieldList&);
using LoadOperation = int (CTavikApp::*)(int, const std::wstring&, RecordList&, RecFieldList&);

// One row of the table below: the storage, the sub-storage argument its operations take, and
// pointers to the four CTavikApp members that read, write, save and load it. A caller invokes one
// as (app.*row.read)(row.sub, list, fields).
struct StorageOperations {
    StorageIndex storage;
    // For the phone book and SMS, 0, 1 and 2 select the device, SIM 1 and SIM 2; for call history
    // they select missed, received and dialed calls. Storages with one part take 0.
    int sub;
    ReadOperation read;
    WriteOperation write;
    SaveOperation save;
    LoadOperation load;
};

// Twelve rows: three each for the phone book, SMS and call history, then one each for calendar,
// to-do and notepad. Rows of one kind share their four members and differ only in storage and sub.
inline const StorageOperations kEveryStorage[] = {
    {kStoragePbMe, 0, &CTavikApp::ReadPhoneBookFromPhone, &CTavikApp::WritePhoneBookToPhone,
     &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords},
    {kStoragePbSim1, 1, &CTavikApp::ReadPhoneBookFromPhone, &CTavikApp::WritePhoneBookToPhone,
     &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords},
    {kStoragePbSim2, 2, &CTavikApp::ReadPhoneBookFromPhone, &CTavikApp::WritePhoneBookToPhone,
     &CTavikApp::SavePhoneBookRecords, &CTavikApp::LoadPhoneBookRecords},
    {kStorageSmsMe, 0, &CTavikApp::ReadSmsFromPhone, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {kStorageSmsSim1, 1, &CTavikApp::ReadSmsFromPhone, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {kStorageSmsSim2, 2, &CTavikApp::ReadSmsFromPhone, &CTavikApp::WriteSmsToPhone,
     &CTavikApp::SaveSmsRecords, &CTavikApp::LoadSmsRecords},
    {kStorageChMissed, 0, &CTavikApp::ReadCallHistoryFromPhone, &CTavikApp::WriteCallHistoryToPhone,
     &CTavikApp::SaveCallHistoryRecords, &CTavikApp::LoadCallHistoryRecords},
    {kStorageChReceived, 1, &CTavikApp::ReadCallHistoryFromPhone,
     &CTavikApp::WriteCallHistoryToPhone, &CTavikApp::SaveCallHistoryRecords,
     &CTavikApp::LoadCallHistoryRecords},
    {kStorageChDialed, 2, &CTavikApp::ReadCallHistoryFromPhone, &CTavikApp::WriteCallHistoryToPhone,
     &CTavikApp::SaveCallHistoryRecords, &CTavikApp::LoadCallHistoryRecords},
    {kStorageCalendar, 0, &CTavikApp::ReadCalendarFromPhone, &CTavikApp::WriteCalendarToPhone,
     &CTavikApp::SaveCalendarRecords, &CTavikApp::LoadCalendarRecords},
    {kStorageTodo, 0, &CTavikApp::ReadTodoFromPhone, &CTavikApp::WriteTodoToPhone,
     &CTavikApp::SaveTodoRecords, &CTavikApp::LoadTodoRecords},
    {kStorageNotepad, 0, &CTavikApp::ReadNotepadFromPhone, &CTavikApp::WriteNotepadToPhone,
     &CTavikApp::SaveNotepadRecords, &CTavikApp::LoadNotepadRecords},
};
