/*
 * Fills the dial profile from the database operator at the settings' location and operator
 * positions, or from the user's own values when no such operator exists.
 */
#include "DialProfile.h"

namespace {

const DialOperator_s* FindOperator(const DialSetting_s& setting, const CDialDatabase& database) {
    const std::vector<DialLocation_s>& locations = database.GetLocations();
    // Negative positions are rejected before the size_t casts, so -1 never turns into a huge
    // index.
    if (setting.Location < 0 || setting.Operator < 0 ||
        static_cast<size_t>(setting.Location) >= locations.size()) {
        return nullptr;
    }
    const std::vector<DialOperator_s>& operators = locations[setting.Location].Operators;
    if (static_cast<size_t>(setting.Operator) >= operators.size()) {
        return nullptr;
    }
    return &operators[setting.Operator];
}

} // namespace

void SelectDialProfile(const DialSetting_s& setting, const CDialDatabase& database,
                       DialProfile_s& profile) {
    if (const DialOperator_s* chosen = FindOperator(setting, database)) {
        profile.Apn = chosen->Apn;
        profile.Number = chosen->PhoneNumber;
        profile.UserId = chosen->UserName;
        profile.Password = chosen->Password;
        profile.ExtraCommands = chosen->ExtraCommands;
        return;
    }
    profile.Apn = setting.Apn;
    profile.Number = setting.Number;
    profile.UserId = setting.UserId;
    profile.Password = setting.Password;
    // Cleared so that a previously chosen operator's commands are not sent along with the user's
    // own values.
    profile.ExtraCommands.clear();
}
