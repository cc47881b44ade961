// What a backup file holds and what a simulated phone holds, storage by storage, in one form that
// tests compare: each record's non-empty fields by field id, in the order of the phone's indices
// (a storage written anew gives its records new indices).
#pragma once

#include "DataFile.h"
#include "EngineHarness.h"
#include "PhoneDatabase.h"
#include "RecordFileOperations.h"
#include "SimPhone.h"
#include "Storages.h"
#include "ZentabrelClient.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <map>
#include <string>
#include <vector>

using Fields = std::map<int, std::wstring>;
using Records = std::vector<Fields>;

inline Records PhoneRecords(const CSimPhone& phone, StorageIndex storage) {
    Records records;
    for (const auto& [index, record] : phone.Storage(storage).Records()) {
        Fields& fields = records.emplace_back();
        for (const auto& [field, value] : record) {
            if (!value.empty()) {
                fields[field] = value;
            }
        }
    }
    return records;
}

struct BackupFileContents {
    int decoded = -1;
    bool complete = false;
    std::map<StorageIndex, Records> storages;
};

// Decodes the file through the file coder (COM initialised on this thread) and loads every
// storage with the database's field definitions.
inline BackupFileContents ReadBackupFile(const std::wstring& path, CPhoneDatabase& database,
                                         const std::wstring& documentPath) {
    BackupFileContents contents;
    CZentabrelClient coder;
    contents.decoded = DecodeDataFile(
        [&coder](const std::wstring& in, const std::wstring& out, FileFailure* failure) {
            return coder.Decode(in, out, kMaxDecodedBytes, failure);
        },
        path, documentPath);
    if (contents.decoded != 0 || ReadDataComplete(documentPath, contents.complete) != 0) {
        return contents;
    }
    for (int index = 0; index < kStorageCount; ++index) {
        const auto storage = static_cast<StorageIndex>(index);
        RecFieldList fields = database.GetFieldList(storage);
        RecordList records;
        if (LoadRecordsFromDocument(storage, documentPath, records, fields) != 0) {
            continue;
        }
        Records& loaded = contents.storages[storage];
        for (const RecValue& record : records) {
            Fields& values = loaded.emplace_back();
            for (int i = 0; i < fields.GetCount(); ++i) {
                const std::wstring value = record.GetValue(fields[i].FieldID);
                if (fields[i].ValidField == 1 && fields[i].FieldID != 0 && !value.empty()) {
                    values[fields[i].FieldID] = value;
                }
            }
        }
    }
    DeleteFileW(documentPath.c_str());
    return contents;
}

// ReadBackupFile with the field definitions of a phone database file that is not coded, such as
// the one the simulator serves; COM is initialised on this thread for the call.
inline BackupFileContents ReadDataFileWithPlainDatabase(const std::wstring& path,
                                                        const std::wstring& plainDatabase,
                                                        const std::wstring& documentPath) {
    CPhoneDatabase database;
    EXPECT_EQ(database.Load(plainDatabase, CopyPlainDatabase), 0);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BackupFileContents contents = ReadBackupFile(path, database, documentPath);
    CoUninitialize();
    return contents;
}
