// Answers of the phone that cannot be right, and how an operation meets them. A phone's replies
// are outside input: a record count or index out of order, taken as it stands, drives loops and
// waits (2^31 commands to clear a storage, a wait of weeks, a walk that starts over and reads
// every record twice) or overflows the free room.
#pragma once

#include "OperationHost.h"
#include "ResultCodes.h"
#include "TextIds.h"

// Whether a count of records in use that the phone announces fits its storage: 0 up to the
// capacity (a storage that is not asked for its capacity passes INT_MAX).
constexpr bool IsPossibleUsedCount(int used, int capacity) {
    return used >= 0 && used <= capacity;
}

// The answer ends the operation as a bad reply, told to the user in words.
inline int RefusePhoneAnswer(IOperationHost& app) {
    app.ShowProgressMessage(kStrPhoneAnswerOutOfOrder);
    return kResultBadReply;
}
