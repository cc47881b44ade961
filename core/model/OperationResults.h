// Result codes of the engine's operations beyond those of the phone link (LinkResults.h, which
// holds kResultAborted, the code of an aborted operation).
#pragma once

#include "LinkResults.h"

constexpr int kResultSuccess = 0;
// An operation code or a storage number that the operation does not handle.
constexpr int kResultNotHandled = 0x1100;
// The phone-book storage to write reports no capacity (no SIM in the slot).
constexpr int kResultNoPhoneBookStorage = 0x1208;
// The phone refused to select the storage (a SIM storage whose SIM is not in): the operation
// failed, it did not find the storage empty.
constexpr int kResultStorageRefused = 0x1006;
