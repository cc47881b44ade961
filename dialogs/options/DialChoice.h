// The dial-up page's choice of location and operator in the operator catalogue (DialDb.xml),
// and what Apply keeps of it. A negative location or operator stands for "Others": the user's
// own APN, number, user id and password.
//
//     int location = ShownDialLocation(catalogue, setting.Location);
//     int op = ShownDialOperator(catalogue, location, setting.Operator);
//     ... the user chooses, and types under Others ...
//     StoreDialChoice(setting, location, op, typed);
#pragma once

#include "AppSetting.h"
#include "DialDatabase.h"

#include <string>

// The location the page shows for a stored one: a negative one or one in the catalogue stays;
// one beyond it becomes the first location, or -1 (Others) when the catalogue has none.
int ShownDialLocation(const CDialDatabase& catalogue, int location);
// The operator the page shows in a location it shows: under Others, or for a negative operator,
// the operator stays as it is; one beyond the location's operators becomes the first, or -1 when
// the location has none.
int ShownDialOperator(const CDialDatabase& catalogue, int location, int op);
// The catalogue's operator at the two positions; null for Others or a position outside it.
const DialOperator_s* FindDialOperator(const CDialDatabase& catalogue, int location, int op);

// The user's own values as typed on the page.
struct DialOwnValues_s {
    std::wstring Apn;
    std::wstring Number;
    std::wstring UserId;
    std::wstring Password;
};

// Stores the choice. Under Others the typed values become the user's own; an empty password
// typed for one that can no longer be read keeps the stored one (it is not taken for an empty
// one), and a new one replaces it. A new password that the system cannot protect is not taken
// either: it could be stored only as empty data, and would dial as an empty password; the earlier
// one stays, and the result is false, so that the page can say so. With a catalogue operator the
// user's own values stay as they were, so that choosing Others again finds them.
bool StoreDialChoice(DialSetting_s& setting, int location, int op, const DialOwnValues_s& typed);

// Whether dialling must first ask for the password again: the choice dials with the user's own
// values (no operator of the catalogue) and their stored password could no longer be read.
bool DialPasswordMissing(const CDialDatabase& catalogue, const DialSetting_s& setting);
