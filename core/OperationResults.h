// Result codes of the engine's operations beyond those of the phone link (LinkResults.h, which
// holds kResultAborted, the code of an aborted operation).
#pragma once

#include "LinkResults.h"

constexpr int kResultSuccess = 0;
// An operation code or a storage number that the operation does not handle.
constexpr int kResultNotHandled = 0x1100;
