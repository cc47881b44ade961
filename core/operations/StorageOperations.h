// Reading and writing one storage of the phone, and writing back what a synchronisation merged.
// storage is the storage's position within its data kind: 0 ME, 1 SIM1, 2 SIM2 (phone book, SMS);
// 0 missed, 1 received, 2 dialed (call history); 0 for the others. A position the kind does not
// have gives kResultNotHandled. Each runs on a worker thread, announced to the progress window,
// and closes the port when it ends.
#pragma once

#include "OperationHost.h"
#include "RecordModel.h"
#include "Storages.h"

// Empties the list, reads the storage's records in the phone's index order and marks valid the
// field definitions the phone reports. A storage found holding more records than the phone
// announced at the start gives kResultReadIncomplete with its message; a reply for another record
// than the one asked for, kResultBadReply. The list keeps what was read either way.
int ReadStorageFromPhone(IOperationHost& host, DataKind kind, int storage, RecordList& records,
                         RecFieldList& fields);

// Whether the phone had the storage a write was for. A phone-book or SMS storage can be missing
// (a SIM slot without its SIM): the phone refuses to select it, answers its queries "absent" or
// reports no room for it, and the write shows the storage's missing-storage message and writes
// nothing.
enum class StoragePresence { kPresent, kMissing };

// Writes the list into the storage, appending or overwriting as the write rule says; the list
// itself is never changed, only the ValidField flags of the definitions. A missing storage ends
// the write with kResultStorageMissing; a list none of whose records the kind's check passes
// (a contact without a phone number, ...) with kResultNothingWritable and a message that says what
// the records lack, nothing erased. A run over several storages (a restore) learns through
// presence that the phone lacks the storage, which the result alone does not tell: the port
// server gives the same code for a write that failed.
int WriteStorageToPhone(IOperationHost& host, DataKind kind, int storage, const RecordList& records,
                        RecFieldList& fields, StoragePresence* presence = nullptr);

// The call history's own writer (CallHistoryWriting.cpp), which WriteStorageToPhone runs for it.
int WriteCallHistoryToPhone(IOperationHost& host, int storage, const RecordList& records,
                            RecFieldList& fields);

// Mark 0 clears the record at its phone index, 2 leaves it, 1 writes it: over the record at its
// phone index when it has one (the new version of a replaced record, which needs no room), else
// at a free index. When the new records do not fit the free room (capacity less used), nothing
// is written and the result is the storage's full code (kResultMobileStorageFull, ...) with its
// message; so is a write the phone refuses as full. The end of the operation is the caller's.
int WriteCalendarWithUpdate(IOperationHost& host, int storage, const RecordList& records,
                            RecFieldList& fields);
int WritePhoneBookWithUpdate(IOperationHost& host, int storage, const RecordList& records,
                             RecFieldList& fields);
