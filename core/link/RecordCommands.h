// The record-command executor: every record the engine reads from, writes to or clears on the
// phone goes through RunCustomCommand, which runs one "AT+WCUSTC" command over the port link and
// turns the status of the phone's reply into a result code:
//
//   status 0, 5      0 (the caller reads 5 "full" from the reply itself)
//   status 1         kResultStorageAbsent: the storage is not there, and the command did
//                    nothing; a run's queries of its storage read it as the storage missing
//   status 2         kResultPhoneAbort ("Process abort by Mobile.")
//   status 3, 4      kResultPhoneBadParam, kResultPhoneNotFound
//   status 100, 101, 200, 201   kResultPhoneStatus100 ... kResultPhoneStatus201
//   any other        kResultBadReply
//
// A failure of the link itself (abort, no reply in time, a malformed reply) is returned
// unchanged and the status is not looked at. The command vocabulary is in RecordVocabulary.h.
//
// The executor belongs to the engine, which hands it its port link and its abort check (0, or
// kResultAborted; the check also waits while the operation is paused). It runs on the worker
// thread of the current operation, one command at a time.
#pragma once

#include "CmdParamList.h"
#include "CmdReply.h"
#include "PhoneDatabase.h"
#include "PortLink.h"
#include "RecordModel.h"

#include <functional>
#include <string>

// The reply statuses with a meaning of their own: 0 and 5 are no failure, and the caller reads
// "full" from the reply; 1 is kResultStorageAbsent.
constexpr int kStatusOk = 0;
constexpr int kStatusStorageAbsent = 1; // a SIM storage whose SIM is not in
constexpr int kStatusStorageFull = 5;   // a write that found no room

// The result code of a reply status.
int MapPhoneStatus(int status);

// What a storage selection (RunCustomCommand's result and reply) says. Phones refuse the
// selection of a SIM slot without its SIM in one of two ways, a status (1 "absent", or 5) or a
// plain ERROR: either way the storage is missing, selected is false and the result 0, so that a
// run over every storage goes on to the next. Any other failure is returned as it is.
int ReadStorageSelection(int result, const CmdReply& reply, bool& selected);

// Marks valid exactly the definitions whose positions the field-list reply names; ids outside
// the list are ignored.
void ApplyFieldList(const CmdReply& reply, RecFieldList& fields);

class CRecordCommands {
public:
    using AbortCheck = std::function<int()>;

    CRecordCommands(CPortLink& link, AbortCheck checkAbort)
        : link_(link), checkAbort_(std::move(checkAbort)) {}

    int RunCustomCommand(const std::wstring& category, int kind, int sub, CmdParamList params,
                         CmdReply& reply, int timeoutMs);

    // Walks the used indices from startIndex with the next-used-index command (kind, sub) to the
    // first free index. freeIndex is -1 when the storage is used without a gap up to stopIndex,
    // or on failure; endReached is 1 when no used index follows the free one, so that the
    // indices after it are free as well. A phone whose answer does not advance the walk ends it
    // with kResultBadReply.
    int FindFreeIndex(const std::wstring& category, int kind, int sub, int startIndex,
                      int stopIndex, int timeoutMs, int& freeIndex, int& endReached);

    // Whether the SMS storage (1 SIM1, 2 SIM2) is there: it can be selected and has room (a
    // capacity answered absent is none).
    int SmsExistsAt(int storage, const SystemDef_s& smsDef, int& present);

private:
    CPortLink& link_;
    AbortCheck checkAbort_;
};
