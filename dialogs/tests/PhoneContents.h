// What the phone simulator holds, for the driver tests that run it with --contents-out: the phone
// as it last wrote it to that file; and a phone emptied for the simulator to start on.
#pragma once

#include "SimContents.h"
#include "SimDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline CSimPhone PhoneContents(const std::filesystem::path& file) {
    CSimPhone phone;
    std::wstring error;
    EXPECT_EQ(LoadSimDatabase(PHONESIM_DATABASE, phone, error), 0);
    EXPECT_TRUE(LoadSimContents(file.wstring(), phone, error))
        << std::string(error.begin(), error.end());
    return phone;
}

// The phone's contents with every storage emptied, written to the file for the simulator: the
// storages keep their room and hold nothing.
inline void SaveEmptiedPhone(CSimPhone phone, const std::filesystem::path& file) {
    for (int storage = 0; storage < kStorageCount; ++storage) {
        phone.Storage(storage).EraseAll();
    }
    std::filesystem::create_directories(file.parent_path());
    std::wstring error;
    EXPECT_TRUE(SaveSimContents(phone, file.wstring(), error))
        << std::string(error.begin(), error.end());
}
