// The record commands the phone understands: for each data kind, which (kind, sub) pair of an
// "AT+WCUSTC" command means which query, read, write, clear, storage selection or send. Their
// parameters and time-outs:
//
//   select storage    storage (0 ME, 1 SIM1, 2 SIM2)          QueryCmd
//   capacity          - (call history: list)                  QueryCmd; reply p0 = slots
//   used count        - (call history: list)                  QueryCmd; p0 = records in use;
//                                                             status 1 = storage absent
//   next used index   index (start with 0)                    QueryCmd; p0 = next, 0 = none
//   field list        storage (PB, SMS; call history: list)   QueryCmd; every p = a field id
//   read              index (call history: list, position)    ReadCmd; p1.. = id, value pairs
//   write             id, value pairs (call history: list first)   WriteCmd; status 5 = full
//   write in parts    total, part, pairs                      WriteCmd; status 5 = full
//   clear             index (call history: list, 1)           ClearCmd; status 0 = cleared
//   clear storage     capacity                                ClearStorageTimeout
//   send SMS          total, part, pairs                      SendCmd; status not 0 = failed
//
// Call history has no time-outs of its own: it reads under fixed ones and writes under the
// phone book's.
#pragma once

#include "PhoneDatabase.h"

struct RecordCommand {
    int kind;
    int sub;
};

// Phone book and SMS: three storages, chosen by the storage selection.
namespace pb_sms {
constexpr RecordCommand kSelectStorage{0, 1};
constexpr RecordCommand kCapacity{1, 0};
constexpr RecordCommand kUsedCount{1, 1};
constexpr RecordCommand kNextUsedIndex{1, 2};
constexpr RecordCommand kFieldList{1, 3};
constexpr RecordCommand kRead{2, 0};
constexpr RecordCommand kWrite{3, 0};
constexpr RecordCommand kWriteParts{3, 1};
constexpr RecordCommand kClear{4, 0};
constexpr RecordCommand kClearStorage{4, 1};
constexpr RecordCommand kSendSms{5, 0}; // SMS only
} // namespace pb_sms

// Calendar, to-do list and notepad: one storage each.
namespace single_storage {
constexpr RecordCommand kCapacity{0, 0};
constexpr RecordCommand kUsedCount{0, 1};
constexpr RecordCommand kNextUsedIndex{0, 2};
constexpr RecordCommand kFieldList{0, 3};
constexpr RecordCommand kRead{1, 0};
constexpr RecordCommand kWrite{2, 0};
constexpr RecordCommand kWriteParts{2, 1};
constexpr RecordCommand kClear{3, 0};
constexpr RecordCommand kClearStorage{3, 1};
} // namespace single_storage

// Call history: three lists (0 missed, 1 received, 2 dialed), addressed by position.
namespace call_history {
constexpr RecordCommand kFieldList{0, 2};
constexpr RecordCommand kCapacity{0, 0};
constexpr RecordCommand kUsedCount{0, 1};
constexpr RecordCommand kRead{1, 0};
constexpr RecordCommand kClearFirst{3, 0};
constexpr RecordCommand kWrite{2, 0};
constexpr int kReadQueryTimeoutMs = 3000; // field list and used count while reading
constexpr int kReadEntryTimeoutMs = 5000;
} // namespace call_history

// The time-out of clearing a whole storage in one command: the larger of ClearCmd and the used
// count times ClearAllOneRecord, kept within int (the used count comes from the phone).
int ClearStorageTimeout(const SystemDef_s& def, int usedCount);
