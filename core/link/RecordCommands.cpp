/*
 * Maps the statuses of phone replies to result codes and builds storage queries on top of the port
 * link. RunCustomCommand runs one record command through link_, and only when the link succeeded
 * replaces the result with MapPhoneStatus of the reply's status. FindFreeIndex and SmsExistsAt
 * chain such commands, while ReadStorageSelection and ApplyFieldList read replies the caller
 * already holds.
 */
#include "RecordCommands.h"

#include "RecordVocabulary.h"
#include "ResultCodes.h"

#include <algorithm>

namespace {

// The used indices of a storage start at 1; a next-used answer below it means none follows.
constexpr int kFirstIndex = 1;

} // namespace

int MapPhoneStatus(int status) {
    switch (status) {
    case kStatusOk:
    case kStatusStorageFull:
        return 0;
    // Taken as success, a write answered so counted as written with nothing stored, and a read
    // added an empty record.
    case kStatusStorageAbsent:
        return kResultStorageAbsent;
    case 2:
        return kResultPhoneAbort;
    case 3:
        return kResultPhoneBadParam;
    case 4:
        return kResultPhoneNotFound;
    case 100:
        return kResultPhoneStatus100;
    case 101:
        return kResultPhoneStatus101;
    case 200:
        return kResultPhoneStatus200;
    case 201:
        return kResultPhoneStatus201;
    default:
        return kResultBadReply;
    }
}

int ReadStorageSelection(int result, const CmdReply& reply, bool& selected) {
    // Counts as selected only on a successful command with status exactly 0; status 5 also maps to
    // result 0 but is not taken as a selection.
    selected = result == 0 && reply.GetStatus() == kStatusOk;
    // A kResultBadReply that is not a plain ERROR, such as a malformed reply line, is still passed
    // back.
    if (result == kResultStorageAbsent || (result == kResultBadReply && reply.IsPlainError())) {
        return 0;
    }
    return result;
}

void ApplyFieldList(const CmdReply& reply, RecFieldList& fields) {
    // Every field is cleared first, so a field the reply does not name ends up invalid.
    for (int position = 0; position < fields.GetCount(); ++position) {
        fields.SetValidField(position, 0);
    }
    for (int i = 0; i < reply.GetParamCount(); ++i) {
        const int id = reply.GetParamInt(i);
        if (id >= 0 && id < fields.GetCount()) {
            fields.SetValidField(id, 1);
        }
    }
}

int CRecordCommands::RunCustomCommand(const std::wstring& category, int kind, int sub,
                                      CmdParamList params, CmdReply& reply, int timeoutMs) {
    const int result = link_.RunCustom(category, kind, sub, std::move(params), reply,
                                       static_cast<DWORD>(std::max(timeoutMs, 0)));
    return result != 0 ? result : MapPhoneStatus(reply.GetStatus());
}

int CRecordCommands::FindFreeIndex(const std::wstring& category, int kind, int sub, int startIndex,
                                   int stopIndex, int timeoutMs, int& freeIndex, int& endReached) {
    freeIndex = -1;
    endReached = 0;
    // Kept as long long so that next - current and current + 1 cannot overflow int.
    long long current = startIndex;
    long long found = -1;
    int result = 0;
    while (result == 0) {
        CmdParamList params;
        params.AddInt(static_cast<int>(current), 1);
        CmdReply reply;
        result = RunCustomCommand(category, kind, sub, params, reply, timeoutMs);
        if (result == 0) {
            const long long next = reply.GetParamInt(0);
            // Starting from current 5: an answer of 6 moves the walk on to 6; an answer of 7 or
            // more gives free index 6; an answer of 0 gives free index 6 with endReached 1.
            if (next < kFirstIndex || next - current >= 2) {
                found = current + 1;
                endReached = next < kFirstIndex ? 1 : 0;
            } else if (next <= current) {
                // The phone does not move on: asking again would give the same answer for ever.
                result = kResultBadReply;
                break;
            } else {
                current = next;
            }
        }
        // stopIndex is compared with the index just reached, so the walk stops there without
        // asking about the index after it, and freeIndex stays -1.
        if (found > 0 || current == stopIndex) {
            break;
        }
        if (result == 0) {
            // The abort check runs only between commands; it may wait while paused, and a nonzero
            // result ends the loop.
            result = checkAbort_();
        }
    }
    // found is either -1 or one past a used index; a failing command never sets it.
    freeIndex = static_cast<int>(found);
    return result;
}

int CRecordCommands::SmsExistsAt(int storage, const SystemDef_s& smsDef, int& present) {
    present = 0;
    CmdParamList params;
    params.AddInt(storage, 1);
    CmdReply reply;
    bool selected = false;
    int result = ReadStorageSelection(
        RunCustomCommand(kCategorySms, pb_sms::kSelectStorage.kind, pb_sms::kSelectStorage.sub,
                         params, reply, smsDef.QueryCmd),
        reply, selected);
    // A refused selection (no SIM in the slot) means absent: a capacity query now would answer
    // for the storage that is still selected.
    if (result != 0 || !selected) {
        return result;
    }
    // The selection succeeded, so this capacity answer is about the storage just selected; a
    // capacity of 0 leaves present at 0.
    result = RunCustomCommand(kCategorySms, pb_sms::kCapacity.kind, pb_sms::kCapacity.sub,
                              CmdParamList(), reply, smsDef.QueryCmd);
    // An absent answer to the capacity query means there is no storage, not that the query failed.
    if (result == kResultStorageAbsent) {
        return 0;
    }
    if (result == 0 && reply.GetParamInt(0) > 0) {
        present = 1;
    }
    return result;
}
