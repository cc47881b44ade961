/*
 * Computes the time-out for clearing a whole storage in one command from the kind's definitions.
 */
#include "RecordVocabulary.h"

#include <algorithm>
#include <climits>

int ClearStorageTimeout(const SystemDef_s& def, int usedCount) {
    // The product is taken in long long so that a large used count cannot overflow int before it
    // is clamped.
    const long long perRecords = static_cast<long long>(usedCount) * def.ClearAllOneRecord;
    return static_cast<int>(
        std::clamp<long long>(std::max<long long>(def.ClearCmd, perRecords), 0, INT_MAX));
}
