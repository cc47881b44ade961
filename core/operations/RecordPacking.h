// A record on its way to the phone: the values of its fields cut and coded for the line, packed
// into write commands and sent, as the storage writers and the update writers send them.
#pragma once

#include "CmdPacker.h"
#include "RecordCommands.h"
#include "RecordModel.h"
#include "RecordVocabulary.h"

#include <string>

class CTavikApp;

// Adds the record's value of the field: cut to the field's length limit and, where the field
// needs it, coded as phone text. An empty value adds nothing.
void AddFieldValue(const RecValue& record, const RecField_s& field, CmdPacker& packer);

// Sends the packed record: one write command, or each part under the part-write command. Stops
// at the first failure, and after a part the phone had no room for, since the parts after it
// would only be refused as well. lastStatus is the status of the last reply.
int SendPackedRecord(CTavikApp& app, const std::wstring& category, RecordCommand write,
                     RecordCommand writeParts, const CmdPacker& packer, int timeoutMs,
                     int& lastStatus);
