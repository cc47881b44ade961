// The field definitions of the twelve storages as the shipped phone database gives them, loaded
// once per test program the way the program loads them (decoded by the file coder server).
#pragma once

#include "PhoneDatabase.h"
#include "ZentabrelClient.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

inline CPhoneDatabase& ShippedDatabase() {
    static CPhoneDatabase* database = [] {
        CMessageBoxRecorder messages;
        CZentabrelClient coder;
        auto* loaded = new CPhoneDatabase;
        loaded->Load(std::wstring(TAVIK_DIST_DIR) + L"\\" + kPhoneDatabaseFileName,
                     [&coder](const std::wstring& coded, const std::wstring& plain) {
                         return coder.Decode(coded, plain);
                     });
        return loaded;
    }();
    return *database;
}

// A copy, so that a test may change ValidField without touching the next test's lists.
inline RecFieldList ShippedFields(StorageIndex storage) {
    return ShippedDatabase().GetFieldList(storage);
}
