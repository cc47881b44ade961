// What the phone simulator holds after a test, for the driver tests that run it with
// --contents-out: the phone as it last wrote it to that file.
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
