// A record on its way to the phone: the values of its fields cut and coded for the line, packed
// into write commands and sent, as the storage writers and the update writers send them.
#pragma once

#include "CmdPacker.h"
#include "OperationHost.h"
#include "RecordCommands.h"
#include "RecordModel.h"
#include "RecordVocabulary.h"

#include <functional>
#include <optional>
#include <string>

// Adds the record's value of the field: cut to the field's length limit and, where the field
// needs it, coded as phone text. An empty value adds nothing.
void AddFieldValue(const RecValue& record, const RecField_s& field, CmdPacker& packer);

// Where a record of a run holds a value that would change its write command.
struct UnsafeValue_s {
    int record = 0;        // the record's place in the list, from 1
    int fieldPosition = 0; // the field's place in the definitions
};

// What a writer sends for a record's index (field 0).
enum class IndexSent {
    kWritersOwn,  // a free index it found, or 0 for the phone to choose
    kRecordsValue // the record's own value, as it stands
};

// The first value, among the records `isWritten` accepts and the fields the phone takes, that
// is sent uncoded and would change its command (IsCommandSafeValue). The writers look before they
// erase or send anything, so that such a value never leaves a storage erased or a record half
// written.
std::optional<UnsafeValue_s>
FindUnsafeValue(const RecordList& records, const RecFieldList& fields,
                const std::function<bool(const RecValue&)>& isWritten,
                IndexSent index = IndexSent::kWritersOwn);

// Tells the user in the progress window's warning line which record and field hold the value;
// returns kResultUnsafeValue.
int ReportUnsafeValue(IOperationHost& app, const UnsafeValue_s& where, const RecFieldList& fields);

// Sends the packed record: one write command, or each part under the part-write command. Stops
// at the first failure, and after a part the phone had no room for, since the parts after it
// would only be refused as well. lastStatus is the status of the last reply.
int SendPackedRecord(IOperationHost& app, const std::wstring& category, RecordCommand write,
                     RecordCommand writeParts, const CmdPacker& packer, int timeoutMs,
                     int& lastStatus);
