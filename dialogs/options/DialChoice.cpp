/*
 * Maps a stored location and operator choice onto a dial catalogue, falling back to the first
 * entry, or to -1 when a list is empty. StoreDialChoice writes a choice back. When either index is
 * negative, the typed own values are kept instead. A new non-empty password must pass
 * ProtectForCurrentUser before it is accepted.
 */
#include "DialChoice.h"

#include "UserProtectedText.h"

namespace {

int LocationCount(const CDialDatabase& catalogue) {
    return static_cast<int>(catalogue.GetLocations().size());
}

} // namespace

int ShownDialLocation(const CDialDatabase& catalogue, int location) {
    // A negative location passes through unchanged. Example: 5 with three locations gives 0, and
    // with none gives -1.
    if (location < LocationCount(catalogue)) {
        return location;
    }
    return LocationCount(catalogue) == 0 ? -1 : 0;
}

int ShownDialOperator(const CDialDatabase& catalogue, int location, int op) {
    if (location < 0 || location >= LocationCount(catalogue) || op < 0) {
        return op;
    }
    const int count = static_cast<int>(catalogue.GetLocations()[location].Operators.size());
    if (op < count) {
        return op;
    }
    return count == 0 ? -1 : 0;
}

const DialOperator_s* FindDialOperator(const CDialDatabase& catalogue, int location, int op) {
    if (location < 0 || location >= LocationCount(catalogue) || op < 0) {
        return nullptr;
    }
    const auto& operators = catalogue.GetLocations()[location].Operators;
    return op < static_cast<int>(operators.size()) ? &operators[op] : nullptr;
}

// On false, the indices, APN, number and user id are already written.
bool StoreDialChoice(DialSetting_s& setting, int location, int op, const DialOwnValues_s& typed) {
    setting.Location = location;
    setting.Operator = op;
    if (location >= 0 && op >= 0) {
        return true;
    }
    setting.Apn = typed.Apn;
    setting.Number = typed.Number;
    setting.UserId = typed.UserId;
    // Leaves the unreadable stored password as it is rather than clearing it.
    if (typed.Password.empty() && setting.PasswordUnreadable) {
        return true;
    }
    if (typed.Password != setting.Password && !typed.Password.empty() &&
        ProtectForCurrentUser(typed.Password).empty()) {
        return false;
    }
    setting.Password = typed.Password;
    setting.PasswordUnreadable = false;
    return true;
}

// True only for an own-values choice whose password could not be read and was not typed again.
bool DialPasswordMissing(const CDialDatabase& catalogue, const DialSetting_s& setting) {
    return FindDialOperator(catalogue, setting.Location, setting.Operator) == nullptr &&
           setting.PasswordUnreadable && setting.Password.empty();
}
