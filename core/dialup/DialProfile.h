// The dial profile: what the next GPRS dial-up uses, filled right before it from the chosen
// operator of the dial-up database or from the user's own values.
#pragma once

#include "AppSetting.h"
#include "DialDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

struct DialProfile_s {
    int32_t SimChoice = 1; // 1 or 2; set by the dial-up dialog
    std::wstring Apn;
    std::wstring Number;
    std::wstring UserId;
    std::wstring Password;
    std::vector<std::wstring> ExtraCommands;
};

// With the settings' location and operator both 0 or more and found in the database: the
// operator's APN, number, user, password and extra commands. Otherwise the settings' own "Other"
// values and no extra command. The SIM choice is left as it is.
void SelectDialProfile(const DialSetting_s& setting, const CDialDatabase& database,
                       DialProfile_s& profile);
